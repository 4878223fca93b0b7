/*
 * Builds the single menu bar on first request, with four menus each filled from a table of named
 * items, and finds any menu or item later by its object name. The destructor clears the stored
 * pointer only when it points at this bar, so a later instance() call builds a fresh one.
 */
#include "shell/MnuBar.h"

#include <QAction>
#include <QMenu>

mnuBar* mnuBar::instance_ = nullptr;

mnuBar* mnuBar::instance()
{
    if (!instance_)
        instance_ = new mnuBar();
    return instance_;
}

mnuBar::mnuBar()
{
    setObjectName(QStringLiteral("mnuBar"));
    FileMenu();
    EditMenu();
    ActionMenu();
    HelpMenu();
}

mnuBar::~mnuBar()
{
    if (instance_ == this)
        instance_ = nullptr;
}

void mnuBar::addMenu(const char* name, const char* text, std::initializer_list<Item> items)
{
    QMenu* menu = QMenuBar::addMenu(QString::fromLatin1(text));
    menu->setObjectName(QString::fromLatin1(name));
    // The menu's own action takes the menu's name, so item() finds menus as well as their entries.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (const Item& item : items) {
        // A null shortcut makes a separator and drops the item's text; an empty one makes a plain
        // item.
        QAction* action = item.shortcut ? menu->addAction(QString::fromLatin1(item.text))
                                        : menu->addSeparator();
        // Separators are named as well, so item() can find them.
        action->setObjectName(QString::fromLatin1(item.name));
        // An empty shortcut is skipped, so the item is left with no key sequence.
        if (item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    }
}

void mnuBar::FileMenu()
{
    addMenu("FileMenu", "&File",
            {{"FileAbout", "About", ""},
             {"FileOpenBackup", "Open Backup", ""},
             {"FileQuit", "&Quit", "Ctrl+Q"}});
}

void mnuBar::EditMenu()
{
    addMenu("EditMenu", "&Edit",
            {{"EditUndo", "&Undo", "Ctrl+Z"},
             {"EditSeparator1", "-", nullptr},
             {"EditCut", "Cu&t", "Ctrl+X"},
             {"EditCopy", "&Copy", "Ctrl+C"},
             {"EditPaste", "&Paste", "Ctrl+V"},
             {"EditClear", "&Delete", ""},
             {"EditSeparator2", "-", nullptr},
             {"EditSelectAll", "Select &All", "Ctrl+A"}});
}

void mnuBar::ActionMenu()
{
    addMenu("ActionMenu", "Actions",
            {{"ActionImportW2", "Import W2", ""},
             {"ActionImport1099", "Import 1099", ""},
             {"UntitledSeparator", "-", nullptr},
             {"ActionFileW2", "File W2", ""},
             {"ActionFile1099", "File 1099", ""},
             {"UntitledSeparator0", "-", nullptr},
             {"ActionBackup", "Backup", ""},
             {"ActionNewCompany", "New Company", ""}});
}

void mnuBar::HelpMenu()
{
    addMenu("HelpMenu", "&Help", {{"HelpLedgerwick", "Ledgerwick Help", ""}});
}

QAction* mnuBar::item(const QString& name) const
{
    // findChildren searches the menus too, since they are children of the bar. No name in these
    // tables is used twice, so at most one action matches.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == name)
            return action;
    return nullptr;
}
