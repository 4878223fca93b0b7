#include "platform/ScrollingDesign.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace {

// The window manager's frame around the window. Until it has framed the window (on X11, some
// time after it is shown) it is not known: a title bar is taken in its place.
QMargins frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

// Room left between a field brought into view and the edge of the view, where there is room.
const int kFieldMargin = 10;

// The scroll bar's value that shows the span [start, start + length) of the design whole, with
// the margin where there is room; a span already shown whole stays where it is, and one longer
// than the view shows its start.
int valueShowing(const QScrollBar& bar, int start, int length, int view)
{
    const int value = bar.value();
    if (start >= value && start + length <= value + view)
        return value;
    const int margin = qBound(0, (view - length) / 2, kFieldMargin);
    if (length > view || start < value)
        return start - margin;
    return start + length + margin - view;
}

// Scrolls the field whole into view. QScrollArea::ensureWidgetVisible() shows only a line
// edit's text cursor, which leaves the rest of the field cut off at the view's edge.
void showWhole(QScrollArea& scroller, const QWidget& field)
{
    const QRect place(field.mapTo(scroller.widget(), QPoint(0, 0)), field.size());
    const QSize view = scroller.viewport()->size();
    QScrollBar& across = *scroller.horizontalScrollBar();
    QScrollBar& down = *scroller.verticalScrollBar();
    across.setValue(valueShowing(across, place.x(), place.width(), view.width()));
    down.setValue(valueShowing(down, place.y(), place.height(), view.height()));
}

// Stops a wheel event over a control without the focus and leaves it unaccepted: QApplication
// then offers it to the control's parents, as one the control ignored, up to the scroll area.
class WheelOnlyWhenFocused : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

QScrollArea* scrollingDesign(QWidget* design)
{
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("scrollingDesign"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The window's controls take the focus, never the area around them.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(design);
    // Qt's own scrolling follows only Tab; a click on a field half shown, or an accessibility
    // client's focus, would leave the field cut off.
    QObject::connect(qApp, &QApplication::focusChanged, scroller,
                     [scroller](QWidget*, QWidget* now) {
                         if (now && scroller->widget() && scroller->widget()->isAncestorOf(now))
                             showWhole(*scroller, *now);
                     });
    return scroller;
}

void takeWheelOnlyWhenFocused(QWidget* control)
{
    // Qt's wheel focus would give the control the focus before the wheel event reaches it.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelOnlyWhenFocused(control));
}

void showWithinScreen(QWidget& window)
{
    // Fitted once shown: then the window is on the screen it will be shown on, and most
    // platforms know its frame.
    window.show();
    fitWindowToArea(window, window.screen()->availableGeometry());
}

void fitWindowToArea(QWidget& window, const QRect& area)
{
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize design = window.size();
    const bool shorter = design.height() > room.height();
    const bool narrower = design.width() > room.width();
    if (!shorter && !narrower)
        return;
    QSize fitted = design.boundedTo(room);
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    if (shorter && !narrower)
        fitted.setWidth(qMin(design.width() + bar, room.width()));
    if (narrower && !shorter)
        fitted.setHeight(qMin(design.height() + bar, room.height()));
    window.resize(fitted);

    // A window's position is that of its frame.
    const QSize outer = fitted.grownBy(frame);
    const QPoint at(qBound(area.left(), window.x(), area.left() + area.width() - outer.width()),
                    qBound(area.top(), window.y(), area.top() + area.height() - outer.height()));
    window.move(at);
}
