#include "platform/ScrollingDesign.h"
#include "support/RectPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A window that its design fills, with nothing around it.
struct DesignWindow {
    explicit DesignWindow(const QSize& size)
    {
        auto* design = new QWidget;
        design->setFixedSize(size);
        pages = scrollingDesign(design);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pages);
        window.resize(size);
    }
    QWidget window;
    QScrollArea* pages;
};

TEST(ScrollingDesign, TheWindowFitsTheAreaFrameIncludedAndScrollsOnlyWhereItMust)
{
    const QSize designSize(1000, 800);
    DesignWindow design(designSize);
    QWidget& window = design.window;
    window.show();
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const QMargins frame = window.windowHandle()->frameMargins();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const struct {
        const char* name;
        QRect area;
        QSize size;
        bool vertical;
        bool horizontal;
    } cases[] = {
        // The width takes the vertical bar beside the whole design.
        {"short", {0, 0, 1366, 600}, {1000 + bar, 600 - frameHeight}, true, false},
        {"narrow", {0, 0, 800, 1000}, {800 - frameWidth, 800 + bar}, false, true},
        {"short and narrow", {0, 0, 640, 480}, {640 - frameWidth, 480 - frameHeight}, true, true},
        {"short, without room for the bar", {0, 0, 1000 + frameWidth, 600},
         {1000, 600 - frameHeight}, true, true},
        // The window, at the top left of the screen, moves right of and below the task bars.
        {"beside task bars at the left and top", {100, 50, 1266, 600},
         {1000 + bar, 600 - frameHeight}, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window.resize(designSize);
        window.move(0, 0);
        fitWindowToArea(window, test.area);
        QApplication::processEvents(); // the new size reaches the scroll area
        EXPECT_EQ(window.size(), test.size);
        EXPECT_TRUE(test.area.contains(window.frameGeometry())) << shown(window.frameGeometry());
        EXPECT_EQ(design.pages->verticalScrollBar()->isVisible(), test.vertical);
        EXPECT_EQ(design.pages->horizontalScrollBar()->isVisible(), test.horizontal);
    }
}

// The program's start on a screen smaller than the design: the tests' screen is 1920 x 1080.
TEST(ScrollingDesign, AWindowIsShownWithinTheFreeAreaOfItsScreen)
{
    DesignWindow design({2400, 1300});
    showWithinScreen(design.window);
    QApplication::processEvents();
    const QRect area = design.window.screen()->availableGeometry();
    const QRect frame = design.window.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << shown(frame);
    EXPECT_TRUE(design.pages->verticalScrollBar()->isVisible());
    EXPECT_TRUE(design.pages->horizontalScrollBar()->isVisible());
}

// A control that takes the focus shows whole, with a margin to the view's edge; one larger than
// the view shows its start. A line edit counts whole, not only its text cursor.
TEST(ScrollingDesign, AFocusedControlIsScrolledWhollyIntoViewOrToItsStart)
{
    DesignWindow design({1000, 800});
    QWidget* inside = design.pages->widget();
    auto* corner = new QLineEdit(inside);
    corner->setGeometry(880, 760, 110, 22);
    auto* wide = new QLineEdit(inside);
    wide->setGeometry(300, 100, 600, 22);
    auto* tall = new QPlainTextEdit(inside);
    tall->setGeometry(500, 250, 120, 500);
    design.window.show();
    QApplication::setActiveWindow(&design.window);
    design.window.resize(400, 300);
    QApplication::processEvents(); // the new size reaches the scroll area
    QScrollBar* across = design.pages->horizontalScrollBar();
    QScrollBar* down = design.pages->verticalScrollBar();
    const QRect view = design.pages->viewport()->rect();
    ASSERT_LT(view.width(), 600);
    ASSERT_LT(view.height(), 500);
    const struct {
        const char* name;
        QWidget* control;
        QPoint scrolledFrom;
        QRect shown; // where it shows in the view
    } cases[] = {
        {"a field in the far corner", corner, {0, 0},
         {view.width() - 10 - 110, view.height() - 10 - 22, 110, 22}},
        // Down, the field shows whole already and stays where it is.
        {"a field wider than the view, from the right", wide, {across->maximum(), 0},
         {0, 100, 600, 22}},
        {"a field wider than the view, from the bottom left", wide, {0, down->maximum()},
         {0, 10, 600, 22}},
        {"a text area taller than the view", tall, {0, 0}, {view.width() - 10 - 120, 0, 120, 500}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        design.window.setFocus();
        across->setValue(test.scrolledFrom.x());
        down->setValue(test.scrolledFrom.y());
        test.control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(test.control->hasFocus());
        const QRect shown(test.control->mapTo(design.pages->viewport(), QPoint(0, 0)),
                          test.control->size());
        EXPECT_EQ(shown, test.shown) << ::shown(shown) << " instead of " << ::shown(test.shown);
    }
}

} // namespace
