#pragma once

#include "platform/Controls.h"

#include <array>

// The W-2 submitter parameters: a single-row panel of table Params. Its five pop-up menus have
// no rows of their own; the main window adds them once at start.
class pnlParamW2 : public Panel {
    Q_OBJECT
public:
    explicit pnlParamW2(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {499, 458}; }

    TextField* SubContactName = nullptr;
    TextField* SubContactPhone = nullptr;
    TextField* SubContactEmail = nullptr;
    TextField* EmpContactName = nullptr;
    TextField* EmpContactPhone = nullptr;
    TextField* EmpContactEmail = nullptr;
    PopupMenu* TerminatingBusiness = nullptr;
    PopupMenu* EmploymentCode = nullptr;
    PopupMenu* TaxJurisdictionCode = nullptr;
    PopupMenu* KindEmployer = nullptr;
    TextField* Id = nullptr;
    TextField* OtherEIN = nullptr;
    PopupMenu* PreparerCode = nullptr;
    TextField* TaxYear = nullptr;
    // The captions of the first twelve rows, one set under the name "Label1", by index.
    std::array<Label*, 12> Label1{};
    Label* Label2 = nullptr;

private:
    void Layout();
    void CreateControls();
};
