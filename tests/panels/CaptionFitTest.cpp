/*
 * Checks that the main window's panels show every caption whole, measuring each label, check box
 * text and hint of an empty line edit with its widget's font against the room the widget gives it.
 * textRoomOf rebuilds the frame option a line edit paints with to find its text room. clippingOf
 * turns one widget into a reason, or an empty string when the caption fits. clippedCaptions walks
 * a panel's visible descendants and collects those reasons under their object names. The tests run
 * that walk over every panel, over each 1099 layout of the payee panel and over a panel given an
 * overlong caption and hint, then check that nine-digit numbers and the widest stored amounts fit
 * their fields.
 */
#include "database/AmountFields.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QStringList>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <map>

namespace {

// QLineEdit keeps this much room at each side of its text, inside the frame.
constexpr int kLineEditTextMargin = 2;

// The room a line edit gives its text, as QLineEdit lays it out when it paints.
QSize textRoomOf(const QLineEdit& field)
{
    // The option is filled the way the line edit fills it before asking the style for its
    // contents, so the style returns the rect that text is painted into; the frame width counts
    // only when the field has a frame.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    // The field's own text margins come off the style's contents rect, then the fixed margin at
    // each side: a contents width of 100 with no text margins leaves 96 for text.
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                               .marginsRemoved(field.textMargins());
    return {contents.width() - 2 * kLineEditTextMargin, contents.height()};
}

// Why a caption shown on the panel does not show whole at the font it is drawn with; empty
// when it does. Captions are labels and check box texts, and the hints of empty text fields.
QString clippingOf(QWidget& widget)
{
    const QFontMetrics metrics(widget.font());
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // Rich text is not measured, since plain font metrics would count its markup as
        // characters.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        // The room is the contents rect less the label's margin on all four sides.
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        // A wrapping label is laid out at the room's width against a tall bound, so only its
        // height can grow past the room; a single-line label needs its full advance and one line
        // height.
        const QRect needed =
            label->wordWrap()
                ? metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                                       Qt::TextWordWrap | int(label->alignment()), label->text())
                : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
        if (needed.width() > room.width() || needed.height() > room.height())
            return QStringLiteral("label \"%1\" needs %2x%3 in %4x%5")
                .arg(label->text())
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        // The size hint covers the indicator as well as the text, so a hint wider than the box
        // means its text is cut.
        if (box->sizeHint().width() > box->width())
            return QStringLiteral("check box \"%1\" needs %2 in %3")
                .arg(box->text())
                .arg(box->sizeHint().width())
                .arg(box->width());
        return {};
    }
    if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
        // A hint is drawn only while the field is empty, so a field with text or without a hint
        // has nothing to measure.
        if (field->placeholderText().isEmpty() || !field->text().isEmpty())
            return {};
        const int needed = metrics.horizontalAdvance(field->placeholderText());
        const int room = textRoomOf(*field).width();
        if (needed > room)
            return QStringLiteral("hint \"%1\" needs %2 in %3")
                .arg(field->placeholderText())
                .arg(needed)
                .arg(room);
    }
    return {};
}

// Every caption that the panel shows and that does not show whole.
QStringList clippedCaptions(QWidget& panel)
{
    QStringList clipped;
    // findChildren reaches every descendant, and isVisibleTo skips any that is hidden itself or
    // under a hidden ancestor inside the panel.
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&panel))
            continue;
        const QString why = clippingOf(*widget);
        if (!why.isEmpty())
            clipped << widget->objectName() + QStringLiteral(": ") + why;
    }
    return clipped;
}

using CaptionFit = MainWindowTest;

TEST_F(CaptionFit, EveryPanelShowsItsCaptionsWhole)
{
    frmMain& w = open();
    for (QWidget* panel : std::initializer_list<QWidget*>{
             w.pnlPreparer1, w.pnlCompany1, w.pnlParam1, w.pnlParam10991, w.pnlEmployee1,
             w.pnlVendor1}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // Comparing with an empty list prints every reason found when the check fails.
        EXPECT_EQ(clippedCaptions(*panel), QStringList());
    }
}

TEST_F(CaptionFit, ThePayeePanelShowsItsCaptionsWholeInEveryLayout)
{
    frmMain& w = open();
    for (const char* type : {"1099-DIV", "1099-INT", "1099-MISC", "1099-NEC"}) {
        SCOPED_TRACE(type);
        // Each return type is picked before Add is pressed, and the panel is walked in the layout
        // that type gives it.
        w.pnlParam10991->n_ReturnType->selectText(type);
        w.pnlVendor1->btnAdd->press();
        EXPECT_EQ(clippedCaptions(*w.pnlVendor1), QStringList());
    }
}

