/*
 * Builds the W-2 submitter parameter panel as thirteen rows, each a caption and a field at one
 * shared top. Row n sits at y = 12 + 34·n, so the last row, 12, starts at 420 and ends at 442
 * inside the 458-high panel. The first twelve captions go into the Label1 array by index, and each
 * also carries that index as a Qt property; the thirteenth is Label2. The constructor sizes the
 * panel, creates the controls and tab order, then sets the accessibility descriptions.
 */
#include "panels/PnlParamW2.h"

#include "platform/PanelDesign.h"

using namespace panelDesign;

namespace {

// Thirteen rows, each a caption at the left and a field 310 wide at the right.
const int kFirstRowTop = 12;
const int kRowPitch = 34;
const int kCaptionLeft = 10;
const int kCaptionWidth = 176;
const int kFieldLeft = 186;
const int kFieldWidth = 310;

// A field and its caption share the same top: for row 6 it is 12 + 34·6 = 216.
QRect fieldRow(int row)
{
    return {kFieldLeft, kFirstRowTop + kRowPitch * row, kFieldWidth, 22};
}

QRect captionRow(int row)
{
    return {kCaptionLeft, kFirstRowTop + kRowPitch * row, kCaptionWidth, 22};
}

} // namespace

pnlParamW2::pnlParamW2(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void pnlParamW2::Layout()
{
    applyPanelDesign(this, {499, 458});
}

void pnlParamW2::CreateControls()
{
    // A bold caption marks what the filing window requires before a W-2 build.
    auto caption = [this](int index, const char* text, int row, bool bold) {
        // Index and row differ for two captions: Other EIN is index 10 but sits on row 11, and
        // Preparer Code is index 11 on row 10.
        Label1[static_cast<size_t>(index)] =
            addLabel(this, "Label1", QString::fromLatin1(text), captionRow(row), {bold});
        // All twelve share the name Label1, so this "index" property is what tells them apart
        // outside the array.
        Label1[static_cast<size_t>(index)]->setProperty("index", index);
    };

    SubContactName = addTextField(this, "SubContactName", fieldRow(0), {27});
    SubContactPhone = addTextField(this, "SubContactPhone", fieldRow(1), {15});
    SubContactEmail = addTextField(this, "SubContactEmail", fieldRow(2), {40});
    EmpContactName = addTextField(this, "EmpContactName", fieldRow(3), {27});
    EmpContactPhone = addTextField(this, "EmpContactPhone", fieldRow(4), {15});
    EmpContactEmail = addTextField(this, "EmpContactEmail", fieldRow(5), {40});
    caption(0, "Submitter Contact Name", 0, true);
    caption(1, "Submitter Contact Phone", 1, true);
    caption(2, "Submitter Contact Email", 2, true);
    caption(3, "Employer Contact Name", 3, true);
    caption(4, "Employer Contact Phone", 4, true);
    caption(5, "Employer Contact Email", 5, false);
    TerminatingBusiness = addPopupMenu(this, "TerminatingBusiness", fieldRow(6));
    EmploymentCode = addPopupMenu(this, "EmploymentCode", fieldRow(7));
    TaxJurisdictionCode = addPopupMenu(this, "TaxJurisdictionCode", fieldRow(8));
    caption(6, "Terminating Business", 6, false);
    caption(7, "Employment Code", 7, true);
    caption(8, "Tax Jurisdiction Code", 8, true);
    KindEmployer = addPopupMenu(this, "KindEmployer", fieldRow(9));
    caption(9, "Kind of Employer", 9, true);
    // Id sits at x = 10 + 176 − 60 = 126, inside the caption column of row 11.
    Id = addHiddenField(this, "Id", {kCaptionLeft + kCaptionWidth - 60, fieldRow(11).top(), 50, 22});
    OtherEIN = addTextField(this, "OtherEIN", fieldRow(11), {9});
    // An EIN is often copied with its hyphen; the field keeps the nine digits.
    OtherEIN->setDroppedCharacters(QStringLiteral("-"));
    caption(10, "Other EIN", 11, false);
    PreparerCode = addPopupMenu(this, "PreparerCode", fieldRow(10));
    caption(11, "Preparer Code", 10, false);
    // TaxYear is made with the default field design, unlike the other text fields, which each get
    // an explicit first value.
    TaxYear = addTextField(this, "TaxYear", fieldRow(12));
    Label2 = addLabel(this, "Label2", QStringLiteral("Tax Year"), captionRow(12), {true});

    // Places follow the rows from top to bottom, so PreparerCode on row 10 comes before OtherEIN
    // on row 11 even though it is made later. Id and the captions get no place.
    setTabOrderByPlace({{1, SubContactName}, {2, SubContactPhone}, {3, SubContactEmail},
                        {4, EmpContactName}, {5, EmpContactPhone}, {6, EmpContactEmail},
                        {7, TerminatingBusiness}, {8, EmploymentCode}, {9, TaxJurisdictionCode},
                        {10, KindEmployer}, {11, PreparerCode}, {12, OtherEIN}, {13, TaxYear}});
}
