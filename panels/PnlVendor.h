#pragma once

#include "platform/Controls.h"

class pnlParam1099;

// The payee panel: one row of table Vendor, one payee's 1099 data. Its amount boxes are laid out
// for the 1099 return type chosen on the 1099 parameter panel, and its TIN-type and state
// choices are shown by name and kept as filing codes in hidden fields.
class pnlVendor : public Panel {
    Q_OBJECT
public:
    explicit pnlVendor(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {704, 646}; }

    // The edit letter of the next save: "u" update, "i" insert, "d" delete.
    QString fEditType = QStringLiteral("u");

    TextField* BoxB = nullptr;
    TextField* Name2 = nullptr;
    TextField* Box7 = nullptr;
    TextField* AccountNo = nullptr;
    TextField* Box5 = nullptr;
    TextField* Box4 = nullptr;
    TextField* Zip = nullptr;
    TextField* Box3 = nullptr;
    TextField* Box6 = nullptr;
    TextField* Box9 = nullptr;
    TextField* BoxA = nullptr;
    TextField* BoxG = nullptr;
    TextField* BoxF = nullptr;
    TextField* BoxE = nullptr;
    TextField* BoxC = nullptr;
    TextField* ForeignCountry = nullptr;
    TextField* CUSIP = nullptr;
    TextField* BoxH = nullptr;
    TextField* BoxJ = nullptr;
    TextField* StateIncomeTax = nullptr;
    TextField* LocalIncomeTax = nullptr;
    TextField* Addr = nullptr;
    TextField* TIN = nullptr;
    TextField* Name1 = nullptr;
    TextField* State = nullptr;
    TextField* Box1 = nullptr;
    TextField* City = nullptr;
    TextField* Box2 = nullptr;
    TextField* Box8 = nullptr;
    TextField* BoxD = nullptr;

    CheckBox* s_TIN2 = nullptr;
    CheckBox* s_DirectSales = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    Label* lblB1 = nullptr;
    Label* lblB2 = nullptr;
    Label* lblB3 = nullptr;
    Label* lblB4 = nullptr;
    Label* lblB5 = nullptr;
    Label* lblB6 = nullptr;
    Label* lblB7 = nullptr;
    Label* lblB8 = nullptr;
    Label* lblB9 = nullptr;
    Label* lblBA = nullptr;
    Label* lblBB = nullptr;
    Label* lblBC = nullptr;
    Label* lblBD = nullptr;
    Label* lblBE = nullptr;
    Label* lblBF = nullptr;
    Label* lblBG = nullptr;
    Label* lblBH = nullptr;
    Label* lblBJ = nullptr;
    Label* lblForCou = nullptr;
    Label* lblCUSIP = nullptr;
    Label* lblStateTax = nullptr;
    Label* lblLocalTax = nullptr;
    Label* lblFedState = nullptr;
    PopupMenu* CorReturnInd = nullptr;

    PopupMenu* i_TINType = nullptr;
    Label* Label6 = nullptr;
    Label* Label5 = nullptr;
    CheckBox* s_FATCA = nullptr;
    PopupMenu* i_FedStCd = nullptr;
    Label* Label33 = nullptr;
    PushButton* btnSave = nullptr;
    TextField* TINType = nullptr;
    TextField* CombineFedStateCd = nullptr;
    CheckBox* s_ForeignInd = nullptr;
    PushButton* btnAdd = nullptr;
    PushButton* btnDelete = nullptr;
    TextField* Id = nullptr;

    // Lays the panel out for a return type's row text ("1099-DIV", "1099-INT", "1099-MISC",
    // "1099-NEC"; any other text gives the generic captions "Box 1" to "Box J" with nothing
    // hidden). Unless a payee row is being loaded, the payee's amounts and type-dependent
    // entries are blanked first.
    void SetPanel(const QString& returnType);
    // Lays the panel out for a return type just chosen on the 1099 parameter panel: captions and
    // which boxes show. Every value the panel holds, typed or stored, stays, in hidden boxes too;
    // a typed change is still a change that a build names until it is saved.
    void showReturnType(const QString& returnType);
    // Selects the TIN-type and state choices from the codes just loaded into TINType and
    // CombineFedStateCd.
    void SetLoadPops();

    // The list of payees beside the panel, which "Save" refills; the main window hands it over.
    // Shown on its own (as under a test) the panel has none.
    void setList(ListBox* list) { list_ = list; }
    // The 1099 parameter panel beside this one, for whose return type "Add" lays the panel out;
    // the main window hands it over. Without one "Add" gives the generic layout.
    void setParameterPanel(const pnlParam1099* parameters) { parameters_ = parameters; }

    // The Fed/State choice, which the 1099 parameters' "Federal / State" box governs: offered
    // only while the box is ticked, and blanked with its code when every payee's code is cleared.
    void setStateChoiceEnabled(bool enabled);
    void clearStateChoice();

    // Loads the payee with that row id for editing: the next "Save" updates it.
    void loadRow(qint64 rowId);

    void btnSave_Pressed();
    void btnAdd_Pressed();
    void btnDelete_Pressed();
    void i_TINType_SelectionChanged();
    void i_FedStCd_SelectionChanged();

private:
    void Layout();
    void CreateControls();
    void Event_Opening();
    // The payee's amounts and the entries that depend on the return type; its name, address,
    // TIN, account number and indicators stay.
    void blankTypeDependentEntries();
    void layOutFor(const QString& returnType);

    ListBox* list_ = nullptr;
    const pnlParam1099* parameters_ = nullptr;
};
