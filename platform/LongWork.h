#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// Work on the company file that runs to its end inside one handler: a file build, an import.
// To keep its window alive it lets events through now and then: the window system's and an
// accessibility client's, and with them whatever these ask for (a menu item's action, a button's
// press, the main window's close). The person's own clicks and keys are dropped while it runs,
// not held for later, where they would land on a screen that the work has changed; a busy cursor
// says why nothing answers them. A button pressed through the accessibility interface clicks a
// moment after the press: the work ends only once that click has come, so that it too runs
// while the work still holds and nothing pressed during the work runs after it.
//
// The rule for such commands is held here. While work runs, a command that closes, switches,
// clears or writes the company file does not run: Quit waits until the work is over, its
// transaction committed or rolled back and its outcome shown, and then quits; every other such
// command is refused with the work's message. The work's own window stays open, and the
// controls that would start or end it stay disabled, until the work is over.
class LongWork : private QObject {
public:
    // `stillRunning` is the refusal the person reads ("The W2 file is still being built...").
    LongWork(QWidget& window, const QList<QWidget*>& controls, QString stillRunning);
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // The rule for a command that changes the company file: true when it may run now; while
    // work runs, false once the person has read why not.
    static bool mayChangeCompanyFile();

    // Runs `quit` now and returns true; while work runs, keeps it for the work's end, when it
    // runs once the handler that did the work has returned, and returns false.
    static bool quitWhenDone(std::function<void()> quit);

    // Lets through the events that are not the person's input, painting included, at once: for
    // a progress line that must be seen. Outside work it does nothing, as the rule would not
    // hold for what came through.
    static void letEventsThrough();
    // The same, once keepAliveInterval has passed since events last got through.
    static void keepAlive();

    // How long work goes at most without letting events through. Tests set 0, so that every
    // chance is taken.
    static std::chrono::milliseconds keepAliveInterval;

    // A dialog that the person answers while work runs (the work's outcome, a refusal): what
    // the person pressed before it showed is dropped first, so that no key held from before
    // answers it; then, until it closes, the person's input reaches it and the cursor is the
    // usual one. Outside work it changes nothing.
    class Answering {
    public:
        Answering();
        ~Answering();
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        bool duringWork_;
    };

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Takes the events queued so far, the person's input among them, which goes nowhere.
    static void dropQueuedInput();
    // Lets events through until the clicks of buttons pressed through the accessibility
    // interface have come.
    static void awaitComingClicks();

    LongWork* outer_;
    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> disabled_;
    QString stillRunning_;
    QElapsedTimer sinceEventsGotThrough_;
};
