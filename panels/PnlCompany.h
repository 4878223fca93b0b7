#pragma once

#include "platform/Controls.h"

// The employer for whom the returns are filed. A single-row panel of table Company; it carries
// no logic: the main window loads, stores and blanks it through the panel binder.
class pnlCompany : public Panel {
    Q_OBJECT
public:
    explicit pnlCompany(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {425, 325}; }

    TextField* CompanyName = nullptr;
    TextField* Add1 = nullptr;
    TextField* Add2 = nullptr;
    TextField* City = nullptr;
    TextField* State = nullptr;
    TextField* Zip = nullptr;
    TextField* Phone = nullptr;
    TextField* FederalId = nullptr;
    TextField* StateTaxId = nullptr;
    TextField* SSN = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    TextField* Id = nullptr;
    Label* Label8 = nullptr;

private:
    void Layout();
    void CreateControls();
};
