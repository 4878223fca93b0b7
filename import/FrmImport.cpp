#include "import/FrmImport.h"

#include "database/Messages.h"
#include "database/UtlData.h"
#include "import/RowImporter.h"
#include "platform/CsvReader.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"
#include "platform/PanelDesign.h"
#include "platform/PickListDelegate.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>

namespace {

enum GridColumn { SourceColumn = 0, DestinationColumn = 1 };

bool isItem(const QString& name, const char* item)
{
    return name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0;
}

// Any import type but "W2" (in any case) means payees.
bool isW2Import()
{
    return App().gType.compare(QLatin1String("W2"), Qt::CaseInsensitive) == 0;
}

filing::FilingKind importKind()
{
    return isW2Import() ? filing::FilingKind::W2 : filing::FilingKind::Form1099;
}

QString targetTable(bool employees)
{
    return employees ? QStringLiteral("Employee") : QStringLiteral("Vendor");
}

QString cellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* cell = grid.item(row, column);
    return cell ? cell->text() : QString();
}

// Names a control and puts it in its fixed place.
template <class Control>
Control* placed(Control* control, const char* name, const QRect& geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

frmImport::frmImport()
{
    Layout();
    CreateControls();
}

frmImport::~frmImport() = default;

void frmImport::Layout()
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import"));
    setModal(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    resize(686, 476);
}

void frmImport::CreateControls()
{
    // Every control keeps its place and size when the window is resized: no layout manager.
    // Neither Return nor Escape presses a button (addButton): none is the default or the
    // cancel button.
    txtFile = placed(new QLineEdit(this), "txtFile", {104, 10, 472, 22});
    txtFile->setReadOnly(true);
    txtFile->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    panelDesign::setFieldColors(txtFile, Qt::white);
    btnFind = panelDesign::addButton(this, "btnFind", QStringLiteral("Find"), {590, 9, 84, 24});
    txtSeperator = placed(new QLineEdit(QStringLiteral(","), this), "txtSeperator", {104, 40, 36, 22});
    panelDesign::setFieldColors(txtSeperator, Qt::white);
    Label1 = placed(new Label(QStringLiteral("Import File"), this), "Label1", {12, 10, 88, 22});
    Label2 = placed(new Label(QStringLiteral("Seperator"), this), "Label2", {12, 40, 88, 22});
    chkHeader = panelDesign::addCheckBox(this, "chkHeader", QStringLiteral("Has Header Row"),
                                         {156, 40, 140, 22});
    chkHeader->setChecked(true);
    Label3 = placed(new Label(QStringLiteral("Match Fields"), this), "Label3", {12, 66, 96, 20});
    btnImport = panelDesign::addButton(this, "btnImport", QStringLiteral("Import"),
                                       {311, 447, 84, 24});
    dvMatch = placed(new QTableWidget(0, 2, this), "dvMatch", {12, 88, 471, 357});
    setUpGrid();
    btnClose = panelDesign::addButton(this, "btnClose", QStringLiteral("Close"), {399, 447, 84, 24});
    lblMsg = placed(new Label(msg::SelectFileToLoad, this), "lblMsg", {112, 66, 271, 20});
    QPalette blue = lblMsg->palette();
    blue.setColor(QPalette::WindowText, QColor(0x04, 0x33, 0xFF));
    lblMsg->setPalette(blue);
    chkRemove = panelDesign::addCheckBox(this, "chkRemove", QStringLiteral("Remove Existing Records"),
                                         {306, 40, 200, 22});

    setTabOrder(btnFind, txtSeperator);
    setTabOrder(txtSeperator, chkHeader);
    setTabOrder(chkHeader, chkRemove);
    setTabOrder(chkRemove, btnImport);
    setTabOrder(btnImport, btnClose);

    connect(btnFind, &QPushButton::clicked, this, guarded([this](bool) { btnFind_Pressed(); }));
    connect(btnImport, &QPushButton::clicked, this, guarded([this](bool) { btnImport_Pressed(); }));
    connect(btnClose, &QPushButton::clicked, this, guarded([this](bool) { btnClose_Pressed(); }));
    setAccessibleDescriptions(this);
}

void frmImport::takeEditItems(const std::function<QAction*(const QString& name)>& menuItem)
{
    // The items join this window as well as the main window's menu; they reach the grid through
    // handleMenuItem, as the active window's Edit commands.
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        if (QAction* item = menuItem(QString::fromLatin1(name)))
            addAction(item);
}

void frmImport::setUpGrid()
{
    dvMatch->setHorizontalHeaderLabels({QStringLiteral("Source"), QStringLiteral("Destination")});
    QHeaderView* headings = dvMatch->horizontalHeader();
    QFont bold = headings->font();
    bold.setBold(true);
    headings->setFont(bold);
    headings->setMinimumSectionSize(50);
    headings->setDefaultSectionSize(100);
    headings->setSectionResizeMode(QHeaderView::Interactive);
    // Columns may be dragged into another order on screen; the code addresses them by their
    // logical index. Rows stay where Find put them: row i is column i of the file.
    headings->setSectionsMovable(true);
    dvMatch->setSortingEnabled(false);
    dvMatch->verticalHeader()->setVisible(false);
    dvMatch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dvMatch->verticalHeader()->setDefaultSectionSize(22);
    dvMatch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dvMatch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dvMatch->setFocusPolicy(Qt::NoFocus);
    // A click on a destination cell opens its list at once.
    dvMatch->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::DoubleClicked);
}

