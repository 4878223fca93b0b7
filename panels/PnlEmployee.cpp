/*
 * Builds the employee wage panel from two tables. kAmounts places 45 amount fields on a six-column
 * grid and gives each a tab place from its grid position. kCaptions places the numbered captions,
 * each a First label stored in a 60-slot array under its index. The constructor sizes the panel,
 * creates the identity fields, amounts, captions and buttons in that order, then sets the tab
 * order. The three buttons hand the panel, its edit letter fEditType and the Id field to shared
 * record commands. loadRow fills the panel from a query and sets the letter back to update.
 */
#include "panels/PnlEmployee.h"

#include "database/Queries.h"
#include "database/UtlData.h"
#include "panels/RecordCommands.h"
#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "platform/PanelDesign.h"

using namespace panelDesign;

namespace {

// The table name handed to the shared save command for this panel's row.
const QString kTable = QStringLiteral("Employee");

// The amount grid: eight rows of six columns (the last row holds three). A field stands 24
// points below its caption; its tab place follows the reading order.
const int kGridLeft = 20;
// Column c starts at 20 + 112·c, so the sixth column (c = 5) starts at 580, the same left edge its
// captions use.
const int kGridColumnPitch = 112;
const int kGridCaptionTop = 245;
// Fields sit at kGridCaptionTop + 24 + 51·row: row 5 fields are at 245 + 24 + 255 = 524, under
// captions at 500.
const int kGridRowPitch = 51;
// Amount place = 15 + 6·row + column, so the amounts fill places 15 to 59 in reading order. They
// come after ThirdParty at 14 and before the buttons at 100 and up.
const int kAmountTabStart = 15;

// The pointer to member lets one table both create each field and store it in the matching panel
// member. A null toolTip means the field gets none.
struct AmountDesign {
    TextField* pnlEmployee::*field;
    const char* name;
    int row;
    int column;
    const char* toolTip;
};

// There are 45 entries: rows 0 to 6 hold six each and row 7 holds three. Each (row, column) pair
// appears once, so no two fields share a place or a tab stop.
const AmountDesign kAmounts[] = {
    {&pnlEmployee::FedWages, "FedWages", 0, 0, nullptr},
    {&pnlEmployee::FedTax, "FedTax", 0, 1, nullptr},
    {&pnlEmployee::SSWages, "SSWages", 0, 2, nullptr},
    {&pnlEmployee::SSTax, "SSTax", 0, 3, nullptr},
    {&pnlEmployee::McareWages, "McareWages", 0, 4, nullptr},
    {&pnlEmployee::McareTax, "McareTax", 0, 5, nullptr},
    {&pnlEmployee::SSTips, "SSTips", 1, 0, nullptr},
    {&pnlEmployee::AllocTips, "AllocTips", 1, 1, nullptr},
    {&pnlEmployee::DepCare, "DepCare", 1, 2, nullptr},
    {&pnlEmployee::NQPD, "NQPD", 1, 3, nullptr},
    {&pnlEmployee::k401, "k401", 1, 4, nullptr},
    {&pnlEmployee::b403, "b403", 1, 5, nullptr},
    {&pnlEmployee::k408, "k408", 2, 0, nullptr},
    {&pnlEmployee::b457, "b457", 2, 1, nullptr},
    {&pnlEmployee::c501, "c501", 2, 2, nullptr},
    {&pnlEmployee::TermLife, "TermLife", 2, 3, nullptr},
    {&pnlEmployee::Simple, "Simple", 2, 4, nullptr},
    {&pnlEmployee::Stock, "Stock", 2, 5, nullptr},
    {&pnlEmployee::NonTaxCombat, "NonTaxCombat", 3, 0, nullptr},
    {&pnlEmployee::Roth401k, "Roth401k", 3, 1, nullptr},
    {&pnlEmployee::Roth403b, "Roth403b", 3, 2, nullptr},
    {&pnlEmployee::a409, "a409", 3, 3, nullptr},
    {&pnlEmployee::HealthCoverage, "HealthCoverage", 3, 4, nullptr},
    {&pnlEmployee::HealthSavings, "HealthSavings", 3, 5, nullptr},
    {&pnlEmployee::MedSav, "MedSav", 4, 0, nullptr},
    {&pnlEmployee::Adoption, "Adoption", 4, 1, nullptr},
    {&pnlEmployee::Roth457, "Roth457", 4, 2, nullptr},
    {&pnlEmployee::QualEquity, "QualEquity", 4, 3, nullptr},
    {&pnlEmployee::AggDefer, "AggDefer", 4, 4, nullptr},
    {&pnlEmployee::SmallEmpHealth, "SmallEmpHealth", 4, 5, nullptr},
    {&pnlEmployee::McaidWaiver, "McaidWaiver", 5, 0, nullptr},
    {&pnlEmployee::UncolTips, "UncolTips", 5, 1, nullptr},
    {&pnlEmployee::Inc409A, "Inc409A", 5, 2, nullptr},
    {&pnlEmployee::Sec457, "Sec457", 5, 3, nullptr},
    {&pnlEmployee::UncolSSLifeIns, "UncolSSLifeIns", 5, 4, "Uncollected Tax on SS Term Life Ins"},
    {&pnlEmployee::UncolMcareLifeIns, "UncolMcareLifeIns", 5, 5,
     "Uncollected Tax on Mcare Term Life Ins"},
    {&pnlEmployee::RetireFund, "RetireFund", 6, 0, nullptr},
    {&pnlEmployee::PRTaxWages, "PRTaxWages", 6, 1, "Puerto Rico Tax Wages"},
    {&pnlEmployee::PRComm, "PRComm", 6, 2, "Puerto Rico Commissions"},
    {&pnlEmployee::PRAllow, "PRAllow", 6, 3, "Puerto Rico Allowances"},
    {&pnlEmployee::PRTips, "PRTips", 6, 4, "Puerto Rico Tips"},
    {&pnlEmployee::PRTtlWages, "PRTtlWages", 6, 5, "Puerto Rico Total Wages"},
    {&pnlEmployee::PRTax, "PRTax", 7, 0, "Puerto Rico Tax"},
    {&pnlEmployee::ISWages, "ISWages", 7, 1, nullptr},
    {&pnlEmployee::ISTax, "ISTax", 7, 2, nullptr},
};

// index is the slot in captions_ and the value First::index reports; designCaption fixes every
// caption's height at 20.
struct CaptionDesign {
    int index;
    const char* text;
    int left;
    int top;
    int width;
};

// The caption set by index; indices 30 to 37 belong to no caption. Only "Name" and "SSN" are bold.
const CaptionDesign kCaptions[] = {
    {0, "Name", 20, 10, 63},
    {1, "SSN", 306, 136, 100},
    {2, "Address", 20, 61, 100},
    {3, "City, State, Zip", 20, 136, 100},
    {4, "Wages, Tips", 20, 245, 100},
    {5, "Fed Tax", 132, 245, 100},
    {6, "SS Wages", 244, 245, 100},
    {7, "SS Tax", 356, 245, 100},
    {8, "Mcare Wages", 468, 245, 100},
    {9, "Mcare Tax", 580, 245, 100},
    {10, "SS Tips", 20, 296, 100},
    {11, "Alloc Tips", 132, 296, 100},
    {12, "Dep Care", 244, 296, 100},
    {13, "NonQual Plan", 356, 296, 100},
    {14, "Country", 352, 187, 49},
    {15, "Uncol Tax on Tips", 132, 500, 107},
    {16, "Income 409a", 248, 500, 104},
    {17, "Sec457", 356, 500, 104},
    {18, "Mcaid Waiver", 20, 500, 100},
    {19, "Uncol Tax SS Lf", 468, 500, 100},
    {20, "Uncol Tax Mcare", 580, 500, 100},
    {21, "PR Total Wages", 580, 551, 100},
    {22, "PR Tips", 468, 551, 100},
    {23, "PR Allowances", 356, 551, 100},
    {24, "PR Commissions", 244, 551, 100},
    {25, "PR Tax Wages", 132, 551, 100},
    {26, "Retire Fund", 20, 551, 100},
    {27, "PR Tax", 20, 602, 100},
    {28, "Island Wages", 132, 602, 100},
    {29, "Island Tax", 244, 602, 100},
    {38, "Foreign State", 20, 187, 100},
    {39, "Foreign Post Code", 216, 187, 119},
    {40, "401k", 468, 296, 100},
    {41, "403b", 580, 296, 100},
    {42, "408k", 20, 347, 100},
    {43, "457b", 132, 347, 100},
    {44, "501c", 244, 347, 100},
    {45, "Term Life", 356, 347, 100},
    {46, "Simple", 468, 347, 100},
    {47, "Stock", 580, 347, 100},
    {48, "Health Svngs", 580, 398, 100},
    {49, "Non-Tax Combat", 20, 398, 112},
    {50, "Roth 401k", 132, 398, 100},
    {51, "Roth 403b", 244, 398, 100},
    {52, "409a", 356, 398, 100},
    {53, "Med Savings", 20, 449, 100},
    {54, "Adoption", 132, 449, 100},
    {55, "Hlth Cvrg", 468, 398, 100},
    {56, "Smll Emp Health", 579, 449, 110},
    {57, "Roth 457", 244, 449, 100},
    {58, "Qual Equity", 356, 449, 100},
    {59, "Agg Dfrrls", 468, 449, 99},
};

bool isBoldCaption(int index)
{
    return index == 0 || index == 1;
}

// Shared by the panel's caption loop and the stand-alone First constructor, so both build the same
// label from the same table entry.
void designCaption(QLabel* label, const CaptionDesign& caption)
{
    designLabel(label, "First", QString::fromLatin1(caption.text),
                {caption.left, caption.top, caption.width, 20}, {isBoldCaption(caption.index)});
}

} // namespace

