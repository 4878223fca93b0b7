#include "platform/LongWork.h"
#include "support/DuringWork.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowSystemInput.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kRefusal = QStringLiteral("The work is still running.");

// A window with the buttons that start and end its work; one of them is disabled beforehand.
class LongWorkTest : public ::testing::Test {
protected:
    LongWorkTest()
    {
        start->setEnabled(true);
        off->setEnabled(false);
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

// While work runs, a click goes nowhere, whether it arrives at once or queued; a dialog of the
// work takes the person's input, but none pressed before it showed, and shows the usual cursor.
TEST_F(LongWorkTest, ThePersonsInputIsDroppedButADialogOfTheWorkTakesIt)
{
    QPushButton* other = new QPushButton(&window);
    int clicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++clicks; });
    const auto cursorShape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor;
    };
    {
        const LongWork work(window, {start}, kRefusal);
        EXPECT_EQ(cursorShape(), Qt::WaitCursor);
        QTest::mouseClick(other, Qt::LeftButton);
        queueClick(other);
        LongWork::letEventsThrough();
        EXPECT_EQ(clicks, 0);

        queueClick(other);
        {
            const LongWork::Answering answering;
            EXPECT_EQ(clicks, 0) << "what was pressed before the dialog showed does not answer it";
            EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
            QTest::mouseClick(other, Qt::LeftButton);
            EXPECT_EQ(clicks, 1);
        }
        EXPECT_EQ(cursorShape(), Qt::WaitCursor);
        QTest::mouseClick(other, Qt::LeftButton);
        queueClick(other);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1) << "nothing pressed during the work runs after it";
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

} // namespace
