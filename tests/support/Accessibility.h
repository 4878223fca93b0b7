#pragma once

class QAction;
class QWidget;

// Presses as an accessibility client does (a screen reader, voice control): through the accessible
// "press" action of the control, which reaches the program whenever it lets events through,
// whatever modal window is open.
//
// A menu item, as a child of its menu, or a toolbar button; fails the test when the item is in
// neither.
void pressAccessibly(QAction* item);
// A button or a check box of a window or panel; returns once a button has been clicked.
void pressAccessibly(QWidget* control);
// The same press, as the accessibility bridge makes it: returns at once, and a button clicks a
// moment later, whenever the program next lets events through after that.
void startAccessiblePress(QWidget* control);
// Whether an accessibility client can press the control at all: a disabled one offers no press.
bool offersAccessiblePress(QWidget* control);
