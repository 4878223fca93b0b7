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
// A turn of a mouse's wheel by whole notches over the middle of the part of the widget that shows
// (a widget in a scrolling page may be cut off at the edge of its view): positive turns it away
// from the person, as to scroll up, negative towards.
void queueWheel(QWidget* widget, int notches);

// The same turn, delivered before the call returns through QApplication's own delivery of a
// wheel event: the focus a widget takes on the wheel, and the passing on of an event the widget
// under the pointer leaves unaccepted to its parents.
void turnWheel(QWidget* widget, int notches);
