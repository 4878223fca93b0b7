#pragma once

#include "database/CompanyScreen.h"
#include "filing/FilingBuild.h"

#include <QMainWindow>

#include <vector>

class Database;
class ListBox;
class Panel;
class PushButton;
class QAction;
class QTabWidget;
class QToolBar;
class TextField;
class pnlCompany;
class pnlEmployee;
class pnlParam1099;
class pnlParamW2;
class pnlPreparer;
class pnlVendor;
class tbMain;

// The program's one main window: the pages "General", "W2" and "1099" with the entry panels and
// the two lists, the menu bar and the toolbar. Its panels, and the filing and import windows
// that its commands open, are handed what they need of it (a list, a sibling panel, a callback)
// rather than reaching into it; the company database reloads it through CompanyScreen.
class frmMain : public QMainWindow, public CompanyScreen {
    Q_OBJECT
public:
    // The one main window, created and opened on first use. While it is being built and opened
    // the accessor already returns it.
    static frmMain* instance();
    ~frmMain() override;

    QTabWidget* tpW2 = nullptr;
    pnlPreparer* pnlPreparer1 = nullptr;
    ListBox* lstEmployee = nullptr;
    pnlCompany* pnlCompany1 = nullptr;
    pnlEmployee* pnlEmployee1 = nullptr;
    PushButton* btnGenSave = nullptr;
    ListBox* lstVendor = nullptr;
    QTabWidget* tpParam = nullptr;
    pnlParamW2* pnlParam1 = nullptr;
    pnlParam1099* pnlParam10991 = nullptr;
    pnlVendor* pnlVendor1 = nullptr;
    tbMain* tbMain1 = nullptr;

    // The menu item of that name anywhere in the menu bar (null when there is none).
    QAction* menuItem(const QString& name) const;
    QAction* FileOpenBackup() const { return menuItem(QStringLiteral("FileOpenBackup")); }

    // The panels of the "General" page that a build of that kind reads and whose shown values
    // differ from the saved rows, by their captions ("Employer", "W2 Parameters", ...).
    QStringList unsavedGeneralPanels(Database& db, filing::FilingKind kind) const;
    // The employee (W-2) or payee (1099) that its panel shows with values that differ from the
    // saved row, or a new one typed in and not saved, named as a refusal names them; "" when
    // the panel shows nothing unsaved.
    QString unsavedRecord(Database& db, filing::FilingKind kind) const;
    // After an import: refills the list of the rows imported, employees or else payees, and has
    // its panel start a new record.
    void showImportedRows(bool employees);

    // Control handlers.
    void tpW2_PanelChanged();
    void lstEmployee_SelectionChanged();
    void btnGenSave_Pressed();
    void lstVendor_SelectionChanged();
    void tbMain1_Pressed(const QString& itemName);

    BindableList& employeeList() override;
    BindableList& vendorList() override;
    BindablePanel& companyPanel() override;
    BindablePanel& preparerPanel() override;
    BindablePanel& paramsW2Panel() override;
    BindablePanel& params1099Panel() override;
    void restoreReturnType(Database* db) override;
    void startNewRecords() override;

    // Menu commands, registered under their item names.
    bool ActionBackup_Action();
    bool ActionFile1099_Action();
    bool ActionFileW2_Action();
    bool ActionImport1099_Action();
    bool ActionImportW2_Action();
    bool ActionNewCompany_Action();
    bool FileAbout_Action();
    bool FileOpenBackup_Action();
    bool FileQuit_Action();
    bool HelpLedgerwick_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A single-row panel of the "General" page, in the order the general Save stores them.
    struct GeneralPanel {
        Panel* panel;
        TextField* id;
        const char* table;
        const char* caption; // as the person knows it
    };
    std::vector<GeneralPanel> generalPanels() const;

    frmMain();
    void Layout();
    void CreateControls();
    // Hands the panels what they need of the lists and panels beside them.
    void connectPanels();
    void AddMenuHandlers();
    void Event_Opening();
    // The start's own writes: the tables the file lacks and the record layouts. A failure is
    // shown, and the start goes on; only another program's lock passes on.
    void writeTablesAndLayouts(Database& db);

    static frmMain* instance_;
};
