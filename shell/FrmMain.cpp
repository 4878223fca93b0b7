#include "shell/FrmMain.h"

#include "database/FilingCodes.h"
#include "database/Messages.h"
#include "database/Queries.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Controls.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBoundary.h"
#include "platform/FileLock.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"
#include "platform/RaisedFlag.h"
#include "platform/ScrollingDesign.h"
#include "shell/CompanyFile.h"
#include "shell/FrmAbout.h"
#include "shell/FrmHelp.h"
#include "shell/MnuBar.h"
#include "shell/TbMain.h"
#include "shell/UtlAppNav.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

const int kContentWidth = 998;
const int kContentHeight = 762;

// The rows of the W-2 parameter pop-up menus: what the menus show and what Params stores, taken
// from the table that also gives the W-2 file's code of each row.
const std::vector<std::pair<const char*, std::vector<const char*>>> kParamW2Rows = [] {
    std::vector<std::pair<const char*, std::vector<const char*>>> menus;
    for (const utlData::W2ParamMenu& menu : utlData::w2ParamMenus()) {
        std::vector<const char*> rows;
        for (const utlData::W2ParamMenu::Row& row : menu.rows)
            rows.push_back(row.text);
        menus.emplace_back(menu.column, std::move(rows));
    }
    return menus;
}();

// Whether a command would switch, clear or write the company file, which it may not do while a
// build or an import holds the file (LongWork). "Quit" closes the file, but is not refused: it
// waits for the work by itself.
enum class FileUse { None, Changes };

// The menu items' commands, registered under the items' names; the toolbar buttons that start
// the same commands are matched by their own names.
struct MenuCommand {
    const char* item;
    const char* toolItem; // null where the toolbar has no button for it
    FileUse use;
    bool (frmMain::*handler)();
};

const MenuCommand kMenuCommands[] = {
    {"ActionBackup", "tiBackup", FileUse::Changes, &frmMain::ActionBackup_Action},
    {"ActionFile1099", "tiFile1099", FileUse::Changes, &frmMain::ActionFile1099_Action},
    {"ActionFileW2", "tiFileW2", FileUse::Changes, &frmMain::ActionFileW2_Action},
    {"ActionImport1099", "tiImport1099", FileUse::Changes, &frmMain::ActionImport1099_Action},
    {"ActionImportW2", "tiImportW2", FileUse::Changes, &frmMain::ActionImportW2_Action},
    {"ActionNewCompany", "tiNew", FileUse::Changes, &frmMain::ActionNewCompany_Action},
    {"FileAbout", nullptr, FileUse::None, &frmMain::FileAbout_Action},
    {"FileOpenBackup", nullptr, FileUse::Changes, &frmMain::FileOpenBackup_Action},
    {"FileQuit", nullptr, FileUse::None, &frmMain::FileQuit_Action},
    {"HelpLedgerwick", nullptr, FileUse::None, &frmMain::HelpLedgerwick_Action},
};

// Every menu item and toolbar button comes here, whatever pressed it: the mouse, a key or an
// accessibility client.
void runCommand(frmMain& window, const MenuCommand& command)
{
    if (command.use == FileUse::Changes && !LongWork::mayChangeCompanyFile())
        return;
    (window.*command.handler)();
}

// "Quit": closes the connection and ends the program with exit code 0, at once.
void quitProgram()
{
    App().gDB.reset();
    QApplication::exit(0);
}

// Closing the main window: the same, through the framework's own request to quit.
void quitOnClose()
{
    App().gDB.reset();
    QApplication::quit();
}

// Places a control given in window coordinates on a page of a tab panel, so that it lands on
// the same window position whatever the tab bar's height.
void placeOnPage(QWidget* control, QTabWidget* tabs, QWidget* page, int left, int top, int width,
                 int height)
{
    const QPoint pageOrigin = tabs->pos() + QPoint(1, tabs->tabBar()->sizeHint().height() + 1);
    control->setParent(page);
    control->setGeometry(left - pageOrigin.x(), top - pageOrigin.y(), width, height);
}

} // namespace

frmMain* frmMain::instance_ = nullptr;

frmMain* frmMain::instance()
{
    if (!instance_) {
        auto* window = new frmMain();
        showWithinScreen(*window);
        window->Event_Opening();
    }
    return instance_;
}

