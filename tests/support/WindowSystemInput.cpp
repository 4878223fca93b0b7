#include "support/WindowSystemInput.h"

#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

QWindow* windowOf(QWidget* widget)
{
    QWindow* window = widget->window()->windowHandle();
    EXPECT_NE(window, nullptr) << "the widget's window is not shown";
    return window;
}

// The middle of the widget, where the pointer is: in the widget's window and on the screen.
struct Pointer {
    QPointF local;
    QPointF global;
};

Pointer overMiddleOf(QWidget* widget)
{
    return {widget->mapTo(widget->window(), widget->rect().center()),
            widget->mapToGlobal(widget->rect().center())};
}

} // namespace

void queueClick(QWidget* widget)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    const Pointer at = overMiddleOf(widget);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at.local, at.global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at.local, at.global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
}

void queueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers, text);
}

void queueWheel(QWidget* widget)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    const Pointer at = overMiddleOf(widget);
    // A negative step rolls toward the person: a scroll bar goes a step down. The wheel has no
    // choice of delivery; by default the window system's events are queued.
    QWindowSystemInterface::handleWheelEvent(window, at.local, at.global, QPoint(),
                                             QPoint(0, -QWheelEvent::DefaultDeltasPerStep));
}
