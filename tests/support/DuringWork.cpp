/*
 * Helpers for tests that act while long work runs: a hook fired from the event loop once the busy
 * cursor shows, a runner that drives a scenario in the application's own loop under a time limit,
 * and checks that presses made during the work met only its refusal.
 */
#include "support/DuringWork.h"

#include "support/Accessibility.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

// Each tick of the zero-interval timer checks both conditions; the timer is stopped before act
// runs, so events that act itself processes cannot run it a second time.
DuringWork::DuringWork(std::function<bool()> ready, std::function<void()> act)
{
    // A timer due at once fires whenever events get through.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this, ready = std::move(ready), act = std::move(act)] {
                         if (!busyCursorShown() || !ready())
                             return;
                         timer_.stop();
                         acted_ = true;
                         act();
                     });
    timer_.start();
}

DuringWork::~DuringWork()
{
    EXPECT_TRUE(acted_) << "the work never let events through at the moment the test waited for";
}

bool busyCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

int runUntilQuit(const std::function<void()>& scenario)
{
    // Queued so that the scenario runs inside exec() below; the safety net ends the loop with -1
    // after 60 s, which runUntilQuit then returns.
    QTimer::singleShot(0, scenario);
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not quit";
        QCoreApplication::exit(-1);
    });
    safetyNet.start(60000);
    return QCoreApplication::exec();
}

void startRefusedPresses(ScriptedDialogs& script, const QString& refusal,
                         const QList<QWidget*>& buttons)
{
    for (QWidget* button : buttons) {
        script.expectMessage(refusal);
        startAccessiblePress(button);
    }
}

void expectOnlyTheRefusals(ScriptedDialogs& script, const QString& refusal, int presses)
{
    QTest::qWait(300); // a button clicks a tenth of a second after its press
    EXPECT_TRUE(script.allAnswered());
    // What a Save or a Delete could show: a message, or the question before a deletion.
    QStringList answered;
    for (const QString& shown : script.shown())
        if (shown.startsWith(QLatin1String("message: ")) || shown.startsWith(QLatin1String("confirm: ")))
            answered << shown;
    // Only message and confirm entries count, so with presses at 2 the list must be exactly two
    // copies of the refusal's message, and any confirm shown makes it differ.
    EXPECT_EQ(answered, QStringList(presses, QStringLiteral("message: ") + refusal));
}
