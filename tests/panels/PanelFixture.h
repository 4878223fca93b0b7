#pragma once

#include "database/UtlData.h"
#include "platform/Controls.h"
#include "platform/Database.h"
#include "shell/Ledgerwick.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QSet>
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

    // The columns of a table of the company file.
    QSet<QString> columnsOf(const QString& table)
    {
        QSet<QString> columns;
        Statement info = db().prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (info.step())
            columns << info.text(0);
        return columns;
    }

    // The columns a panel's controls bind to by their names: text fields but Id, check boxes
    // (without their binding prefix) and pop-up menus without an underscore.
    static QSet<QString> boundNames(Panel& panel)
    {
        QSet<QString> bound;
        for (QWidget* widget : panel.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            if (qobject_cast<TextField*>(widget) && name != QLatin1String("Id"))
                bound << name;
            else if (qobject_cast<CheckBox*>(widget))
                bound << (name.size() > 2 && name.at(1) == QLatin1Char('_') ? name.mid(2) : name);
            else if (qobject_cast<PopupMenu*>(widget) && !name.contains(QLatin1Char('_')))
                bound << name;
        }
        return bound;
    }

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
