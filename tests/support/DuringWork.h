#pragma once

#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

// Runs `act` once, the first time that a build or an import lets events through while `ready()`
// holds: in the middle of the work, as an accessibility client's command would run. The test
// fails when that never happens while the hook exists.
class ScriptedDialogs;
class QWidget;

class DuringWork {
public:
    DuringWork(std::function<bool()> ready, std::function<void()> act);
    ~DuringWork();
    DuringWork(const DuringWork&) = delete;
    DuringWork& operator=(const DuringWork&) = delete;

private:
    QTimer timer_;
    bool acted_ = false;
};

// Whether the program shows that it works: the busy cursor, over every window, while a build or
// an import runs (and no dialog of it waits for an answer).
bool busyCursorShown();

// Runs `scenario` in the program's own event loop, as a person's commands run, and returns the
// loop's exit code once the program has quit. A program that does not quit within a minute fails
// the test.
int runUntilQuit(const std::function<void()>& scenario);

// Starts an accessibility client's press of each button while work runs, each expected to meet
// the work's `refusal`.
void startRefusedPresses(ScriptedDialogs& script, const QString& refusal,
                         const QList<QWidget*>& buttons);
// Once the work is over and any click of those presses would have come: the refusals, one a
// press, are all that the presses showed.
void expectOnlyTheRefusals(ScriptedDialogs& script, const QString& refusal, int presses);