// Takes only the index and leaves the label bare; createCaptions designs it right after
// construction.
First::First(int index, QWidget* parent) : QLabel(parent), index_(index)
{
}

First::First(QWidget* parent) : QLabel(parent), index_(0)
{
    // kCaptions[0] is the entry with index 0, which matches the index_ of 0 set above.
    designCaption(this, kCaptions[0]);
}

pnlEmployee::pnlEmployee(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void pnlEmployee::Layout()
{
    applyPanelDesign(this, {709, 668});
}

void pnlEmployee::CreateControls()
{
    // Every control is made before the tab order below, because that list reads the member
    // pointers, which are still null until these calls run.
    createIdentityFields();
    createAmountFields();
    createCaptions();
    createButtons();

    std::vector<std::pair<int, QWidget*>> tabPlaces = {
        {0, FirstName}, {1, MI},          {2, LastName},         {3, Add1},     {4, Add2},
        {5, City},      {6, State},       {7, Zip},              {8, SSN},      {9, ForeignState},
        {10, ForeignPostCode},            {11, Country},         {12, RetirePlan},
        {13, Statutory},                  {14, ThirdParty},      {100, btnSave},
        {101, btnEmpAdd},                 {104, btnEmpDel},
    };
    // Each amount's tab place comes from its grid place: PRTax at row 7, column 0 gets 15 + 42 + 0
    // = 57.
    for (const AmountDesign& amount : kAmounts)
        tabPlaces.emplace_back(kAmountTabStart + 6 * amount.row + amount.column, this->*amount.field);
    setTabOrderByPlace(std::move(tabPlaces));
}

void pnlEmployee::createIdentityFields()
{
    FirstName = addTextField(this, "FirstName", {20, 34, 132, 22}, {15, "First"});
    MI = addTextField(this, "MI", {156, 34, 128, 22}, {15, "MI"});
    LastName = addTextField(this, "LastName", {288, 34, 172, 22}, {20, "Last"});
    Add1 = addTextField(this, "Add1", {20, 85, 440, 22}, {75});
    Add2 = addTextField(this, "Add2", {20, 109, 440, 22}, {75});
    // City is narrower and State wider than designed: Linux fonts are wider, and the hint
    // "State" must show whole; Zip and SSN keep their places.
    City = addTextField(this, "City", {20, 160, 176, 22}, {22, "City"});
    State = addTextField(this, "State", {200, 160, 40, 22}, {2, "State"});
    Zip = addTextField(this, "Zip", {244, 160, 54, 22}, {5, "Zip"});
    SSN = addTextField(this, "SSN", {306, 160, 98, 22}, {11, QString(), "###-##-####"});
    ForeignState = addTextField(this, "ForeignState", {20, 211, 188, 22}, {23});
    ForeignPostCode = addTextField(this, "ForeignPostCode", {216, 211, 128, 22}, {15});
    Country = addTextField(this, "Country", {352, 211, 28, 22}, {2});
    RetirePlan = addCheckBox(this, "RetirePlan", QStringLiteral("Retire Plan"), {468, 160, 119, 20});
    Statutory = addCheckBox(this, "Statutory", QStringLiteral("Statutory"), {468, 179, 100, 20});
    ThirdParty = addCheckBox(this, "ThirdParty", QStringLiteral("Third Party"), {468, 199, 119, 20});
    Id = addHiddenField(this, "Id", {397, 61, 63, 22}, QColor(248, 255, 0));
}

void pnlEmployee::createAmountFields()
{
    for (const AmountDesign& amount : kAmounts) {
        // For UncolSSLifeIns (row 5, column 4): x = 20 + 112·4 = 468 and y = 245 + 24 + 51·5 =
        // 524, with a size of 104 by 22.
        const QRect geometry(kGridLeft + kGridColumnPitch * amount.column,
                             kGridCaptionTop + 24 + kGridRowPitch * amount.row, 104, 22);
        // The design is made afresh for each field, so a tool tip set for one amount does not
        // carry over to the next.
        FieldDesign design{14, QString(), QStringLiteral("999999999.99"),
                           QStringLiteral("###,###.00")};
        if (amount.toolTip)
            design.toolTip = QString::fromLatin1(amount.toolTip);
        this->*amount.field = addTextField(this, amount.name, geometry, design);
    }
}

void pnlEmployee::createCaptions()
{
    for (const CaptionDesign& caption : kCaptions) {
        // The leading :: names the class, because inside pnlEmployee the member function First
        // hides it.
        auto* label = new ::First(caption.index, this);
        designCaption(label, caption);
        // Every index in kCaptions is below 60, so each fits the array; slots no caption uses keep
        // their null.
        captions_[static_cast<size_t>(caption.index)] = label;
    }
}

void pnlEmployee::createButtons()
{
    btnSave = addButton(this, "btnSave", QStringLiteral("Save"), {604, 20, 80, 20});
    btnEmpAdd = addButton(this, "btnEmpAdd", QStringLiteral("Add"), {604, 52, 80, 20});
    btnEmpDel = addButton(this, "btnEmpDel", QStringLiteral("Delete"), {604, 84, 80, 20});
    connect(btnSave, &QPushButton::clicked, this, guarded([this](bool) { btnSave_Pressed(); }));
    connect(btnEmpAdd, &QPushButton::clicked, this, guarded([this](bool) { btnEmpAdd_Pressed(); }));
    connect(btnEmpDel, &QPushButton::clicked, this, guarded([this](bool) { btnEmpDel_Pressed(); }));
}

::First* pnlEmployee::First(int index) const
{
    // Checked against the array size of 60, so a negative or larger index returns null without
    // touching the array.
    if (index < 0 || index >= static_cast<int>(captions_.size()))
        return nullptr;
    return captions_[static_cast<size_t>(index)];
}

void pnlEmployee::loadRow(qint64 rowId)
{
    // Fills the panel's fields from the EmployeeRow query for rowId, using the application's
    // company database.
    utlData::loadDTC(App().gDB.get(), queries::EmployeeRow, rowId, *this);
    // After a load the panel edits an existing row, whatever letter was set before.
    fEditType = QStringLiteral("u");
    // Add is enabled unconditionally, whatever state it was in before the load.
    btnEmpAdd->setEnabled(true);
}

void pnlEmployee::btnEmpAdd_Pressed()
{
    // The shared command receives the whole panel, its edit letter, the Add button and FirstName.
    recordCommands::startNew(*this, fEditType, *btnEmpAdd, *FirstName);
}

void pnlEmployee::btnEmpDel_Pressed()
{
    // Delete passes only the edit letter and the Save and Add buttons; the panel itself is not
    // passed.
    recordCommands::confirmAndDelete(fEditType, *btnSave, *btnEmpAdd);
}

void pnlEmployee::btnSave_Pressed()
{
    // Save receives the table name, the Id field, list_ (null until setList is called) and the
    // EmployeeList query, along with the panel and its edit letter.
    recordCommands::save(*this, kTable, fEditType, *Id, *btnEmpAdd, list_, queries::EmployeeList);
}
