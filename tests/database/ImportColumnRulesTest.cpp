#include "database/AmountFields.h"
#include "database/FileLayouts.h"
#include "database/FilingCodes.h"
#include "database/UtlData.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlVendor.h"
#include "support/TempDb.h"

#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every amount column names a money field that the layouts really have.
TEST(AmountFields, EachNamesAMoneyFieldOfItsLayout)
{
    for (const utlData::AmountField& amount : utlData::amountFields()) {
        SCOPED_TRACE(std::string(amount.column) + " in " + amount.layout + "." + amount.field);
        int found = 0;
        for (const utlData::LayoutRow& row : utlData::builtInLayoutRows()) {
            if (std::strcmp(row.fileName, amount.layout) == 0
                && std::strcmp(row.fieldName, amount.field) == 0) {
                ++found;
                EXPECT_STREQ(row.fieldType, "c");
            }
        }
        EXPECT_EQ(found, 1);
    }
}

// The declared real columns of the two tables are exactly the amount columns.
TEST(AmountFields, EveryRealColumnOfEmployeeAndVendorHasItsWidth)
{
    TempDb file;
    utlData::createTables(*file.db);
    for (const QString table : {"Employee", "Vendor"}) {
        Statement columns = file.db->prepare("SELECT name, type FROM pragma_table_info(?)", {table});
        while (columns.step()) {
            SCOPED_TRACE((table + "." + columns.text(0)).toStdString());
            const int width = utlData::amountFieldWidth(table, columns.text(0));
            if (columns.text(1).compare("real", Qt::CaseInsensitive) == 0)
                EXPECT_EQ(width, table == "Employee" ? 11 : 12);
            else
                EXPECT_EQ(width, 0);
        }
    }
    EXPECT_EQ(utlData::amountFieldWidth("employee", "fedwages"), 11);
    EXPECT_EQ(utlData::amountFieldWidth("Company", "FedWages"), 0);
}

// The caption by which a refusal names an amount is the one the panel shows nearest its field:
// above it on the employee panel, beside it on the payee panel. A payee's boxes take theirs from
// the return type, which lays out the panel.
TEST(AmountFields, EachCaptionIsTheOneItsPanelShowsByItsField)
{
    pnlEmployee employee;
    pnlVendor vendor;
    // The label nearest the field among those above it or to its left, by the gap between them.
    const auto captionOf = [](const Panel& panel, const QWidget& field) {
        const QRect at = field.geometry();
        const QLabel* nearest = nullptr;
        int nearestGap = 0;
        for (const QLabel* label : panel.findChildren<QLabel*>()) {
            const QRect caption = label->geometry();
            int gap = -1;
            if (caption.bottom() < at.top() && caption.left() < at.right()
                && caption.right() > at.left())
                gap = at.top() - caption.bottom();
            else if (caption.right() < at.left() && caption.top() < at.bottom()
                     && caption.bottom() > at.top())
                gap = at.left() - caption.right();
            if (gap >= 0 && (!nearest || gap < nearestGap)) {
                nearest = label;
                nearestGap = gap;
            }
        }
        return nearest ? nearest->text() : QString();
    };
    int named = 0;
    for (const utlData::AmountField& amount : utlData::amountFields()) {
        SCOPED_TRACE(std::string(amount.table) + "." + amount.column);
        const bool employeeAmount = QLatin1String(amount.table) == QLatin1String("Employee");
        const Panel& panel = employeeAmount ? static_cast<const Panel&>(employee) : vendor;
        const auto* field = panel.findChild<QWidget*>(QLatin1String(amount.column));
        ASSERT_NE(field, nullptr);
        if (!amount.caption) {
            EXPECT_TRUE(QLatin1String(amount.column).startsWith(QLatin1String("Box")));
            continue;
        }
        EXPECT_EQ(captionOf(panel, *field), amount.caption);
        ++named;
    }
    EXPECT_GT(named, 0);
}

// The tick-box columns are those the entry panels' check boxes fill, with the marks their
// binding prefixes store.
TEST(TickBoxColumns, AreThePanelsCheckBoxes)
{
    pnlEmployee employee;
    pnlVendor vendor;
    QSet<QString> fromPanels;
    for (const auto& [table, panel] : {std::pair<QString, Panel*>{"Employee", &employee},
                                       std::pair<QString, Panel*>{"Vendor", &vendor}}) {
        for (const CheckBox* box : panel->findChildren<CheckBox*>()) {
            const QString name = box->objectName();
            const bool prefixed = name.startsWith("s_");
            fromPanels << table + "." + (prefixed ? name.mid(2) : name) + "="
                              + (prefixed ? "1/" : "1/0");
        }
    }
    QSet<QString> listed;
    for (const utlData::TickBoxColumn& column : utlData::tickBoxColumns())
        listed << QStringLiteral("%1.%2=%3/%4").arg(column.table, column.column, column.ticked,
                                                   column.unticked);
    EXPECT_EQ(listed, fromPanels);
}

} // namespace
