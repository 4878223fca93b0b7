/*
 * Builds the employer entry panel. The constructor sizes it to 425 by 325 and places ten text
 * fields, seven captions, a hidden Id field and a heading at fixed points. It then sets the tab
 * order and the accessibility descriptions.
 */
#include "panels/PnlCompany.h"

#include "platform/PanelDesign.h"

using namespace panelDesign;

pnlCompany::pnlCompany(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void pnlCompany::Layout()
{
    applyPanelDesign(this, {425, 325});
}

void pnlCompany::CreateControls()
{
    CompanyName = addTextField(this, "CompanyName", {10, 62, 405, 22}, {75});
    Add1 = addTextField(this, "Add1", {10, 113, 405, 22}, {75});
    Add2 = addTextField(this, "Add2", {10, 139, 405, 22}, {75});
    City = addTextField(this, "City", {10, 191, 207, 22}, {30, "City"});
    // State and Zip are wider and further right than designed, and so are the captions "Company
    // Name" and "City, State, Zip": Linux fonts are wider, and the texts must show whole.
    State = addTextField(this, "State", {221, 191, 40, 22}, {2, "State"});
    Zip = addTextField(this, "Zip", {265, 191, 70, 22}, {5, "Zip"});
    Phone = addTextField(this, "Phone", {10, 242, 140, 22}, {15});
    FederalId = addTextField(this, "FederalId", {162, 242, 124, 22}, {10});
    StateTaxId = addTextField(this, "StateTaxId", {10, 293, 140, 22}, {20});
    SSN = addTextField(this, "SSN", {162, 293, 124, 22}, {13, QString(), "###-##-####"});

    // Only the first three captions (Company Name, Address and City, State, Zip) are bold; the
    // four lower ones use the default design.
    const LabelDesign bold{true};
    Label1 = addLabel(this, "Label1", "Company Name", {10, 38, 110, 20}, bold);
    Label2 = addLabel(this, "Label2", "Address", {10, 89, 100, 20}, bold);
    Label3 = addLabel(this, "Label3", "City, State, Zip", {10, 167, 115, 20}, bold);
    Label4 = addLabel(this, "Label4", "Phone", {10, 218, 100, 20});
    Label5 = addLabel(this, "Label5", "Federal ID", {162, 218, 100, 20});
    Label6 = addLabel(this, "Label6", "State ID", {10, 269, 100, 20});
    Label7 = addLabel(this, "Label7", "SSN", {162, 269, 100, 20});

    // Id is hidden and, like every caption, gets no place in the tab order below.
    Id = addHiddenField(this, "Id", {359, 89, 56, 22});

    Label8 = addLabel(this, "Label8", "Employer", {10, 10, 100, 20}, {true, true});

    // Places run row by row and left to right, from CompanyName at 0 to SSN at 9.
    setTabOrderByPlace({{0, CompanyName}, {1, Add1}, {2, Add2}, {3, City}, {4, State}, {5, Zip},
                        {6, Phone}, {7, FederalId}, {8, StateTaxId}, {9, SSN}});
}
