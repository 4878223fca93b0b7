/*
 * Tests for the preparer and company panels. They check that each control stands as laid out
 * (geometry, length limit, hint, mask, label font), that Tab cycles through the entry fields in
 * order, and that typed values survive saveDTC, loadDTC and clearDTC. The table-driven helpers
 * checkFields and checkLabels look up each control by object name and wrap its checks in
 * SCOPED_TRACE, so a failure names the control. tabWalk records where focus lands after each Tab.
 * Tests that type or move focus show the panel first.
 */
#include "panels/PnlCompany.h"
#include "panels/PnlPreparer.h"

#include "database/Queries.h"
#include "panels/PanelFixture.h"

namespace {

// Expected state of one text field. An empty hint or mask means the field has none.
struct FieldCase {
    const char* name;
    QRect geometry;
    int maxLength;
    const char* hint;
    const char* mask;
};

// Expected text, geometry and font style of one label.
struct LabelCase {
    const char* name;
    const char* text;
    QRect geometry;
    bool bold;
    bool underline;
};

// Besides the per-case values, every field must have no display format, be visible, have a white
// base colour and carry its own name as its accessible description. ASSERT_NE returns from this
// helper only, so a missing control skips the cases after it.
void checkFields(Panel& panel, const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = panel.control<TextField>(c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->geometry(), c.geometry);
        EXPECT_EQ(field->maxLength(), c.maxLength);
        EXPECT_EQ(field->placeholderText(), c.hint);
        EXPECT_EQ(field->inputMaskText(), c.mask);
        EXPECT_EQ(field->displayFormat(), "");
        EXPECT_TRUE(field->isVisibleTo(&panel));
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(field->accessibleDescription(), c.name);
    }
}

// A missing label ends the loop through ASSERT_NE, in the same way as in checkFields.
void checkLabels(Panel& panel, const std::vector<LabelCase>& cases)
{
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = panel.control<Label>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->geometry(), c.geometry);
        EXPECT_EQ(label->font().bold(), c.bold);
        EXPECT_EQ(label->font().underline(), c.underline);
    }
}

