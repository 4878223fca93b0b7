/*
 * Builds the fixed main toolbar: six buttons with pictures and captions, split by two named
 * separators. Each button reports its object name through Pressed, and pressItem presses an item
 * by that name in code.
 */
#include "shell/TbMain.h"

#include "shell/Pictures.h"

#include <QAction>

tbMain::tbMain(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbMain1"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(false);
    // A picture that cannot be read gives an empty icon, and the button shows only its caption.
    tiImportW2 = addButton("tiImportW2", "Import W2", Pictures::x_importEmp());
    tiImport1099 = addButton("tiImport1099", "Import 1099", Pictures::x_import1099());
    ToolItem1 = addSeparatorItem("ToolItem1");
    tiFileW2 = addButton("tiFileW2", "File W2", Pictures::x_fileW2());
    tiFile1099 = addButton("tiFile1099", "File 1099", Pictures::x_file1099());
    ToolItem2 = addSeparatorItem("ToolItem2");
    tiBackup = addButton("tiBackup", "Backup", Pictures::x_saveBackup());
    tiNew = addButton("tiNew", "New Company", Pictures::x_newCompany());
}

QAction* tbMain::addButton(const char* name, const char* caption, const QIcon& icon)
{
    QAction* item = addAction(icon, QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(QString());
    // The name, not the caption, tells the main window which command was asked for.
    connect(item, &QAction::triggered, this, [this, item] { emit Pressed(item->objectName()); });
    return item;
}

QAction* tbMain::addSeparatorItem(const char* name)
{
    QAction* item = addSeparator();
    item->setObjectName(QString::fromLatin1(name));
    item->setText(QStringLiteral("Untitled"));
    return item;
}

QList<QAction*> tbMain::items() const
{
    return actions();
}

void tbMain::pressItem(const QString& name)
{
    // Looks through the items in toolbar order; a name that matches no item does nothing.
    for (QAction* item : actions()) {
        if (item->objectName() == name) {
            // A separator carries no command, but its press is reported all the same.
            if (item->isSeparator())
                emit Pressed(name);
            else
                item->trigger();
            return;
        }
    }
}
