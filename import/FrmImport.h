#pragma once

#include "filing/FilingBuild.h"
#include "platform/Controls.h"
#include "platform/GlobalWindow.h"
#include "platform/NoCancelDialog.h"

#include <QLineEdit>
#include <QTableWidget>

#include <functional>
#include <memory>

class CsvReader;
class Database;
class QAction;
class PickListDelegate;

// The import window: loads employees (W-2) or payees (1099) from a delimited text file. Find
// reads the file and lists its columns in the grid dvMatch, each with a first guess of the table
// column that receives it; the user corrects the guesses and Import stores one row per line.
class frmImport : public GlobalWindow<frmImport, NoCancelDialog> {
    Q_OBJECT
public:
    frmImport();
    ~frmImport() override;

    QLineEdit* txtFile = nullptr;
    PushButton* btnFind = nullptr;
    QLineEdit* txtSeperator = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    CheckBox* chkHeader = nullptr;
    Label* Label3 = nullptr;
    PushButton* btnImport = nullptr;
    // Column 0 "Source" names a column of the file, column 1 "Destination" the table column
    // that receives it (empty: not imported). Row i stands for column i of the file.
    QTableWidget* dvMatch = nullptr;
    PushButton* btnClose = nullptr;
    Label* lblMsg = nullptr;
    CheckBox* chkRemove = nullptr;

    // The file read by the latest successful Find; none before.
    std::unique_ptr<CsvReader> csv;

    // Shows the rows just stored, employees or else payees, in the main window. The command
    // that opens the window hands it over; opened on its own, the window shows them nowhere.
    std::function<void(bool employees)> showImportedRows;

    // The employee (W-2) or payee (1099) that the main window shows with changes that are not
    // saved, as a refusal names them, or "". The command that opens the window hands it over;
    // opened on its own, the window checks nothing.
    using UnsavedRecord = std::function<QString(Database& db, filing::FilingKind kind)>;
    UnsavedRecord unsavedRecord;

    // Whether an import of the kind gType names must wait, and if so says why: it ends with the
    // employee or payee panel on a new record, so a record that `unsavedRecord` names would be
    // lost. The command checks before it opens the window, so that the person learns it before
    // choosing a file; Import checks again before it stores anything, as the panel can still
    // change behind this modal window (an accessibility client reaches it).
    static bool refusedForUnsavedRecord(const UnsavedRecord& unsavedRecord, Database& db);

    // Takes in the Edit items of the main window's menu that the grid answers (handleMenuItem),
    // so that their shortcuts work here: the main window takes no input while this modal window
    // is open. `menuItem` gives the item of that name, or null.
    void takeEditItems(const std::function<QAction*(const QString& name)>& menuItem);

    // The grid's own handling of the Edit menu's items EditCopy, EditCut, EditPaste and
    // EditSelectAll; false for any other item, which the grid leaves alone.
    bool handleMenuItem(const QString& name);

    void btnFind_Pressed();
    void btnImport_Pressed();
    void dvMatch_Opening();
    void btnClose_Pressed();
    void Event_Opening() override;

private:
    void Layout();
    void CreateControls();
    void setUpGrid();
    void presetDestinations();
    QString selectedCellsText() const;

    // The pop-up cells of the destination column; none when its options could not be read.
    PickListDelegate* destinations_ = nullptr;
};
