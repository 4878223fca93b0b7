#pragma once

#include <QMenuBar>

class QAction;

// The application's one menu bar: "&File", "&Edit", "Actions" and "&Help". Menus and items are
// found by name; their commands are registered by the main window.
class mnuBar : public QMenuBar {
    Q_OBJECT
public:
    // The menu bar, created on the first call. The main window takes it as its own menu bar.
    static mnuBar* instance();
    ~mnuBar() override;

    // The menu or item of that name anywhere in the bar, or null.
    QAction* item(const QString& name) const;

private:
    mnuBar();
    void FileMenu();
    void EditMenu();
    void ActionMenu();
    void HelpMenu();

    struct Item {
        const char* name;
        const char* text;
        const char* shortcut; // null for a separator, "" for none
    };
    void addMenu(const char* name, const char* text, std::initializer_list<Item> items);

    static mnuBar* instance_;
};
