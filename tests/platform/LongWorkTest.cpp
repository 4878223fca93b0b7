#include "platform/LongWork.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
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
    EXPECT_FALSE(LongWork::running());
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
        EXPECT_TRUE(LongWork::running());
        script->expectMessage(kRefusal);
        EXPECT_FALSE(LongWork::mayChangeCompanyFile());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_FALSE(LongWork::running());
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

} // namespace
