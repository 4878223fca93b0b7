#include "panels/PnlParam1099.h"

#include "database/Messages.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"
#include "platform/PanelDesign.h"

using namespace panelDesign;

namespace {

// Seven rows of a caption at the left and a field 288 wide at the right, then the check boxes
// in one column below them, "Test File Indicator" beside "Federal / State".
const int kFirstRowTop = 12;
const int kRowPitch = 32;
const int kCaptionLeft = 10;
const int kCaptionWidth = 170;
const int kFieldLeft = 187;
const int kFieldWidth = 288;
const int kBoxesTop = kFirstRowTop + 7 * kRowPitch + 6;
const int kBoxPitch = 24;

QRect fieldRow(int row)
{
    return {kFieldLeft, kFirstRowTop + kRowPitch * row, kFieldWidth, 22};
}

QRect captionRow(int row)
{
    return {kCaptionLeft, kFirstRowTop + kRowPitch * row, kCaptionWidth, 22};
}

QRect boxRow(int row, int column = 0)
{
    return {kCaptionLeft + 230 * column, kBoxesTop + kBoxPitch * row, 225, 20};
}

} // namespace

pnlParam1099::pnlParam1099(QWidget* parent) : Panel(parent)
{
    Layout();
    CreateControls();
    // The main window relies on the panel having opened before its own opening sequence runs.
    Event_Opening();
    setAccessibleDescriptions(this);
}

void pnlParam1099::Layout()
{
    applyPanelDesign(this, {485, 367});
}

void pnlParam1099::CreateControls()
{
    PayYr = addTextField(this, "PayYr", fieldRow(1), {4});
    p_PriorYr = addCheckBox(this, "p_PriorYr", QStringLiteral("Prior Year Indicator"), boxRow(2));
    QFont bold = p_PriorYr->font();
    bold.setBold(true);
    p_PriorYr->setFont(bold);
    TransTIN = addTextField(this, "TransTIN", fieldRow(2), {10});
    TransCtrlCd = addTextField(this, "TransCtrlCd", fieldRow(3), {5});
    ContactName = addTextField(this, "ContactName", fieldRow(4), {40});
    ContactPhone = addTextField(this, "ContactPhone", fieldRow(5), {15});
    ContactEmail = addTextField(this, "ContactEmail", fieldRow(6), {50});
    s_FedState = addCheckBox(this, "s_FedState", QStringLiteral("Federal / State"), boxRow(0));
    s_FedState->setFont(bold);
    s_LastFilingInd = addCheckBox(this, "s_LastFilingInd", QStringLiteral("Last Filing Indicator"),
                                  boxRow(1));
    n_ReturnType = addPopupMenu(this, "n_ReturnType", fieldRow(0), returnTypeRows());
    s_ForeignInd = addCheckBox(this, "s_ForeignInd", QStringLiteral("Foreign Indicator"), boxRow(3));
    s_TransAgentInd = addCheckBox(this, "s_TransAgentInd",
                                  QStringLiteral("Transmitter Agent Indicator"), boxRow(4));
    const LabelDesign required{true};
    Label1 = addLabel(this, "Label1", QStringLiteral("Pay Year"), captionRow(1), required);
    Label2 = addLabel(this, "Label2", QStringLiteral("Transmitter TIN"), captionRow(2), required);
    Label3 = addLabel(this, "Label3", QStringLiteral("Transmitter Control Code"), captionRow(3),
                      required);
    Label4 = addLabel(this, "Label4", QStringLiteral("Contact Name"), captionRow(4), required);
    Label5 = addLabel(this, "Label5", QStringLiteral("Contact Phone"), captionRow(5), required);
    Label6 = addLabel(this, "Label6", QStringLiteral("Contact Email"), captionRow(6), required);
    Label7 = addLabel(this, "Label7", QStringLiteral("Return Type"), captionRow(0), required);
    ReturnType = addHiddenField(this, "ReturnType", {kFieldLeft - 60, fieldRow(1).top(), 50, 22});
    t_TestInd = addCheckBox(this, "t_TestInd", QStringLiteral("Test File Indicator"), boxRow(0, 1));
    t_TestInd->setFont(bold);
    Id = addHiddenField(this, "Id", {kFieldLeft - 60, fieldRow(2).top(), 50, 22});

    // Attached after the design choice of "1099-DIV", which therefore runs no handler.
    connect(n_ReturnType, &QComboBox::currentIndexChanged, this,
            guarded([this](int) { n_ReturnType_SelectionChanged(); }));
    connect(s_FedState, &QCheckBox::toggled, this,
            guarded([this](bool) { s_FedState_ValueChanged(); }));
    // Only the person's change, however it is made (a click, the space bar, an accessibility
    // client): loading, blanking or switching files changes the box for the program and so never
    // reaches the payees.
    connect(s_FedState, &CheckBox::changedByPerson, this,
            guarded([this](bool ticked) { s_FedState_ChangedByPerson(ticked); }));

    setTabOrderByPlace({{1, n_ReturnType}, {2, PayYr}, {3, TransTIN}, {4, TransCtrlCd},
                        {5, ContactName}, {6, ContactPhone}, {7, ContactEmail}, {8, s_FedState},
                        {9, s_LastFilingInd}, {10, p_PriorYr}, {11, s_ForeignInd},
                        {12, s_TransAgentInd}, {13, t_TestInd}});
}

void pnlParam1099::Event_Opening()
{
    n_ReturnType->selectNone();
}

void pnlParam1099::n_ReturnType_SelectionChanged()
{
    Ledgerwick& app = App();
    if (app.param1099Loading)
        return;
    const QString chosen = n_ReturnType->selectedText();
    app.g1099Type = chosen;
    if (returnTypeChosen)
        returnTypeChosen(chosen);
    const QString code = returnTypeCodeOf(chosen);
    if (!code.isEmpty())
        ReturnType->setValue(code);
}

void pnlParam1099::s_FedState_ValueChanged()
{
    if (fedStateChanged)
        fedStateChanged(s_FedState->isChecked());
}

void pnlParam1099::s_FedState_ChangedByPerson(bool ticked)
{
    if (ticked)
        return;
    // Whatever stops the clearing puts the tick back, so that the box keeps telling the truth
    // about the payees' codes.
    auto keepTicked = [this] { s_FedState->setValue(true); };
    if (!LongWork::mayChangeCompanyFile()) {
        keepTicked();
        return;
    }
    if (!dialogs().confirm(msg::ClearFedStateQuestion, msg::ClearFedStateExplanation,
                           msg::ClearButton, msg::CancelButton)) {
        keepTicked();
        return;
    }
    Database* db = App().gDB.get();
    if (!utlData::IsDbOpen(db)) {
        keepTicked();
        return;
    }
    try {
        utlData::clearFedStateCodes(*db);
    } catch (const DbError& error) {
        dialogs().showMessage(msg::ListError + error.message());
        keepTicked();
        return;
    }
    // The payee on show loses its code too, so that its next "Save" does not store it again.
    if (payeeStateCodesCleared)
        payeeStateCodesCleared();
}
