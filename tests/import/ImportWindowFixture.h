#pragma once

#include "shell/MainWindowFixture.h"

#include <QTemporaryDir>

#include <functional>

class frmImport;
class QPushButton;

// The main window on a company file of its own, with the import window reached through its
// commands and CSV files written into a temporary folder.
class ImportWindowTest : public MainWindowTest {
protected:
    // Writes the bytes into a file of the files folder; returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes);

    // Runs the import command of that kind and `whileOpen` on the window it shows.
    void withImportWindow(const char* item, const std::function<void(frmImport&)>& whileOpen);

    // Presses Find and picks the file in the open-file dialog.
    void find(frmImport& w, const QString& path);

    static void click(QPushButton* button);

    QTemporaryDir files;
};
