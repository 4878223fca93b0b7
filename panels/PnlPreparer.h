#pragma once

#include "platform/Controls.h"

// The preparer: the person or firm that prepares the returns and sends in the submission files.
// A single-row panel of table Preparer; it carries no logic: the main window loads, stores and
// blanks it through the panel binder.
class pnlPreparer : public Panel {
    Q_OBJECT
public:
    explicit pnlPreparer(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {425, 323}; }

    TextField* Preparer = nullptr;
    TextField* Add1 = nullptr;
    TextField* Add2 = nullptr;
    TextField* City = nullptr;
    TextField* State = nullptr;
    TextField* Zip = nullptr;
    TextField* Email = nullptr;
    TextField* Phone = nullptr;
    TextField* EIN = nullptr;
    TextField* PIN = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    TextField* Id = nullptr;
    Label* Label9 = nullptr;
    Label* Label10 = nullptr;

private:
    void Layout();
    void CreateControls();
};
