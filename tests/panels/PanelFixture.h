#pragma once

#include "database/UtlData.h"
#include "platform/Controls.h"
#include "platform/Database.h"
#include "platform/Ledgerwick.h"
#include "support/AppState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"
#include "support/UserInput.h"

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
        App().gDB = std::move(previousDb_);
        resetAppState();
    }

    Database& db() { return *App().gDB; }

    // The columns of a table of the company file.
    QSet<QString> columnsOf(const QString& table)
    {
        const QStringList columns = ::columnsOf(db(), table);
        return QSet<QString>(columns.begin(), columns.end());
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
        return scalarOf(db(), sql, values);
    }

    // Shows a panel as a window of its own, so that its fields take the focus as on screen.
    static void showPanel(QWidget& panel)
    {
        panel.show();
        QApplication::setActiveWindow(&panel);
    }

    QTemporaryDir dir;
    DialogScript script;

private:
    std::unique_ptr<Database> previousDb_;
};
