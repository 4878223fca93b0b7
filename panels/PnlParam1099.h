#pragma once

#include "platform/Controls.h"

#include <functional>

// The 1099 transmitter parameters: a single-row panel of table Params1099. Its return-type
// choice lays out the payee panel, and its "Federal / State" box governs the payees' combined
// federal/state codes.
class pnlParam1099 : public Panel {
    Q_OBJECT
public:
    explicit pnlParam1099(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {485, 367}; }

    TextField* PayYr = nullptr;
    CheckBox* p_PriorYr = nullptr;
    TextField* TransTIN = nullptr;
    TextField* TransCtrlCd = nullptr;
    TextField* ContactName = nullptr;
    TextField* ContactPhone = nullptr;
    TextField* ContactEmail = nullptr;
    CheckBox* s_FedState = nullptr;
    CheckBox* s_LastFilingInd = nullptr;
    PopupMenu* n_ReturnType = nullptr;
    CheckBox* s_ForeignInd = nullptr;
    CheckBox* s_TransAgentInd = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    TextField* ReturnType = nullptr;
    CheckBox* t_TestInd = nullptr;
    TextField* Id = nullptr;

    // What follows these parameters on the payee side of the main window, which sets them; while
    // one is unset (the panel shown on its own) nothing follows.
    // A return type was chosen: its row text, empty when none is.
    std::function<void(const QString& returnType)> returnTypeChosen;
    // "Federal / State" was ticked or unticked, by the user or by a load.
    std::function<void(bool ticked)> fedStateChanged;
    // Every payee's Fed/State code was cleared in the company file.
    std::function<void()> payeeStateCodesCleared;

    void n_ReturnType_SelectionChanged();
    // Every change of the box, by the user or by a load: the payee panel's state choice follows.
    void s_FedState_ValueChanged();
    // The person's change, by a click, a key or an accessibility client: unticking asks, then
    // clears the state code of every payee; while a build or an import runs it is refused.
    void s_FedState_ChangedByPerson(bool ticked);

private:
    void Layout();
    void CreateControls();
    void Event_Opening();
};
