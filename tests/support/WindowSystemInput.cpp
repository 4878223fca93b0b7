/*
 * Synthetic input is posted through QWindowSystemInterface, as a desktop session would post it,
 * into the top-level window that holds the widget. Clicks and keys use asynchronous delivery, so
 * they wait in the window system's queue until events are next processed. turnWheel flushes that
 * queue so the wheel arrives before it returns. When the widget's window is not shown, a failure
 * is added and no event is posted.
 */
#include "support/WindowSystemInput.h"

#include <QRegion>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// windowHandle() stays null until the top-level widget is shown, so the callers return on null.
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

// Window-system events take positions in the QWindow's coordinates, so `local` maps into the
// top-level widget: a 100×40 widget at (10,20) has centre (49,19), giving (59,39).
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
    // The press carries LeftButton as the held state; the release holds no buttons and names
    // LeftButton as the one let go.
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

void queueWheel(QWidget* widget, int notches)
{
    QWindow* window = windowOf(widget);
    if (!window)
        return;
    // visibleRegion() is in widget coordinates, so the pointer goes over the centre of the part
    // that shows, not of the whole widget.
    const QRect shown = widget->visibleRegion().boundingRect();
    EXPECT_FALSE(shown.isEmpty()) << "no part of the widget shows";
    const QPointF local = widget->mapTo(widget->window(), shown.center());
    const QPointF global = widget->mapToGlobal(shown.center());
    // One notch is DefaultDeltasPerStep (120), so 2 notches give an angle of (0,240); the pixel
    // delta stays empty.
    const QPoint angle(0, notches * QWheelEvent::DefaultDeltasPerStep);
    // The wheel has no choice of delivery; by default the window system's events are queued.
    QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(), angle);
}

void turnWheel(QWidget* widget, int notches)
{
    queueWheel(widget, notches);
    // The flush delivers every queued window-system event, so any click or key queued earlier
    // arrives here as well.
    QWindowSystemInterface::flushWindowSystemEvents();
}
