#pragma once

#include <Qt>

class QWidget;

// Input as a desktop session delivers it: queued by the window system, and taken by the program
// only when it next processes events, as a click or a key pressed while the program is busy.
// Nothing reaches the widget at the call.
//
// A click of the left button in the middle of the widget, pressed and released.
void queueClick(QWidget* widget);
// A key pressed and released on the widget's window, with the modifiers held.
void queueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