// Focuses the first widget, then presses Tab steps - 1 times and records each focused name. With
// steps = 11, the list holds the start plus ten moves, so the last entry shows whether focus
// wrapped back to the first field.
QStringList tabWalk(QWidget* first, int steps)
{
    first->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

using PnlPreparerTest = PanelTest;

TEST_F(PnlPreparerTest, ControlsStandAsDesigned)
{
    pnlPreparer panel;
    EXPECT_EQ(panel.size(), QSize(425, 323));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    // Fields sit side by side with small gaps: City spans 10 + 207 = 217 and State starts at 220.
    checkFields(panel, {
                           {"Preparer", {10, 62, 405, 22}, 75, "", ""},
                           {"Add1", {10, 113, 405, 22}, 75, "", ""},
                           {"Add2", {10, 139, 405, 22}, 75, "", ""},
                           {"City", {10, 191, 207, 22}, 30, "City", ""},
                           {"State", {220, 191, 40, 22}, 2, "State", ""},
                           {"Zip", {264, 191, 70, 22}, 5, "Zip", ""},
                           {"Email", {10, 242, 405, 22}, 40, "", ""},
                           {"Phone", {10, 293, 139, 22}, 15, "", ""},
                           {"EIN", {161, 293, 102, 22}, 10, "", ""},
                           {"PIN", {275, 293, 102, 22}, 8, "", ""},
                       });
    checkLabels(panel, {
                           {"Label1", "Preparer Name", {10, 38, 110, 20}, true, false},
                           {"Label2", "Address", {10, 89, 100, 20}, true, false},
                           {"Label4", "City, State, Zip", {10, 167, 115, 20}, true, false},
                           {"Label5", "Phone", {10, 269, 100, 20}, true, false},
                           {"Label6", "EIN", {161, 269, 100, 20}, true, false},
                           {"Label7", "SSA BSO User ID", {275, 269, 120, 20}, true, false},
                           {"Label8", "Email", {10, 218, 100, 20}, false, false},
                           {"Label9", "Preparer", {10, 10, 100, 20}, true, true},
                           {"Label10", "Bold = REQUIRED!", {254, 10, 161, 20}, true, false},
                       });
    // The required-field note is right-aligned and drawn in blue, while the bold field labels stay
    // black.
    EXPECT_TRUE(panel.Label10->alignment() & Qt::AlignRight);
    EXPECT_EQ(panel.Label10->palette().color(QPalette::WindowText), QColor(4, 51, 255));
    EXPECT_EQ(panel.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(panel.Id->isVisibleTo(&panel));
    EXPECT_EQ(panel.Id->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.Id->geometry(), QRect(376, 87, 39, 22));
    // 10 fields + 9 labels + the hidden Id = 20, so no extra child widget may exist.
    EXPECT_EQ(panel.findChildren<QWidget*>().size(), 20);
}

TEST_F(PnlPreparerTest, TabVisitsTheTenFieldsInOrderAndNeverStopsOnId)
{
    pnlPreparer panel;
    showPanel(panel);
    // Eleven stops: the ten fields, then Preparer again. Neither Id nor any label takes focus.
    EXPECT_EQ(tabWalk(panel.Preparer, 11),
              (QStringList{"Preparer", "Add1", "Add2", "City", "State", "Zip", "Email", "Phone",
                           "EIN", "PIN", "Preparer"}));
}

TEST_F(PnlPreparerTest, TypedEntriesAreStoredAndLoadedByTheirColumns)
{
    pnlPreparer panel;
    showPanel(panel);
    // The comma is gone from the stored value below, but the apostrophe and ampersand survive the
    // save.
    type(panel.Preparer, "O'Hara & Sons, Ltd");
    type(panel.Add1, "1 Main St");
    type(panel.City, "Springfield");
    // The length limit cuts typing short, so "ILX" becomes "IL", "627041" becomes "62704" and
    // "ABCD12345" becomes "ABCD1234".
    type(panel.State, "ILX"); // two characters at most
    type(panel.Zip, "627041"); // five at most
    type(panel.Email, "tax@ohara.example");
    type(panel.Phone, "217-555-0100");
    type(panel.EIN, "12-3456789");
    type(panel.PIN, "ABCD12345"); // eight at most
    EXPECT_EQ(panel.State->value(), "IL");
    EXPECT_EQ(panel.Zip->value(), "62704");
    EXPECT_EQ(panel.PIN->value(), "ABCD1234");

    // The first insert into the empty Preparer table returns key "1".
    panel.Id->setValue(utlData::saveDTC(App().gDB.get(), panel, "Preparer", "i", ""));
    EXPECT_EQ(panel.Id->value(), "1");
    // Add2 was never typed, so it is stored as an empty string and quote() shows ''.
    EXPECT_EQ(scalar("SELECT concat(Preparer, '|', Add1, '|', quote(Add2), '|', City, '|', State, '|', "
                     "Zip, '|', Phone, '|', EIN, '|', PIN, '|', Email) FROM Preparer"),
              "O'Hara & Sons Ltd|1 Main St|''|Springfield|IL|62704|217-555-0100|12-3456789|"
              "ABCD1234|tax@ohara.example");

    // A new panel loads row 0, which shows the stored row alone restores every field, Id included.
    pnlPreparer fresh;
    utlData::loadDTC(App().gDB.get(), queries::PreparerPanel, 0, fresh);
    EXPECT_EQ(fresh.Id->value(), "1");
    EXPECT_EQ(fresh.Preparer->value(), "O'Hara & Sons Ltd");
    EXPECT_EQ(fresh.PIN->value(), "ABCD1234");

    // Blanking empties the data fields and Id but leaves fixed label text untouched.
    utlData::clearDTC(fresh);
    EXPECT_EQ(fresh.Id->value(), "");
    EXPECT_EQ(fresh.Preparer->value(), "");
    EXPECT_EQ(fresh.Label9->text(), "Preparer");
}

using PnlCompanyTest = PanelTest;

TEST_F(PnlCompanyTest, ControlsStandAsDesigned)
{
    pnlCompany panel;
    EXPECT_EQ(panel.size(), QSize(425, 325));
    // SSN is the only field with an input mask, and its limit of 13 leaves room for the mask's
    // hyphens.
    checkFields(panel, {
                           {"CompanyName", {10, 62, 405, 22}, 75, "", ""},
                           {"Add1", {10, 113, 405, 22}, 75, "", ""},
                           {"Add2", {10, 139, 405, 22}, 75, "", ""},
                           {"City", {10, 191, 207, 22}, 30, "City", ""},
                           {"State", {221, 191, 40, 22}, 2, "State", ""},
                           {"Zip", {265, 191, 70, 22}, 5, "Zip", ""},
                           {"Phone", {10, 242, 140, 22}, 15, "", ""},
                           {"FederalId", {162, 242, 124, 22}, 10, "", ""},
                           {"StateTaxId", {10, 293, 140, 22}, 20, "", ""},
                           {"SSN", {162, 293, 124, 22}, 13, "", "###-##-####"},
                       });
    checkLabels(panel, {
                           {"Label1", "Company Name", {10, 38, 110, 20}, true, false},
                           {"Label2", "Address", {10, 89, 100, 20}, true, false},
                           {"Label3", "City, State, Zip", {10, 167, 115, 20}, true, false},
                           {"Label4", "Phone", {10, 218, 100, 20}, false, false},
                           {"Label5", "Federal ID", {162, 218, 100, 20}, false, false},
                           {"Label6", "State ID", {10, 269, 100, 20}, false, false},
                           {"Label7", "SSN", {162, 269, 100, 20}, false, false},
                           {"Label8", "Employer", {10, 10, 100, 20}, true, true},
                       });
    EXPECT_FALSE(panel.Id->isVisibleTo(&panel));
    EXPECT_EQ(panel.Id->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.Id->geometry(), QRect(359, 89, 56, 22));
    // 10 fields + 8 labels + Id = 19.
    EXPECT_EQ(panel.findChildren<QWidget*>().size(), 19);
}

TEST_F(PnlCompanyTest, TabVisitsTheTenFieldsInOrderAndNeverStopsOnId)
{
    pnlCompany panel;
    showPanel(panel);
    EXPECT_EQ(tabWalk(panel.CompanyName, 11),
              (QStringList{"CompanyName", "Add1", "Add2", "City", "State", "Zip", "Phone",
                           "FederalId", "StateTaxId", "SSN", "CompanyName"}));
}

TEST_F(PnlCompanyTest, TypedEntriesAreStoredInsertedThenUpdated)
{
    pnlCompany panel;
    showPanel(panel);
    type(panel.CompanyName, "Acme, Inc.");
    type(panel.FederalId, "12-3456789");
    // Nine typed digits fill the mask "###-##-####", which adds the hyphens itself.
    type(panel.SSN, "987654321");
    EXPECT_EQ(panel.SSN->value(), "987-65-4321") << "the mask puts the hyphens in place";

    panel.Id->setValue(utlData::saveDTC(App().gDB.get(), panel, "Company", "i", ""));
    EXPECT_EQ(scalar("SELECT concat(CompanyName, '|', FederalId, '|', SSN) FROM Company"),
              "Acme Inc.|12-3456789|987-65-4321");
    // The comma is dropped only from the saved value. The field keeps the typed text until it is
    // loaded again.
    EXPECT_EQ(panel.CompanyName->text(), "Acme, Inc.") << "shown as typed until loaded again";

    type(panel.City, "Bend");
    // Update mode returns an empty string instead of a key. The row count stays at 1, so no second
    // row was inserted.
    EXPECT_EQ(utlData::saveDTC(App().gDB.get(), panel, "Company", "u", panel.Id->value()), "");
    EXPECT_EQ(scalar("SELECT count(*) || ' ' || City FROM Company"), "1 Bend");

    pnlCompany fresh;
    utlData::loadDTC(App().gDB.get(), queries::CompanyPanel, 0, fresh);
    EXPECT_EQ(fresh.CompanyName->text(), "Acme Inc.");
    EXPECT_EQ(fresh.SSN->value(), "987-65-4321");
    // The loaded Id matches the key returned by the first insert.
    EXPECT_EQ(fresh.Id->value(), panel.Id->value());
}

} // namespace
