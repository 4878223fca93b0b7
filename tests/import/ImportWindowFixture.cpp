/*
 * Drives the import window through the main window's commands. The helpers register what the modal
 * window and the open-file dialog should do before pressing the control that shows them. They work
 * on the fixture's shared `script` and `window`.
 */
#include "import/ImportWindowFixture.h"

#include "import/FrmImport.h"
#include "support/TestData.h"

#include <QAction>
#include <QTest>

QString ImportWindowTest::writeFile(const QString& name, const QByteArray& bytes)
{
    return ::writeFile(files, name, bytes);
}

void ImportWindowTest::withImportWindow(const char* item,
                                        const std::function<void(frmImport&)>& whileOpen)
{
    // The handler is registered before the menu command is triggered. The window is modal, so it
    // must already be in place when the window appears.
    script->expectModal([&](QDialog& shown) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
        whileOpen(static_cast<frmImport&>(shown));
    });
    window->menuItem(item)->trigger();
}

void ImportWindowTest::find(frmImport& w, const QString& path)
{
    // The chosen path is queued before Find is pressed, because pressing Find opens the open-file
    // dialog that consumes it.
    script->expectOpenFile(path);
    QTest::mouseClick(w.btnFind, Qt::LeftButton);
}

void ImportWindowTest::click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