TEST_F(CaptionFit, TheWalkCatchesACaptionThatIsCutOff)
{
    frmMain& w = open();
    // Damage one caption and one hint of a good panel: the walk must name both.
    w.pnlCompany1->Label2->setText(QStringLiteral("Address of the employer's main office"));
    w.pnlCompany1->City->setPlaceholderText(QStringLiteral("City, town or village of the employer"));
    const QStringList clipped = clippedCaptions(*w.pnlCompany1);
    // Exactly two reasons are expected, printed one per line on failure; the walk's order is not
    // fixed, so each name is looked for in both places.
    ASSERT_EQ(clipped.size(), 2) << clipped.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(clipped.at(0).startsWith("Label2: label") || clipped.at(1).startsWith("Label2: label"));
    EXPECT_TRUE(clipped.at(0).startsWith("City: hint") || clipped.at(1).startsWith("City: hint"));
}

TEST_F(CaptionFit, APayeesNineDigitZipAndTinShowWhole)
{
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Params1099(ReturnType) VALUES('NE')");
        // Nine bare digits in both the ZIP and the TIN, shown unchanged as the loop checks.
        db->execute("INSERT INTO Vendor(Name1, Zip, TIN) VALUES('Wide', '888888888', '888888888')");
    }
    frmMain& w = open();
    w.lstVendor->selectRow(0);
    for (TextField* field : {w.pnlVendor1->Zip, w.pnlVendor1->TIN}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->text(), "888888888");
        EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->text()),
                  textRoomOf(*field).width());
    }
}

// The widest amount each width of the submission file's money fields carries (in whole cents:
// 11 digits for a W-2 amount, 12 for a 1099 amount), and how a panel shows it while it is not
// being edited.
struct WidestAmount {
    const char* stored;
    const char* shown;
};
// Keyed by the width that amountFieldWidth reports; a width with no entry here fails the assertion
// in the insert loop.
const std::map<int, WidestAmount> kWidestAmounts = {
    {11, {"123456789.12", "123,456,789.12"}},
    {12, {"1234567890.12", "1,234,567,890.12"}},
};

TEST_F(CaptionFit, EveryAmountTheFileCarriesShowsWholeWithItsGroupingAndDecimals)
{
    {
        auto db = prepareCompanyFile();
        // A return type, so that the payee list can be picked from.
        db->execute("INSERT INTO Params1099(ReturnType) VALUES('A')");
        for (const char* table : {"Employee", "Vendor"}) {
            QStringList columns;
            QVariantList values;
            for (const utlData::AmountField& amount : utlData::amountFields()) {
                const QString column = QString::fromLatin1(amount.column);
                // A column listed more than once for the table is taken once, since an INSERT
                // cannot name the same column twice.
                if (QLatin1String(amount.table) != QLatin1String(table) || columns.contains(column))
                    continue;
                const int width = utlData::amountFieldWidth(table, column);
                ASSERT_EQ(kWidestAmounts.count(width), 1u) << amount.column << " width " << width;
                columns << column;
                values << kWidestAmounts.at(width).stored;
            }
            // One parameterised insert per table: two columns A and B give "INSERT INTO
            // Employee(A,B) VALUES(?,?)".
            db->execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(table, columns.join(','),
                                 QStringList(columns.size(), QStringLiteral("?")).join(',')),
                        values);
        }
    }
    frmMain& w = open();
    // Selecting the only row loads the stored widest amounts into each panel's fields.
    w.lstEmployee->selectRow(0);
    w.lstVendor->selectRow(0);

    for (const utlData::AmountField& amount : utlData::amountFields()) {
        SCOPED_TRACE(std::string(amount.table) + "." + amount.column);
        Panel* panel = QLatin1String(amount.table) == QLatin1String("Employee")
                           ? static_cast<Panel*>(w.pnlEmployee1)
                           : static_cast<Panel*>(w.pnlVendor1);
        auto* field = panel->control<TextField>(QString::fromLatin1(amount.column));
        ASSERT_NE(field, nullptr);
        const int width = utlData::amountFieldWidth(amount.table, amount.column);
        // The shown text proves the grouping and two decimals were applied before its advance is
        // measured against the field's room.
        EXPECT_EQ(field->text(), kWidestAmounts.at(width).shown);
        const int needed = QFontMetrics(field->font()).horizontalAdvance(field->text());
        EXPECT_LE(needed, textRoomOf(*field).width());
    }
}

} // namespace
