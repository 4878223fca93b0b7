#include "platform/ScrollingDesign.h"
#include "support/RectPrinter.h"

#include <QApplication>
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

} // namespace
