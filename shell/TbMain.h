#pragma once

#include <QToolBar>

class QAction;

// The main window's toolbar: import, filing, backup and new-company buttons in three groups of
// two. It starts no command itself; a press is reported with the pressed item's name.
class tbMain : public QToolBar {
    Q_OBJECT
public:
    explicit tbMain(QWidget* parent = nullptr);

    QAction* tiImportW2 = nullptr;
    QAction* tiImport1099 = nullptr;
    QAction* ToolItem1 = nullptr;
    QAction* tiFileW2 = nullptr;
    QAction* tiFile1099 = nullptr;
    QAction* ToolItem2 = nullptr;
    QAction* tiBackup = nullptr;
    QAction* tiNew = nullptr;

    // The items in the order shown.
    QList<QAction*> items() const;
    // Presses an item as the user would, by its name.
    void pressItem(const QString& name);

signals:
    void Pressed(const QString& itemName);

private:
    QAction* addButton(const char* name, const char* caption, const QIcon& icon);
    QAction* addSeparatorItem(const char* name);
};
