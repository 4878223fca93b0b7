#pragma once

#include "platform/Controls.h"

#include <array>

// One caption of the employee panel's caption set: every member bears the control name "First"
// and is told apart by its index.
class First : public QLabel {
    Q_OBJECT
public:
    // The panel makes each of its captions with its index.
    First(int index, QWidget* parent);
    // A further member that copies member 0, the bold caption "Name".
    explicit First(QWidget* parent = nullptr);

    int index() const { return index_; }

private:
    int index_ = 0;
};

// The employee wage panel: one row of table Employee, the employee's name, address, SSN, three
// W-2 indicators and 45 W-2 amounts, with its own "Save", "Add" and "Delete".
class pnlEmployee : public Panel {
    Q_OBJECT
public:
    explicit pnlEmployee(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {709, 668}; }

    // The edit letter the next "Save" hands to the binder: "u" update the row whose id Id holds,
    // "i" insert a new row, "d" delete the row whose id Id holds.
    QString fEditType = QStringLiteral("u");

    TextField* FirstName = nullptr;
    TextField* MI = nullptr;
    TextField* LastName = nullptr;
    TextField* Add1 = nullptr;
    TextField* Add2 = nullptr;
    TextField* City = nullptr;
    TextField* State = nullptr;
    TextField* Zip = nullptr;
    TextField* SSN = nullptr;
    TextField* ForeignState = nullptr;
    TextField* ForeignPostCode = nullptr;
    TextField* Country = nullptr;
    CheckBox* RetirePlan = nullptr;
    CheckBox* Statutory = nullptr;
    CheckBox* ThirdParty = nullptr;
    TextField* Id = nullptr;

    TextField* FedWages = nullptr;
    TextField* FedTax = nullptr;
    TextField* SSWages = nullptr;
    TextField* SSTax = nullptr;
    TextField* McareWages = nullptr;
    TextField* McareTax = nullptr;
    TextField* SSTips = nullptr;
    TextField* AllocTips = nullptr;
    TextField* DepCare = nullptr;
    TextField* NQPD = nullptr;
    TextField* k401 = nullptr;
    TextField* b403 = nullptr;
    TextField* k408 = nullptr;
    TextField* b457 = nullptr;
    TextField* c501 = nullptr;
    TextField* TermLife = nullptr;
    TextField* Simple = nullptr;
    TextField* Stock = nullptr;
    TextField* NonTaxCombat = nullptr;
    TextField* Roth401k = nullptr;
    TextField* Roth403b = nullptr;
    TextField* a409 = nullptr;
    TextField* HealthCoverage = nullptr;
    TextField* HealthSavings = nullptr;
    TextField* MedSav = nullptr;
    TextField* Adoption = nullptr;
    TextField* Roth457 = nullptr;
    TextField* QualEquity = nullptr;
    TextField* AggDefer = nullptr;
    TextField* SmallEmpHealth = nullptr;
    TextField* McaidWaiver = nullptr;
    TextField* UncolTips = nullptr;
    TextField* Inc409A = nullptr;
    TextField* Sec457 = nullptr;
    TextField* UncolSSLifeIns = nullptr;
    TextField* UncolMcareLifeIns = nullptr;
    TextField* RetireFund = nullptr;
    TextField* PRTaxWages = nullptr;
    TextField* PRComm = nullptr;
    TextField* PRAllow = nullptr;
    TextField* PRTips = nullptr;
    TextField* PRTtlWages = nullptr;
    TextField* PRTax = nullptr;
    TextField* ISWages = nullptr;
    TextField* ISTax = nullptr;

    PushButton* btnSave = nullptr;
    PushButton* btnEmpAdd = nullptr;
    PushButton* btnEmpDel = nullptr;

    // The caption of that index; null for an index no caption has (30 to 37, or above 59).
    ::First* First(int index) const;

    // The list of employees beside the panel, which "Save" refills; the main window hands it
    // over. Shown on its own (as under a test) the panel has none.
    void setList(ListBox* list) { list_ = list; }

    // Loads the employee with that row id for editing: the next "Save" updates it.
    void loadRow(qint64 rowId);

    void btnEmpAdd_Pressed();
    void btnEmpDel_Pressed();
    void btnSave_Pressed();

private:
    void Layout();
    void CreateControls();
    void createIdentityFields();
    void createAmountFields();
    void createCaptions();
    void createButtons();

    std::array<::First*, 60> captions_{};
    ListBox* list_ = nullptr;
};
