#include "database/CompanyScreen.h"

#include "database/Queries.h"
#include "database/UtlData.h"

namespace {

// Blanked first: a load leaves a pop-up menu as it was where the file stores no text, and the
// panel must show nothing of a file used before, nor keep its row id for the next "Save".
void reloadSingleRowPanel(Database* db, const QString& query, BindablePanel& panel)
{
    utlData::clearDTC(panel);
    utlData::loadDTC(db, query, 0, panel);
}

} // namespace

namespace utlData {

void reloadScreen(Database* db, CompanyScreen& screen)
{
    loadList(db, queries::EmployeeList, 0, screen.employeeList());
    loadList(db, queries::VendorList, 0, screen.vendorList());
    reloadSingleRowPanel(db, queries::CompanyPanel, screen.companyPanel());
    reloadSingleRowPanel(db, queries::PreparerPanel, screen.preparerPanel());
    reloadSingleRowPanel(db, queries::ParamsW2Panel, screen.paramsW2Panel());
    // The return type's own load fills the 1099 parameters, so they are only blanked here.
    // Unticking the "Federal / State" box that way changes the screen only.
    clearDTC(screen.params1099Panel());
    screen.restoreReturnType(db);
    screen.startNewRecords();
}

} // namespace utlData
