#include "import/FrmImport.h"

#include "platform/ErrorBoundary.h"
#include "shell/Ledgerwick.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

bool isItem(const QString& name, const char* item)
{
    return name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0;
}

} // namespace

frmImport::frmImport()
{
    Layout();
    CreateControls();
}

void frmImport::Layout()
{
    setObjectName(QStringLiteral("frmImport"));
    setModal(true);
    resize(600, 400);
}

void frmImport::CreateControls()
{
    dvMatch = new QTableWidget(0, 2, this);
    dvMatch->setObjectName(QStringLiteral("dvMatch"));
    dvMatch->setHorizontalHeaderLabels({QStringLiteral("Source"), QStringLiteral("Destination")});
    dvMatch->setGeometry(20, 20, 560, 320);

    btnClose = new PushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setGeometry(500, 360, 80, 24);
    connect(btnClose, &QPushButton::clicked, this, guarded([this](bool) { btnClose_Pressed(); }));
    setAccessibleDescriptions(this);
}

void frmImport::Event_Opening()
{
    setWindowTitle(App().gType == QLatin1String("W2") ? QStringLiteral("Import W2")
                                                      : QStringLiteral("Import 1099"));
}

void frmImport::btnClose_Pressed()
{
    close();
}

bool frmImport::handleMenuItem(const QString& name)
{
    QTableWidgetItem* cell = dvMatch->currentItem();
    if (isItem(name, "EditCopy")) {
        if (cell)
            QGuiApplication::clipboard()->setText(cell->text());
        return true;
    }
    if (isItem(name, "EditCut")) {
        if (cell) {
            QGuiApplication::clipboard()->setText(cell->text());
            cell->setText(QString());
        }
        return true;
    }
    if (isItem(name, "EditPaste")) {
        const int row = dvMatch->currentRow();
        const int column = dvMatch->currentColumn();
        if (row >= 0 && column >= 0) {
            const QString text = QGuiApplication::clipboard()->text();
            if (cell)
                cell->setText(text);
            else
                dvMatch->setItem(row, column, new QTableWidgetItem(text));
        }
        return true;
    }
    if (isItem(name, "EditSelectAll")) {
        dvMatch->selectAll();
        return true;
    }
    return false;
}
