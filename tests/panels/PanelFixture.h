#pragma once

#include "database/UtlData.h"
#include "platform/Controls.h"
#include "platform/Database.h"
#include "shell/Ledgerwick.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A company file with all its tables in a temporary folder, made the application's shared
// connection for the test; the connection and the shared state in place before come back
// afterwards.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ledgerwick& app = App();
        previousDb_ = std::move(app.gDB);
        app.gDB = Database::open(dir.filePath(QStringLiteral("Wickbook.db")));
        utlData::createTables(*app.gDB);
    }

    void TearDown() override
    {
        Ledgerwick& app = App();
        app.gDB = std::move(previousDb_);
        app.g1099Type.clear();
        app.param1099Loading = false;
        app.vendorLoading = false;
    }

    Database& db() { return *App().gDB; }

    // The first column of the first row of a query on the shared connection, as text.
    QString scalar(const QString& sql, const QVariantList& values = {})
    {
        Statement query = db().prepare(sql, values);
        return query.step() ? query.text(0) : QStringLiteral("<no row>");
    }

    // Shows a panel as a window of its own, so that its fields take the focus as on screen.
    static void showPanel(QWidget& panel)
    {
        panel.show();
        QApplication::setActiveWindow(&panel);
    }

    // Types into a field as a user would and leaves it, so that the field finishes the entry
    // (an SSN gets its hyphens) and shows its display format again.
    static void type(TextField* field, const QString& keys)
    {
        field->setFocus();
        QTest::keyClicks(field, keys);
        field->clearFocus();
    }

    QTemporaryDir dir;
    DialogScript script;

private:
    std::unique_ptr<Database> previousDb_;
};
