#include "panels/PnlPreparer.h"

#include "platform/PanelDesign.h"

using namespace panelDesign;

pnlPreparer::pnlPreparer(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void pnlPreparer::Layout()
{
    applyPanelDesign(this, {425, 323});
}

void pnlPreparer::CreateControls()
{
    Preparer = addTextField(this, "Preparer", {10, 62, 405, 22}, {75});
    Add1 = addTextField(this, "Add1", {10, 113, 405, 22}, {75});
    Add2 = addTextField(this, "Add2", {10, 139, 405, 22}, {75});
    City = addTextField(this, "City", {10, 191, 207, 22}, {30, "City"});
    // State and Zip are wider and further right than designed, and so are the captions "Preparer
    // Name" and "SSA BSO User ID": Linux fonts are wider, and the texts must show whole.
    State = addTextField(this, "State", {220, 191, 40, 22}, {2, "State"});
    Zip = addTextField(this, "Zip", {264, 191, 70, 22}, {5, "Zip"});
    Email = addTextField(this, "Email", {10, 242, 405, 22}, {40});
    Phone = addTextField(this, "Phone", {10, 293, 139, 22}, {15});
    EIN = addTextField(this, "EIN", {161, 293, 102, 22}, {10});
    PIN = addTextField(this, "PIN", {275, 293, 102, 22}, {8});

    const LabelDesign bold{true};
    Label1 = addLabel(this, "Label1", "Preparer Name", {10, 38, 110, 20}, bold);
    Label2 = addLabel(this, "Label2", "Address", {10, 89, 100, 20}, bold);
    Label4 = addLabel(this, "Label4", "City, State, Zip", {10, 167, 115, 20}, bold);
    Label5 = addLabel(this, "Label5", "Phone", {10, 269, 100, 20}, bold);
    Label6 = addLabel(this, "Label6", "EIN", {161, 269, 100, 20}, bold);
    Label7 = addLabel(this, "Label7", "SSA BSO User ID", {275, 269, 120, 20}, bold);
    Label8 = addLabel(this, "Label8", "Email", {10, 218, 100, 20});

    Id = addHiddenField(this, "Id", {376, 87, 39, 22});

    Label9 = addLabel(this, "Label9", "Preparer", {10, 10, 100, 20}, {true, true});
    // The legend's right edge is flush with the right edge of the wide fields. It reaches 40
    // further to the left than designed: Linux fonts are wider, and the text must show whole.
    Label10 = addLabel(this, "Label10", "Bold = REQUIRED!", {254, 10, 161, 20},
                       {true, false, Qt::AlignRight, QColor(4, 51, 255)});

    setTabOrderByPlace({{0, Preparer}, {1, Add1}, {2, Add2}, {3, City}, {4, State}, {5, Zip},
                        {6, Email}, {7, Phone}, {8, EIN}, {9, PIN}});
}
