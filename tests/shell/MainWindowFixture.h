#pragma once

#include "platform/Database.h"
#include "shell/FrmMain.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A main window opened on a company file in a temporary data folder. The application object's
// shared state is put back after each test.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Opens the main window (the program's start); tests may prepare the company file first.
    frmMain& open();
    // A connection to the company file made before the window opens, to give it stored data.
    std::unique_ptr<Database> prepareCompanyFile();
    QString companyFile() const;
    // Another database file in the data folder, with the company tables and the rows the
    // statements insert; returns its path.
    QString makeDatabaseFile(const QString& name, const QStringList& statements);
    // "Open Backup" of the file at `path`, and "Close Backup", each answering the reload's notice.
    void openBackup(const QString& path);
    void closeBackup();
    QString scalar(const QString& sql, const QVariantList& values = {});

    QTemporaryDir dataHome;
    DialogScript script;
    frmMain* window = nullptr;

private:
    QByteArray previousDataHome_;
    bool hadDataHome_ = false;
};
