#pragma once

#include "database/RecCount.h"
#include "platform/Controls.h"
#include "shell/GlobalWindow.h"

#include <QDialog>

// The filing window: builds the W-2 or 1099 submission file. The record builder reports the
// row count of its latest query to it while it exists.
class frmFile : public GlobalWindow<frmFile, QDialog>, public utlData::RecCountSink {
    Q_OBJECT
public:
    frmFile();
    ~frmFile() override;

    // The row count of the record builder's latest query.
    qint64 recCount = 0;
    void setRecCount(qint64 count) override { recCount = count; }

    PushButton* btnClose = nullptr;

    void Event_Opening() override;
    void btnClose_Pressed();

private:
    void Layout();
    void CreateControls();
};