void frmImport::Event_Opening()
{
    setWindowTitle(isW2Import() ? QStringLiteral("Import W2") : QStringLiteral("Import 1099"));
    // The grid opens with its window.
    dvMatch_Opening();
}

void frmImport::dvMatch_Opening()
{
    Database* db = App().gDB.get();
    if (!utlData::IsDbOpen(db))
        return;
    QStringList options;
    try {
        options = tableColumns(*db, targetTable(isW2Import()));
    } catch (const DbError& error) {
        dialogs().showMessage(msg::FieldListError + error.message());
        return;
    }
    // Sorted as the database sorts names (capitals first), after the empty "not imported".
    options.sort();
    options.prepend(QString());
    destinations_ = new PickListDelegate(options, dvMatch);
    dvMatch->setItemDelegateForColumn(DestinationColumn, destinations_);
}

void frmImport::btnFind_Pressed()
{
    const QString path = dialogs().openFile(QStringLiteral("Import File"), QStringLiteral("All (*)"));
    if (path.isEmpty())
        return;
    auto reader = std::make_unique<CsvReader>();
    reader->HasColumnNames = chkHeader->isChecked();
    reader->Delimiter = txtSeperator->text();
    txtFile->setText(QDir::toNativeSeparators(path));
    if (!reader->LoadFile(path)) {
        dialogs().showMessage(msg::FileLoadIssue + reader->LastErrorText());
        return;
    }

    dvMatch->setRowCount(0);
    for (int column = 0; column < reader->NumColumns(); ++column) {
        const int row = dvMatch->rowCount();
        dvMatch->insertRow(row);
        auto* source = new QTableWidgetItem(reader->GetColumnName(column));
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        dvMatch->setItem(row, SourceColumn, source);
        dvMatch->setItem(row, DestinationColumn, new QTableWidgetItem(QString()));
    }
    csv = std::move(reader);
    presetDestinations();
    lblMsg->setText(QString::number(csv->NumRows()) + msg::RowsFound);
}

void frmImport::presetDestinations()
{
    if (!destinations_)
        return;
    for (int row = 0; row < dvMatch->rowCount(); ++row) {
        const QString preset = presetDestination(cellText(*dvMatch, row, SourceColumn),
                                                 destinations_->options());
        if (!preset.isEmpty())
            dvMatch->item(row, DestinationColumn)->setText(preset);
    }
}

