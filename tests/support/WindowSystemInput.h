#pragma once

#include <QString>
#include <Qt>

class QWidget;

// Input as a desktop session delivers it: queued by the window system, and taken by the program
// only when it next processes events, as a click or a key pressed while the program is busy.
// Nothing reaches the widget at the call.
//
// A click of the left button in the middle of the widget, pressed and released.
void queueClick(QWidget* widget);
// A key pressed and released on the widget's window, with the modifiers held, typing `text`.
void queueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());
// One notch of the mouse wheel, rolled toward the person (down a page), over the middle of the
// widget.
void queueWheel(QWidget* widget);
