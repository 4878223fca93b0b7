#include "support/WindowSystemInput.h"

#include <QRegion>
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

void queueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers);
}

void turnWheel(QWidget* widget, int notches)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    const QRect shown = widget->visibleRegion().boundingRect();
    EXPECT_FALSE(shown.isEmpty()) << "no part of the widget shows";
    const QPointF local = widget->mapTo(widget->window(), shown.center());
    const QPointF global = widget->mapToGlobal(shown.center());
    const QPoint angle(0, notches * QWheelEvent::DefaultDeltasPerStep);
    QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(), angle);
    QWindowSystemInterface::flushWindowSystemEvents();
}
