#pragma once

class QRect;
class QScrollArea;
class QWidget;

// A window drawn at a fixed size larger than a small screen (a laptop's 1366 x 768): its design
// goes into a scroll area, which shows it whole, without scroll bars, where the window has room
// and scrolls it where not. A control inside that takes the keyboard focus (Tab, a click, an
// accessibility client) is scrolled into view, whole where the view has room for it.
//
// The design keeps its own size and every control its place in it; with no frame around the
// scroll area the design starts where it would without one.
QScrollArea* scrollingDesign(QWidget* design);

// A control whose value the wheel changes (a pop-up menu, a tab bar) takes the wheel only while it
// has the keyboard focus; otherwise the wheel goes on to the controls around it, so that in a page
// that scrolls, turning the wheel over the control scrolls the page and leaves the value as it is.
void takeWheelOnlyWhenFocused(QWidget* control);

// Shows the window no larger than the free area of its screen.
void showWithinScreen(QWidget& window);

// Makes the window, its frame included, no larger than `area` and moves it inside; a window that
// fits is left as it is. Where the design is cut in one direction, the window takes the room of
// the scroll bar in the other, so that it does not need a second bar.
void fitWindowToArea(QWidget& window, const QRect& area);
