#include "platform/LongWork.h"
#include "platform/QtDialogService.h"
#include "support/Accessibility.h"
#include "support/DuringWork.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowSystemInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kRefusal = QStringLiteral("The work is still running.");

// A window with the buttons that start and end its work, one of them disabled beforehand, and
// controls that take the person's input of every kind.
class LongWorkTest : public ::testing::Test {
protected:
    LongWorkTest()
    {
        window.resize(400, 200);
        start->setGeometry(10, 10, 80, 30);
        start->setEnabled(true);
        off->setGeometry(100, 10, 80, 30);
        off->setEnabled(false);
        target->setGeometry(190, 10, 80, 30);
        field->setGeometry(10, 50, 260, 24);
        bar->setGeometry(300, 10, 20, 180);
        bar->setRange(0, 100);
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(shortcut);
        window.show();
    }
    ~LongWorkTest() override
    {
        LongWork::keepAliveInterval = keepAliveInterval_;
        QCoreApplication::sendPostedEvents();
    }

    DialogScript script;
    QDialog window;
    QPushButton* start = new QPushButton(&window);
    QPushButton* off = new QPushButton(&window);
    QPushButton* target = new QPushButton(QStringLiteral("Target"), &window);
    QLineEdit* field = new QLineEdit(&window);
    QScrollBar* bar = new QScrollBar(Qt::Vertical, &window);
    QAction* shortcut = new QAction(&window);

private:
    const std::chrono::milliseconds keepAliveInterval_ = LongWork::keepAliveInterval;
};

TEST_F(LongWorkTest, WithoutWorkEveryCommandRunsAtOnceAndNoEventGetsThrough)
{
    EXPECT_FALSE(busyCursorShown());
    EXPECT_TRUE(LongWork::mayChangeCompanyFile());
    int quits = 0;
    EXPECT_TRUE(LongWork::quitWhenDone([&] { ++quits; }));
    EXPECT_EQ(quits, 1);

    // Events let through outside work would reach commands without the rule.
    bool fired = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] { fired = true; });
    due.start(0);
    LongWork::letEventsThrough();
    LongWork::keepAlive();
    EXPECT_FALSE(fired);
    EXPECT_TRUE(script->allAnswered());
}