frmMain::frmMain()
{
    // The window is the global instance from the moment it exists, so that nothing run while it
    // is still being built or opened makes a second one through instance().
    instance_ = this;
    Layout();
    CreateControls();
    AddMenuHandlers();
}

frmMain::~frmMain()
{
    if (instance_ == this)
        instance_ = nullptr;
}

void frmMain::Layout()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ledgerwick"));
    setMenuBar(mnuBar::instance());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmMain::CreateControls()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(kContentWidth, kContentHeight);
    setCentralWidget(scrollingDesign(content));

    tpW2 = new QTabWidget(content);
    tpW2->setObjectName(QStringLiteral("tpW2"));
    tpW2->setGeometry(20, 20, 958, 722);
    auto* general = new QWidget;
    auto* w2 = new QWidget;
    auto* page1099 = new QWidget;
    tpW2->addTab(general, QStringLiteral("General"));
    tpW2->addTab(w2, QStringLiteral("W2"));
    tpW2->addTab(page1099, QStringLiteral("1099"));

    pnlPreparer1 = new pnlPreparer;
    pnlPreparer1->setObjectName(QStringLiteral("pnlPreparer1"));
    placeOnPage(pnlPreparer1, tpW2, general, 28, 80, 439, 323);

    lstEmployee = new ListBox;
    lstEmployee->setObjectName(QStringLiteral("lstEmployee"));
    placeOnPage(lstEmployee, tpW2, w2, 40, 58, 205, 668);

    pnlCompany1 = new pnlCompany;
    pnlCompany1->setObjectName(QStringLiteral("pnlCompany1"));
    placeOnPage(pnlCompany1, tpW2, general, 28, 407, 439, 327);

    pnlEmployee1 = new pnlEmployee;
    pnlEmployee1->setObjectName(QStringLiteral("pnlEmployee1"));
    placeOnPage(pnlEmployee1, tpW2, w2, 257, 58, 709, 668);

    btnGenSave = new PushButton(QStringLiteral("Save"));
    btnGenSave->setObjectName(QStringLiteral("btnGenSave"));
    btnGenSave->setAutoDefault(false);
    btnGenSave->setDefault(false);
    placeOnPage(btnGenSave, tpW2, general, 878, 58, 80, 20);

    lstVendor = new ListBox;
    lstVendor->setObjectName(QStringLiteral("lstVendor"));
    placeOnPage(lstVendor, tpW2, page1099, 40, 58, 210, 646);

    tpParam = new QTabWidget;
    tpParam->setObjectName(QStringLiteral("tpParam"));
    placeOnPage(tpParam, tpW2, general, 468, 80, 510, 654);
    auto* paramW2Page = new QWidget;
    auto* param1099Page = new QWidget;
    tpParam->addTab(paramW2Page, QStringLiteral("W2 Parameters"));
    tpParam->addTab(param1099Page, QStringLiteral("1099 Parameters"));
    // The wheel over the tabs scrolls the window's pages rather than switching them.
    for (QTabWidget* tabs : {tpW2, tpParam})
        takeWheelOnlyWhenFocused(tabs->tabBar());

    // The parameter panels sit on the inner tab panel's pages, whose origin lies below its tabs.
    const QPoint paramOrigin(468 + 1, 80 + tpParam->tabBar()->sizeHint().height() + 1);
    pnlParam1 = new pnlParamW2(paramW2Page);
    pnlParam1->setObjectName(QStringLiteral("pnlParam1"));
    pnlParam1->setGeometry(468 - paramOrigin.x(), 121 - paramOrigin.y(), 499, 456);
    // The menus get their rows here, not in the opening sequence, so that they offer them even
    // when the company file cannot be opened and a backup is opened later.
    for (const auto& [menu, rows] : kParamW2Rows) {
        auto* popup = pnlParam1->findChild<PopupMenu*>(QString::fromLatin1(menu));
        for (const char* row : rows)
            popup->addItem(QString::fromLatin1(row));
        // Qt selects the first row added to an empty combo box; the menus start with no
        // choice, so that nothing is stored that the user did not pick.
        popup->selectNone();
    }
    pnlParam10991 = new pnlParam1099(param1099Page);
    pnlParam10991->setObjectName(QStringLiteral("pnlParam10991"));
    pnlParam10991->setGeometry(468 - paramOrigin.x(), 118 - paramOrigin.y(), 483, 363);

    pnlVendor1 = new pnlVendor;
    pnlVendor1->setObjectName(QStringLiteral("pnlVendor1"));
    placeOnPage(pnlVendor1, tpW2, page1099, 262, 58, 704, 646);
    connectPanels();

    for (ListBox* list : {lstEmployee, lstVendor}) {
        list->setColumnCount(1);
        list->setHorizontalHeaderLabels({QStringLiteral("Name")});
        list->setShowGrid(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    tbMain1 = new tbMain(this);
    addToolBar(tbMain1);

    // Tab order of the "General" page: preparer, employer, "Save", then the parameters.
    setTabOrder(pnlPreparer1, pnlCompany1);
    setTabOrder(pnlCompany1, btnGenSave);
    setTabOrder(btnGenSave, tpParam);

    connect(tpW2, &QTabWidget::currentChanged, this, guarded([this](int) { tpW2_PanelChanged(); }));
    connect(lstEmployee, &QTableWidget::itemSelectionChanged, this,
            guarded([this] { lstEmployee_SelectionChanged(); }));
    connect(btnGenSave, &QPushButton::clicked, this, guarded([this](bool) { btnGenSave_Pressed(); }));
    connect(lstVendor, &QTableWidget::itemSelectionChanged, this,
            guarded([this] { lstVendor_SelectionChanged(); }));
    connect(tbMain1, &tbMain::Pressed, this,
            guarded([this](const QString& name) { tbMain1_Pressed(name); }));

    setAccessibleDescriptions(this);
    resize(kContentWidth, kContentHeight + menuBar()->sizeHint().height()
                              + tbMain1->sizeHint().height());
}

void frmMain::connectPanels()
{
    pnlEmployee1->setList(lstEmployee);
    pnlVendor1->setList(lstVendor);
    pnlVendor1->setParameterPanel(pnlParam10991);
    pnlParam10991->returnTypeChosen = [this](const QString& returnType) {
        lstVendor->setEnabled(true);
        pnlVendor1->setEnabled(true);
        pnlVendor1->showReturnType(returnType);
    };
    pnlParam10991->fedStateChanged = [this](bool ticked) {
        pnlVendor1->setStateChoiceEnabled(ticked);
    };
    pnlParam10991->payeeStateCodesCleared = [this] { pnlVendor1->clearStateChoice(); };
}

QAction* frmMain::menuItem(const QString& name) const
{
    auto* bar = qobject_cast<mnuBar*>(menuBar());
    return bar ? bar->item(name) : nullptr;
}

std::vector<frmMain::GeneralPanel> frmMain::generalPanels() const
{
    return {{pnlCompany1, pnlCompany1->Id, "Company", "Employer"},
            {pnlPreparer1, pnlPreparer1->Id, "Preparer", "Preparer"},
            {pnlParam1, pnlParam1->Id, "Params", "W2 Parameters"},
            {pnlParam10991, pnlParam10991->Id, "Params1099", "1099 Parameters"}};
}

QStringList frmMain::unsavedGeneralPanels(Database& db, filing::FilingKind kind) const
{
    // The employer and the preparer, and the parameters of the file to build.
    const Panel* otherParameters = kind == filing::FilingKind::W2 ? static_cast<Panel*>(pnlParam10991)
                                                                   : static_cast<Panel*>(pnlParam1);
    QStringList unsaved;
    for (const GeneralPanel& general : generalPanels())
        if (general.panel != otherParameters
            && !utlData::unsavedColumns(db, *general.panel, QString::fromLatin1(general.table)).isEmpty())
            unsaved << QString::fromLatin1(general.caption);
    return unsaved;
}

QString frmMain::unsavedRecord(Database& db, filing::FilingKind kind) const
{
    if (kind == filing::FilingKind::W2) {
        const pnlEmployee& panel = *pnlEmployee1;
        if (utlData::unsavedColumnsOfRow(db, *pnlEmployee1, QStringLiteral("Employee"),
                                         panel.Id->value())
                .isEmpty())
            return QString();
        return filing::employeeName(panel.LastName->value(), panel.FirstName->value(),
                                    panel.MI->value(), panel.SSN->value());
    }
    const pnlVendor& panel = *pnlVendor1;
    if (utlData::unsavedColumnsOfRow(db, *pnlVendor1, QStringLiteral("Vendor"), panel.Id->value())
            .isEmpty())
        return QString();
    return filing::payeeName(panel.Name1->value(), panel.TIN->value());
}

void frmMain::showImportedRows(bool employees)
{
    Database* db = App().gDB.get();
    // The panel starts a new record: after "Remove Existing Records" the row id it held may now
    // belong to an imported row, which its next Save would overwrite.
    if (employees) {
        utlData::loadList(db, queries::EmployeeList, 0, *lstEmployee);
        pnlEmployee1->btnEmpAdd->press();
    } else {
        utlData::loadList(db, queries::VendorList, 0, *lstVendor);
        pnlVendor1->btnAdd->press();
    }
}

void frmMain::AddMenuHandlers()
{
    for (const MenuCommand& command : kMenuCommands) {
        if (QAction* item = menuItem(QString::fromLatin1(command.item)))
            connect(item, &QAction::triggered, this,
                    guarded([this, &command](bool) { runCommand(*this, command); }));
    }
    // The Edit items act on whatever has the keyboard focus: a text field here, or the help
    // page or the import grid in their windows.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                             "EditSelectAll"}) {
        if (QAction* item = menuItem(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, guarded([name](bool) {
                        utlAppNav::runEditCommand(QString::fromLatin1(name));
                    }));
    }
}

void frmMain::Event_Opening()
{
    Ledgerwick& app = App();
    try {
        app.gDB = openCompanyFile(true);
        Database& db = *app.gDB;
        writeTablesAndLayouts(db);
        // The loads run under one read of the file: once it has begun, no other program can lock
        // the file between them, and each load would fail on its own.
        Transaction reading(db);
        db.execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        utlData::reloadScreen(app.gDB.get(), *this);
        reading.commit();
    } catch (const FileInUseError& error) {
        // Two copies on one file would write over each other's rows. This one leaves the file
        // and its folder as they are and ends.
        dialogs().showMessage(msg::DbConnectionError + error.message()
                              + (error.onOtherComputer() ? msg::OtherComputerKeepsFile
                                                         : msg::OtherWindowKeepsFile));
        close();
    } catch (const DbError& error) {
        // The window stays open without a file, as after any start that cannot connect one.
        app.gDB.reset();
        dialogs().showMessage(msg::DbConnectionError
                              + (error.isLocked() ? msg::CompanyFileHeld.arg(
                                                        QDir::toNativeSeparators(companyFilePath()),
                                                        error.message())
                                                  : error.message()));
    } catch (const MessageError& error) { // the folder, the file or its claim
        app.gDB.reset();
        dialogs().showMessage(msg::DbConnectionError + error.message());
    }
}

void frmMain::writeTablesAndLayouts(Database& db)
{
    // All or nothing, so that a failure leaves the layouts of the last start whole.
    QString failurePrefix = msg::TableCreateError;
    try {
        Transaction writing(db);
        utlData::createMissingTables(db);
        failurePrefix = msg::FileDefLoadError;
        utlData::writeFileLayouts(db);
        writing.commit();
    } catch (const DbError& error) {
        if (error.isLocked())
            throw; // ends the start with the one message of a file held by another program
        // A read-only file or folder still shows the company's data; it is said once, here,
        // and every Save says it again.
        dialogs().showMessage(error.isReadOnly()
                                  ? msg::CompanyFileReadOnly.arg(QDir::toNativeSeparators(companyFilePath()))
                                  : failurePrefix + error.message());
    }
}

BindableList& frmMain::employeeList()
{
    return *lstEmployee;
}

BindableList& frmMain::vendorList()
{
    return *lstVendor;
}

BindablePanel& frmMain::companyPanel()
{
    return *pnlCompany1;
}

BindablePanel& frmMain::preparerPanel()
{
    return *pnlPreparer1;
}

BindablePanel& frmMain::paramsW2Panel()
{
    return *pnlParam1;
}

BindablePanel& frmMain::params1099Panel()
{
    return *pnlParam10991;
}

void frmMain::restoreReturnType(Database* db)
{
    Ledgerwick& app = App();
    // The return-type handler stays idle while the stored choice is put back, so it neither
    // takes the code for a new choice nor lays the payee panel out: the payee panel's "Add",
    // which follows, lays it out for the choice shown.
    const RaisedFlag loading(app.param1099Loading);

    utlData::loadDTC(db, queries::Params1099Panel, 0, *pnlParam10991);
    const QString code = pnlParam10991->ReturnType->value();
    pnlVendor1->setEnabled(!code.isEmpty());
    lstVendor->setEnabled(!code.isEmpty());
    // Nothing of the file shown before stays: a file that stores no return type leaves none
    // chosen, as a new company does, so that the "1099" page waits for a choice and the next
    // "Save" stores what the menu shows; a code that no row stands for shows no row either.
    app.g1099Type = code;
    pnlParam10991->n_ReturnType->selectNone();
    const QString row = returnTypeRowOf(code);
    if (!row.isEmpty())
        pnlParam10991->n_ReturnType->selectText(row);
}

void frmMain::startNewRecords()
{
    pnlEmployee1->btnEmpAdd->press();
    pnlVendor1->btnAdd->press();
}

void frmMain::tpW2_PanelChanged()
{
    if (App().g1099Type.isEmpty() && tpW2->currentIndex() == 2) {
        if (dialogs().confirm(msg::ReturnTypeFirst, msg::ReturnTypeFirstExplanation,
                              msg::OkButton, QString())) {
            tpW2->setCurrentIndex(0);
            tpParam->setCurrentIndex(1);
            pnlParam10991->n_ReturnType->setFocus();
        }
    }
}

void frmMain::lstEmployee_SelectionChanged()
{
    if (!utlData::IsDbOpen(App().gDB.get()))
        return;
    const QString id = lstEmployee->selectedRowId();
    if (!id.isEmpty())
        pnlEmployee1->loadRow(id.toLongLong());
}

void frmMain::lstVendor_SelectionChanged()
{
    if (!utlData::IsDbOpen(App().gDB.get()))
        return;
    const QString id = lstVendor->selectedRowId();
    if (!id.isEmpty())
        pnlVendor1->loadRow(id.toLongLong());
}

void frmMain::btnGenSave_Pressed()
{
    Database* db = App().gDB.get();
    // Checked once for the four panels, so that the person sees the notice once.
    if (!LongWork::mayChangeCompanyFile() || !utlData::IsDbOpen(db))
        return;
    const std::vector<GeneralPanel> general = generalPanels();
    std::vector<utlData::SingleRowPanel> panels;
    for (const GeneralPanel& panel : general)
        panels.push_back({panel.panel, QString::fromLatin1(panel.table),
                          QString::fromLatin1(panel.caption), panel.id->value()});
    QStringList ids;
    try {
        ids = utlData::saveSingleRowPanels(*db, panels);
    } catch (const DbError& error) {
        // Nothing was stored: the panels keep what was typed, and their row ids, for another Save.
        dialogs().showMessage(msg::FormSaveError + error.message());
        return;
    }
    for (size_t i = 0; i < general.size(); ++i)
        general[i].id->setValue(ids.at(static_cast<qsizetype>(i)));
}

void frmMain::tbMain1_Pressed(const QString& itemName)
{
    for (const MenuCommand& command : kMenuCommands) {
        if (command.toolItem
            && itemName.compare(QLatin1String(command.toolItem), Qt::CaseInsensitive) == 0) {
            runCommand(*this, command);
            return;
        }
    }
}

bool frmMain::ActionBackup_Action()
{
    utlAppNav::backupInUse();
    return true;
}

bool frmMain::ActionFile1099_Action()
{
    utlAppNav::openFile1099();
    return true;
}

bool frmMain::ActionFileW2_Action()
{
    utlAppNav::openFileW2();
    return true;
}

bool frmMain::ActionImport1099_Action()
{
    utlAppNav::openImport1099();
    return true;
}

bool frmMain::ActionImportW2_Action()
{
    utlAppNav::openImportW2();
    return true;
}

bool frmMain::ActionNewCompany_Action()
{
    utlAppNav::openNewCompany();
    return true;
}

bool frmMain::FileAbout_Action()
{
    dialogs().showModal(*frmAbout::instance());
    return true;
}

bool frmMain::FileOpenBackup_Action()
{
    utlAppNav::switchBackup();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program as "Quit" does, and waits as it does.
    event->setAccepted(LongWork::quitWhenDone(quitOnClose));
}

bool frmMain::FileQuit_Action()
{
    LongWork::quitWhenDone(quitProgram);
    return true;
}

bool frmMain::HelpLedgerwick_Action()
{
    frmHelp* help = frmHelp::instance();
    help->show();
    help->raise();
    help->activateWindow();
    return true;
}