bool frmImport::refusedForUnsavedRecord(const UnsavedRecord& unsavedRecord, Database& db)
{
    if (!unsavedRecord)
        return false;
    const filing::FilingKind kind = importKind();
    try {
        // Without its table the import stores nothing and leaves the panel as it is; Import
        // says why.
        if (tableColumns(db, targetTable(kind == filing::FilingKind::W2)).isEmpty())
            return false;
        const QString record = unsavedRecord(db, kind);
        if (record.isEmpty())
            return false;
        dialogs().showMessage(msg::SaveRecordBeforeImport.arg(filing::kindName(kind), record));
    } catch (const DbError& error) {
        // Without the saved row nobody can tell what the panel would lose.
        dialogs().showMessage(msg::FileOpenError + error.message());
    }
    return true;
}

void frmImport::btnImport_Pressed()
{
    if (!csv) {
        dialogs().showMessage(msg::ImportNeedsFile);
        return;
    }
    Database* db = App().gDB.get();
    if (!utlData::IsDbOpen(db))
        return;
    if (refusedForUnsavedRecord(unsavedRecord, *db))
        return;
    const bool employees = isW2Import();
    QStringList destinations;
    for (int row = 0; row < dvMatch->rowCount(); ++row)
        destinations << cellText(*dvMatch, row, DestinationColumn);

    const QString shownBefore = lblMsg->text();
    {
        // Up to the import's outcome the window paints itself but takes no button and no
        // closing (another Find would free the rows being read), and no command changes the
        // company file under the import.
        const LongWork work(*this, {btnFind, btnImport, btnClose}, msg::ImportStillRunning);
        try {
            RowImporter importer(*db, targetTable(employees), *csv, destinations);
            lblMsg->setText(msg::Loading);
            lblMsg->repaint();
            const int stored = importer.storeRows(chkRemove->isChecked(), &LongWork::keepAlive);
            lblMsg->setText(QString::number(stored) + msg::RowsLoaded);
        } catch (const ImportError& error) {
            lblMsg->setText(shownBefore);
            dialogs().showMessage(msg::ImportRefused + error.message());
            return;
        } catch (const DbError& error) {
            lblMsg->setText(shownBefore);
            dialogs().showMessage(msg::FileOpenError + error.message());
            return;
        }
        if (showImportedRows)
            showImportedRows(employees);
    }
    // Only now: while the work runs the window stays open.
    btnClose->press();
}

void frmImport::btnClose_Pressed()
{
    close();
}

// The selected cells as a spreadsheet copies them: a row a line, its cells in the order the
// grid shows its columns, separated by tabs. One selected cell gives its text alone.
QString frmImport::selectedCellsText() const
{
    const QHeaderView* headings = dvMatch->horizontalHeader();
    QStringList lines;
    for (int row = 0; row < dvMatch->rowCount(); ++row) {
        QStringList cells;
        for (int shown = 0; shown < dvMatch->columnCount(); ++shown) {
            const int column = headings->logicalIndex(shown);
            if (!dvMatch->selectionModel()->isSelected(dvMatch->model()->index(row, column)))
                continue;
            const QTableWidgetItem* cell = dvMatch->item(row, column);
            cells << (cell ? cell->text() : QString());
        }
        if (!cells.isEmpty())
            lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool frmImport::handleMenuItem(const QString& name)
{
    QTableWidgetItem* cell = dvMatch->currentItem();
    if (isItem(name, "EditCopy") || isItem(name, "EditCut")) {
        const QList<QTableWidgetItem*> selected = dvMatch->selectedItems();
        if (!selected.isEmpty())
            QGuiApplication::clipboard()->setText(selectedCellsText());
        else if (cell)
            QGuiApplication::clipboard()->setText(cell->text());
        if (isItem(name, "EditCut")) {
            // Only destinations are emptied: the sources stand for the file's columns.
            for (QTableWidgetItem* cut : selected.isEmpty() && cell ? QList{cell} : selected)
                if (cut->flags() & Qt::ItemIsEditable)
                    cut->setText(QString());
        }
        return true;
    }
    if (isItem(name, "EditPaste")) {
        // Only a destination takes a pasted name; Import checks it against the table.
        if (cell && (cell->flags() & Qt::ItemIsEditable))
            cell->setText(QGuiApplication::clipboard()->text());
        return true;
    }
    if (isItem(name, "EditSelectAll")) {
        dvMatch->selectAll();
        return true;
    }
    return false;
}
