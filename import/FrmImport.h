#pragma once

#include "platform/Controls.h"
#include "shell/GlobalWindow.h"

#include <QDialog>
#include <QTableWidget>

// The import window: loads employees or payees from a delimited text file, its columns matched
// to the table's columns in the grid dvMatch.
class frmImport : public GlobalWindow<frmImport, QDialog> {
    Q_OBJECT
public:
    frmImport();

    QTableWidget* dvMatch = nullptr;
    PushButton* btnClose = nullptr;

    // The grid's own handling of the Edit menu's items EditCopy, EditCut, EditPaste and
    // EditSelectAll; false for any other item, which the grid leaves alone.
    bool handleMenuItem(const QString& name);

    void Event_Opening() override;
    void btnClose_Pressed();

private:
    void Layout();
    void CreateControls();
};