TEST_F(LongWorkTest, WhileWorkRunsAChangeIsRefusedWithItsMessageAndTheWindowWaits)
{
    {
        const LongWork work(window, {start, off}, kRefusal);
        EXPECT_TRUE(busyCursorShown());
        script->expectMessage(kRefusal);
        EXPECT_FALSE(LongWork::mayChangeCompanyFile());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_FALSE(busyCursorShown());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(off->isEnabled()) << "a button disabled before stays so";
    EXPECT_TRUE(LongWork::mayChangeCompanyFile());
    EXPECT_TRUE(window.close());
}

TEST_F(LongWorkTest, AQuitWaitsForTheEndOfTheWorkAndForItsHandlerToReturn)
{
    int quits = 0;
    {
        const LongWork work(window, {start}, kRefusal);
        EXPECT_FALSE(LongWork::quitWhenDone([&] { ++quits; }));
        EXPECT_FALSE(LongWork::quitWhenDone([&] { ++quits; })) << "asked twice, quits once";
        LongWork::letEventsThrough();
        EXPECT_EQ(quits, 0);
    }
    EXPECT_EQ(quits, 0) << "the rest of the handler runs first";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(quits, 1);
}

TEST_F(LongWorkTest, KeepingAliveLetsEventsThroughOnceItsIntervalHasPassed)
{
    const LongWork work(window, {start}, kRefusal);
    int fired = 0;
    QTimer due;
    due.setInterval(0);
    QObject::connect(&due, &QTimer::timeout, [&] { ++fired; });
    due.start();

    LongWork::keepAliveInterval = std::chrono::hours(1);
    LongWork::keepAlive();
    EXPECT_EQ(fired, 0);
    LongWork::letEventsThrough(); // a progress line: at once, whatever the interval
    EXPECT_EQ(fired, 1);

    LongWork::keepAliveInterval = std::chrono::milliseconds(0);
    LongWork::keepAlive();
    EXPECT_EQ(fired, 2);
}

// The person's input of every kind goes nowhere while work runs: taken when events get through
// for the work, before a dialog of the work shows, or with the work's last events. The same input
// outside work reaches its control, so each case can tell.
TEST_F(LongWorkTest, EveryKindOfThePersonsInputIsDroppedDuringWorkAndNothingRunsAfterIt)
{
    int clicks = 0;
    QObject::connect(target, &QPushButton::clicked, [&] { ++clicks; });
    int shortcuts = 0;
    QObject::connect(shortcut, &QAction::triggered, [&] { ++shortcuts; });
    const auto typedInto = [this](const QString& text) { return field->text().contains(text); };
    const struct {
        const char* name;
        std::function<void()> queue;
        std::function<bool()> taken;
    } kinds[] = {
        {"click", [&] { queueClick(target); }, [&] { return clicks > 0; }},
        {"key", [&] { queueKey(field, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); },
         [&] { return typedInto(QStringLiteral("x")); }},
        {"shortcut", [&] { queueKey(&window, Qt::Key_K, Qt::ControlModifier); },
         [&] { return shortcuts > 0; }},
        {"wheel", [&] { queueWheel(bar, -1); }, [&] { return bar->value() != 0; }},
        // An input method hands over its text as the program next takes events.
        {"input method",
         [&] {
             auto* composed = new QInputMethodEvent;
             composed->setCommitString(QStringLiteral("y"));
             QCoreApplication::postEvent(field, composed);
         },
         [&] { return typedInto(QStringLiteral("y")); }},
    };
    QApplication::setActiveWindow(&window);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        clicks = 0;
        shortcuts = 0;
        field->clear();
        field->setFocus();
        bar->setValue(0);
        ASSERT_EQ(QApplication::focusWidget(), field);
        {
            const LongWork work(window, {start}, kRefusal);
            kind.queue();
            LongWork::letEventsThrough();
            EXPECT_FALSE(kind.taken()) << "taken while the work let events through";

            kind.queue();
            {
                const LongWork::Answering answering;
                QCoreApplication::processEvents(); // as the dialog's own loop does
                EXPECT_FALSE(kind.taken()) << "what was pressed before the dialog showed answered it";
            }
            kind.queue(); // with the work's last events
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(kind.taken()) << "input of the work's time ran after it";

        kind.queue();
        QCoreApplication::processEvents();
        EXPECT_TRUE(kind.taken()) << "outside work the control takes it";
    }
}

// Each dialog that the work shows takes the person's click, with the usual cursor over it; once
// it is answered the work goes on with the busy cursor.
TEST_F(LongWorkTest, ADialogOfTheWorkTakesThePersonsInputAndShowsTheUsualCursor)
{
    const auto cursorShape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor;
    };
    QtDialogService shown;
    QTemporaryDir folder;
    const QString picked = folder.filePath(QStringLiteral("picked.txt"));
    QFile(picked).open(QIODevice::WriteOnly);
    const QString newFile = folder.filePath(QStringLiteral("new.txt"));
    // What the person does in a file dialog before its button: the file's path typed into the
    // name field, which has the focus once the dialog shows (and typed again should the dialog
    // clear it as it loads its folder).
    const auto pick = [](const QString& path) {
        return [path](QWidget* open) {
            auto* name = qobject_cast<QLineEdit*>(open->focusWidget());
            if (name && name->text() != path)
                name->setText(path);
        };
    };
    const struct {
        const char* name;
        QString button; // the button the person clicks
        std::function<bool()> show; // true when answered by that button
        std::function<void(QWidget*)> fill = {};
    } dialogs[] = {
        {"message", QStringLiteral("OK"), [&] {
             shown.showMessage(QStringLiteral("The work has finished."));
             return true;
         }},
        {"confirmation", QStringLiteral("Delete"), [&] {
             return shown.confirm(QStringLiteral("Delete?"), QString(), QStringLiteral("Delete"),
                                  QStringLiteral("Cancel"));
         }},
        {"window", QStringLiteral("Done"), [&] {
             QDialog modal(&window);
             auto* done = new QPushButton(QStringLiteral("Done"), &modal);
             QObject::connect(done, &QPushButton::clicked, &modal, &QDialog::accept);
             shown.showModal(modal);
             return modal.result() == QDialog::Accepted;
         }},
        {"file to open", QStringLiteral("Open"),
         [&] { return shown.openFile(QStringLiteral("Open"), QStringLiteral("All (*)")) == picked; },
         pick(picked)},
        {"file to save", QStringLiteral("Save"),
         [&] {
             return shown.saveFile(QStringLiteral("Save As"), QStringLiteral("new.txt"), QString())
                    == newFile;
         },
         pick(newFile)},
    };
    QApplication::setActiveWindow(&window);
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const LongWork work(window, {start}, kRefusal);
        EXPECT_EQ(cursorShape(), Qt::WaitCursor);
        Qt::CursorShape cursorOverTheDialog = Qt::BitmapCursor;
        bool clicked = false;
        // Once the dialog shows, the person clicks its button; a dialog that takes no click is
        // closed after a while, unanswered.
        QTimer person;
        person.setInterval(10);
        QDeadlineTimer giveUp(5000);
        QObject::connect(&person, &QTimer::timeout, [&] {
            QWidget* open = QApplication::activeModalWidget();
            if (!open || open == &window)
                return;
            if (giveUp.hasExpired()) {
                open->close();
                return;
            }
            if (clicked)
                return;
            if (dialog.fill)
                dialog.fill(open);
            for (QPushButton* button : open->findChildren<QPushButton*>()) {
                // A file dialog offers its button once it has looked the file up.
                if (button->text().remove(QLatin1Char('&')) == dialog.button && button->isVisible()
                    && button->isEnabled()) {
                    cursorOverTheDialog = cursorShape();
                    queueClick(button);
                    clicked = true;
                }
            }
        });
        person.start();
        const bool answered = dialog.show();
        person.stop();
        EXPECT_TRUE(clicked) << "the dialog never showed its button";
        EXPECT_TRUE(answered && !giveUp.hasExpired()) << "the dialog did not take the click";
        EXPECT_EQ(cursorOverTheDialog, Qt::ArrowCursor);
        EXPECT_EQ(cursorShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Qt clicks a button pressed through the accessibility interface a moment after the press. A
// press taken with the work's last events clicks before the work is over, and so meets the rule
// of the work: here, its refusal.
TEST_F(LongWorkTest, AButtonPressedAccessiblyAsTheWorkEndsClicksBeforeItsEnd)
{
    QStringList clicks;
    QObject::connect(target, &QPushButton::clicked, [&] {
        clicks << (LongWork::mayChangeCompanyFile() ? QStringLiteral("ran") : QStringLiteral("refused"));
    });
    script->expectMessage(kRefusal);
    {
        const LongWork work(window, {start}, kRefusal);
        QTimer::singleShot(0, target, [this] { startAccessiblePress(target); });
    }
    EXPECT_EQ(clicks, QStringList{"refused"});
    EXPECT_FALSE(target->isDown());
    QTest::qWait(300);
    EXPECT_EQ(clicks, QStringList{"refused"}) << "nothing of the press runs after the work";
    EXPECT_TRUE(script->allAnswered());
}

} // namespace
