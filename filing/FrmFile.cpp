/*
 * Runs the file-building window. The person picks a target path and presses Build. The window then
 * checks for unsaved changes and hands the database, the kind and the path to
 * filing::buildSubmissionFile, with itself as the progress sink. For its lifetime the window is
 * also the record builder's count sink. Progress lines repaint the messages, and count reports
 * keep the LongWork alive, so the window stays drawn while the build runs. The kind is read from
 * the application's gType on each use, so the title, the default file name and the build all
 * follow it.
 */
#include "filing/FrmFile.h"

#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"

#include <QDir>
#include <QScrollBar>

#include <optional>

namespace {

filing::FilingKind currentKind()
{
    // Any gType other than "W2" means a 1099.
    return App().gType == QLatin1String("W2") ? filing::FilingKind::W2
                                              : filing::FilingKind::Form1099;
}

} // namespace

frmFile::frmFile()
{
    Layout();
    CreateControls();
    // The window becomes the count sink only once its controls exist. A later window replaces it
    // as sink, which the destructor allows for.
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
    setWindowTitle(QStringLiteral("File"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    setMinimumSize(64, 64);
    resize(618, 422);
}

void frmFile::CreateControls()
{
    Label1 = new Label(QStringLiteral("File Path"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 120, 20);

    txtFileName = new TextField(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(20, 36, 451, 24);

    btnFind = new PushButton(QStringLiteral("Browse"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setGeometry(479, 35, 84, 26);

    lblMsg = new Label(QStringLiteral("Messages"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(20, 72, 120, 20);

    taMsg = new TextArea(this);
    taMsg->setObjectName(QStringLiteral("taMsg"));
    taMsg->setGeometry(20, 94, 543, 273);
    taMsg->setReadOnly(true);
    taMsg->setFrameShape(QFrame::NoFrame);
    taMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    taMsg->setFocusPolicy(Qt::ClickFocus);

    btnBuild = new PushButton(QStringLiteral("Build"), this);
    btnBuild->setObjectName(QStringLiteral("btnBuild"));
    btnBuild->setGeometry(395, 382, 80, 26);

    btnClose = new PushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(483, 382, 80, 26);

    // With no default or auto-default button, Enter in the path field presses nothing.
    for (PushButton* button : {btnFind, btnBuild, btnClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(txtFileName, btnFind);
    setTabOrder(btnFind, btnBuild);
    setTabOrder(btnBuild, btnClose);

    connect(btnFind, &QPushButton::clicked, this, guarded([this](bool) { btnFind_Pressed(); }));
    connect(btnBuild, &QPushButton::clicked, this, guarded([this](bool) { btnBuild_Pressed(); }));
    connect(btnClose, &QPushButton::clicked, this, guarded([this](bool) { btnClose_Pressed(); }));
    setAccessibleDescriptions(this);
}

void frmFile::Event_Opening()
{
    setWindowTitle(currentKind() == filing::FilingKind::W2 ? QStringLiteral("File W2")
                                                           : QStringLiteral("File 1099"));
}

void frmFile::btnFind_Pressed()
{
    // The default file name depends on the kind. An empty path means the dialog was cancelled, so
    // the earlier choice stays.
    const QString path = dialogs().saveFile(
        QStringLiteral("Save As"),
        currentKind() == filing::FilingKind::W2 ? QStringLiteral("W2REPORT.txt")
                                                : QStringLiteral("IRSTax.txt"),
        QString());
    if (path.isEmpty())
        return;
    // Build uses outFile, not the field's text, so typing into the field does not change the
    // target.
    outFile = path;
    txtFileName->setValue(QDir::toNativeSeparators(path));
}

void frmFile::btnBuild_Pressed()
{
    const filing::FilingKind kind = currentKind();
    // Pressing Build before a path is chosen only shows the message.
    if (outFile.isEmpty()) {
        dialogs().showMessage(msg::ChooseFileFirst);
        return;
    }
    Database* db = App().gDB.get();
    // With no open database the method returns without building.
    if (!utlData::IsDbOpen(db))
        return;
    // Made once the unsaved changes are checked: no build runs while the person reads about
    // them, so no command is refused meanwhile. Up to the build's outcome the window paints
    // itself but takes no button and no closing, and no command changes the company file under
    // the build.
    std::optional<LongWork> work;
    try {
        const QString unsaved = unsavedChanges(*db, kind);
        if (!unsaved.isEmpty()) {
            dialogs().showMessage(unsaved);
            return;
        }
        work.emplace(*this, QList<QWidget*>{btnFind, btnBuild, btnClose},
                     msg::BuildStillRunning.arg(filing::kindName(kind)));
        // work is destroyed however the method leaves: by return, success or exception.
        filing::buildSubmissionFile(*db, kind, outFile, *this);
    } catch (const filing::FilingError& error) {
        // A FilingError message already carries its prefix, so it is shown as is.
        dialogs().showMessage(error.message());
    } catch (const DbError& error) {
        // A DbError gets the kind's Create error prefix. Other exceptions leave this method.
        dialogs().showMessage(filing::createErrorPrefix(kind) + error.message());
    }
}

QString frmFile::unsavedChanges(Database& db, filing::FilingKind kind) const
{
    // The build reads the saved rows: what the main window shows unsaved would be left out.
    QStringList unsaved;
    // An unset callback counts as nothing unsaved.
    const QStringList panels = unsavedGeneralPanels ? unsavedGeneralPanels(db, kind) : QStringList();
    if (!panels.isEmpty())
        unsaved << msg::SaveGeneralPageFirst.arg(panels.join(QStringLiteral(", ")));
    const QString record = unsavedRecord ? unsavedRecord(db, kind) : QString();
    if (!record.isEmpty())
        unsaved << msg::SaveRecordFirst.arg(filing::kindName(kind), record);
    // The two notices are separated by a blank line. An empty result lets the build go on.
    return unsaved.join(QStringLiteral("\n\n"));
}

void frmFile::btnClose_Pressed()
{
    close();
}

void frmFile::showLine(const QString& line)
{
    // Moving to the end first makes each line append, even after the person has clicked elsewhere
    // in the text. Lines end in CR LF.
    taMsg->moveCursor(QTextCursor::End);
    taMsg->insertPlainText(line + QStringLiteral("\r\n"));
    taMsg->verticalScrollBar()->setValue(taMsg->verticalScrollBar()->maximum());
    repaintMessages();
}

void frmFile::recordsBuilt(qint64 count)
{
    Q_UNUSED(count);
    // The count is ignored: each report only keeps the LongWork alive.
    LongWork::keepAlive();
}

void frmFile::repaintMessages()
{
    // repaint paints at once, unlike update, which would wait for the event loop.
    taMsg->viewport()->repaint();
    lblMsg->repaint();
    // Lets the window system see the window alive (exposed, moved, redrawn) without taking any
    // input from the person, which waits until the build is done.
    LongWork::letEventsThrough();
}
