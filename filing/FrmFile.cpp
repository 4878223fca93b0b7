#include "filing/FrmFile.h"

#include "platform/ErrorBoundary.h"
#include "shell/Ledgerwick.h"

frmFile::frmFile()
{
    Layout();
    CreateControls();
    utlData::setRecCountSink(this);
}

frmFile::~frmFile()
{
    // A closed window lingers until Qt deletes it; by then a newer one may be the sink.
    if (utlData::recCountSink() == this)
        utlData::setRecCountSink(nullptr);
}

void frmFile::Layout()
{
    setObjectName(QStringLiteral("frmFile"));
    setModal(true);
    resize(600, 400);
}

void frmFile::CreateControls()
{
    btnClose = new PushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setGeometry(500, 360, 80, 24);
    connect(btnClose, &QPushButton::clicked, this, guarded([this](bool) { btnClose_Pressed(); }));
    setAccessibleDescriptions(this);
}

void frmFile::Event_Opening()
{
    setWindowTitle(App().gType == QLatin1String("W2") ? QStringLiteral("File W2")
                                                      : QStringLiteral("File 1099"));
}

void frmFile::btnClose_Pressed()
{
    close();
}
