/*
 * Tests GlobalWindow, a base that keeps one window per subclass. instance() builds the window on
 * first use and returns the same one after that; existing() returns it without building one. The
 * window stops being the instance as soon as it is closed or deleted. The probes count builds and
 * openings in static fields, which SetUp resets. TearDown closes any window and delivers the
 * pending deletes, so no window is carried into the next test.
 */
#include "platform/GlobalWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window that records which window its accessor returned while it was being built, while it
// opened, and in a handler that its opening set off.
class frmProbe : public GlobalWindow<frmProbe> {
public:
    // instance() called from inside the constructor must return this object, which is still being
    // built, and not start a second build. seenWhileBuilding records what it returned.
    frmProbe()
    {
        ++built;
        seenWhileBuilding = frmProbe::instance();
        field = new QLineEdit(this);
        // Set off by the setText in Event_Opening, so it checks instance() from a handler that
        // runs during opening.
        connect(field, &QLineEdit::textChanged, this,
                [] { seenInHandlerOfOpening = frmProbe::instance(); });
    }
    void Event_Opening() override
    {
        ++openings;
        seenWhileOpening = frmProbe::instance();
        field->setText(QStringLiteral("opened"));
    }

    QLineEdit* field;
    static inline int built = 0;
    static inline int openings = 0;
    static inline frmProbe* seenWhileBuilding = nullptr;
    static inline frmProbe* seenWhileOpening = nullptr;
    static inline frmProbe* seenInHandlerOfOpening = nullptr;
};

// The second template argument picks the Qt base class. A QDialog has close paths of its own to
// test.
class dlgProbe : public GlobalWindow<dlgProbe, QDialog> {
public:
    void Event_Opening() override { ++openings; }
    static inline int openings = 0;
};

// Windows with WA_DeleteOnClose are deleted through posted DeferredDelete events. No event loop
// runs here, so those events are delivered by hand.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class GlobalWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frmProbe::built = 0;
        frmProbe::openings = 0;
        frmProbe::seenWhileBuilding = frmProbe::seenWhileOpening = nullptr;
        frmProbe::seenInHandlerOfOpening = nullptr;
        dlgProbe::openings = 0;
    }
    void TearDown() override
    {
        // Closed rather than deleted, so that deletion takes the same deferred path as in the
        // tests.
        if (frmProbe* window = frmProbe::existing())
            window->close();
        if (dlgProbe* window = dlgProbe::existing())
            window->close();
        deleteClosedWindows();
    }
};

TEST_F(GlobalWindowTest, NoWindowExistsBeforeTheFirstUse)
{
    EXPECT_EQ(frmProbe::existing(), nullptr);
}

TEST_F(GlobalWindowTest, TheAccessorCreatesOneWindowAndKeepsReturningIt)
{
    frmProbe* window = frmProbe::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frmProbe::instance(), window);
    EXPECT_EQ(frmProbe::existing(), window);
    EXPECT_EQ(frmProbe::built, 1);
    // This attribute is what turns close() into a later delete.
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(GlobalWindowTest, WhileBuildingAndOpeningTheAccessorReturnsTheWindowBeingOpened)
{
    frmProbe* window = frmProbe::instance();
    EXPECT_EQ(frmProbe::seenWhileBuilding, window);
    EXPECT_EQ(frmProbe::openings, 0); // built, not yet opened: callers show it

    window->show();
    EXPECT_EQ(frmProbe::openings, 1);
    EXPECT_EQ(frmProbe::seenWhileOpening, window);
    EXPECT_EQ(frmProbe::seenInHandlerOfOpening, window);
    EXPECT_EQ(frmProbe::built, 1);
}

TEST_F(GlobalWindowTest, ShowingTheOpenWindowAgainDoesNotOpenItAgain)
{
    frmProbe* window = frmProbe::instance();
    window->show();
    frmProbe::instance()->show();
    // Hiding and showing again is a new show, yet it must not count as a second opening.
    window->hide();
    window->show();
    EXPECT_EQ(frmProbe::openings, 1);
    EXPECT_EQ(frmProbe::built, 1);
}

TEST_F(GlobalWindowTest, AClosedWindowIsNoLongerTheInstanceAndTheNextUseBuildsANewOne)
{
    frmProbe* first = frmProbe::instance();
    first->show();
    QPointer<frmProbe> closed(first);
    ASSERT_TRUE(first->close());

    // Qt deletes the closed window later, but it has stopped being the instance already.
    EXPECT_EQ(frmProbe::existing(), nullptr);
    frmProbe* second = frmProbe::instance();
    EXPECT_NE(second, closed.data());
    EXPECT_EQ(frmProbe::built, 2);
    second->show();
    EXPECT_EQ(frmProbe::openings, 2);
    EXPECT_EQ(frmProbe::seenWhileOpening, second);

    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(frmProbe::existing(), second);
}

TEST_F(GlobalWindowTest, ADialogEndsAsTheInstanceHoweverItIsClosed)
{
    const struct {
        const char* name;
        void (*close)(dlgProbe*);
    } ways[] = {
        {"accept", [](dlgProbe* dialog) { dialog->accept(); }},
        {"reject", [](dlgProbe* dialog) { dialog->reject(); }},
        {"escape_key", [](dlgProbe* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"title_bar_close", [](dlgProbe* dialog) { dialog->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The previous dialog was closed and deleted, so each round builds a fresh one. That gives
        // four openings in all.
        dlgProbe* dialog = dlgProbe::instance();
        dialog->show();
        QPointer<dlgProbe> closed(dialog);
        way.close(dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dlgProbe::existing(), nullptr);
        deleteClosedWindows();
        EXPECT_TRUE(closed.isNull());
    }
    EXPECT_EQ(dlgProbe::openings, 4);
}

TEST_F(GlobalWindowTest, AWindowDeletedWithoutClosingIsNoLongerTheInstance)
{
    // Deleted without a close event, existing() must still stop returning it rather than hand back
    // a dangling pointer.
    delete frmProbe::instance();
    EXPECT_EQ(frmProbe::existing(), nullptr);
}

} // namespace
