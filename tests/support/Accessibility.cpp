/*
 * Presses controls through Qt's accessible action interface rather than through synthesised mouse
 * events. The anonymous helpers find the press or toggle action that a control offers and run it,
 * failing the test when there is none. The public functions find the interface to press: for an
 * action by way of its menu or toolbar, for a widget directly. pressAccessibly(QWidget*) then
 * waits for a button's release.
 */
#include "support/Accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The press that the control offers: a check box offers "toggle" where a button offers "press";
// empty when it offers neither.
QString pressOf(QAccessibleInterface* accessible)
{
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    const QStringList names = actions ? actions->actionNames() : QStringList();
    // Press is tried before toggle, so a control that offers both is pressed.
    for (const QString& name : {QAccessibleActionInterface::pressAction(),
                                QAccessibleActionInterface::toggleAction()})
        if (names.contains(name))
            return name;
    return QString();
}

void press(QAccessibleInterface* accessible, const char* what)
{
    const QString action = pressOf(accessible);
    if (action.isEmpty()) {
        ADD_FAILURE() << what << " offers no accessible press";
        return;
    }
    accessible->actionInterface()->doAction(action);
}

} // namespace

void pressAccessibly(QAction* item)
{
    // Owners are tried in order; a menu that lists the action among its accessible children ends
    // the search, otherwise the next owner is tried.
    for (QObject* owner : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            QAccessibleInterface* accessibleMenu = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; accessibleMenu && i < accessibleMenu->childCount(); ++i) {
                QAccessibleInterface* child = accessibleMenu->child(i);
                if (child && child->object() == item) {
                    press(child, "the menu item");
                    return;
                }
            }
        }
        if (auto* toolbar = qobject_cast<QToolBar*>(owner)) {
            // The first toolbar owner ends the search; when no interface comes back for its
            // button, pressOf finds no action and the test fails.
            press(QAccessible::queryAccessibleInterface(toolbar->widgetForAction(item)),
                  "the toolbar button");
            return;
        }
    }
    ADD_FAILURE() << item->objectName().toStdString() << " is in no menu and no toolbar";
}

void startAccessiblePress(QWidget* control)
{
    press(QAccessible::queryAccessibleInterface(control), "the control");
}

void pressAccessibly(QWidget* control)
{
    startAccessiblePress(control);
    // Qt shows a button's accessible press as a click of the mouse: pressed now, released, and
    // so clicked, a moment later.
    auto* button = qobject_cast<QAbstractButton*>(control);
    QDeadlineTimer deadline(5000);
    // Polls in slices of up to 10 ms for at most 5 s; a widget that is no QAbstractButton skips
    // the wait and passes the check.
    while (button && button->isDown() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(button && button->isDown()) << "the button was never released";
}

bool offersAccessiblePress(QWidget* control)
{
    return !pressOf(QAccessible::queryAccessibleInterface(control)).isEmpty();
}
