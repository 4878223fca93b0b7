#include "shell/RestoreReturnType.h"

#include "database/Queries.h"
#include "database/ReturnTypeCodes.h"
#include "database/UtlData.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlVendor.h"
#include "platform/Controls.h"
#include "shell/FrmMain.h"
#include "shell/Ledgerwick.h"
#include "shell/RaisedFlag.h"

void restoreReturnType(frmMain& window, Database* db)
{
    Ledgerwick& app = App();
    // The return-type handler stays idle while the stored choice is put back, so it neither
    // takes the code for a new choice nor lays the payee panel out twice.
    const RaisedFlag loading(app.param1099Loading);

    utlData::loadDTC(db, queries::Params1099Panel, 0, *window.pnlParam10991);
    const QString code = window.pnlParam10991->ReturnType->value();
    if (code.isEmpty()) {
        window.pnlVendor1->setEnabled(false);
        window.lstVendor->setEnabled(false);
        return;
    }
    window.pnlVendor1->setEnabled(true);
    window.lstVendor->setEnabled(true);
    app.g1099Type = code;
    const QString row = returnTypeRowOf(code);
    if (!row.isEmpty())
        window.pnlParam10991->n_ReturnType->selectText(row);
    window.pnlVendor1->SetPanel(window.pnlParam10991->n_ReturnType->selectedText());
}
