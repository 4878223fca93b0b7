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

} // namespace

void queueClick(QWidget* widget)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton,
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
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    // A negative step rolls toward the person: a scroll bar goes a step down. The wheel has no
    // choice of delivery; by default the window system's events are queued.
    QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(),
                                             QPoint(0, -QWheelEvent::DefaultDeltasPerStep));
}
