#pragma once

#include "database/RecCount.h"
#include "filing/FilingBuild.h"
#include "platform/Controls.h"
#include "platform/GlobalWindow.h"
#include "platform/NoCancelDialog.h"

#include <QStringList>

#include <functional>

class Database;

// The filing window: builds the W-2 or the 1099 submission file ("File W2" or "File 1099", as
// gType says) from the saved company data and writes it to the file chosen with "Browse". The
// record builder reports the row count of its latest query to it while it exists.
class frmFile : public GlobalWindow<frmFile, NoCancelDialog>,
                public utlData::RecCountSink,
                public filing::BuildProgress {
    Q_OBJECT
public:
    frmFile();
    ~frmFile() override;

    TextField* txtFileName = nullptr;
    Label* Label1 = nullptr;
    PushButton* btnFind = nullptr;
    PushButton* btnBuild = nullptr;
    Label* lblMsg = nullptr;
    TextArea* taMsg = nullptr;
    PushButton* btnClose = nullptr;

    // The panels of the main window's "General" page that a build of that kind reads and whose
    // shown values differ from the saved rows, by their captions: "Build" refuses while there are
    // any. The command that opens the window hands it over; opened on its own, the window checks
    // nothing.
    std::function<QStringList(Database& db, filing::FilingKind kind)> unsavedGeneralPanels;
    // The same for the employee or payee panel: the employee or payee shown with changes that are
    // not saved, as a refusal names them, or "".
    std::function<QString(Database& db, filing::FilingKind kind)> unsavedRecord;

    // The chosen output file; empty until "Browse" chooses one.
    QString outFile;
    // The row count of the record builder's latest query.
    qint64 recCount = 0;
    void setRecCount(qint64 count) override { recCount = count; }
    // While a large build runs: the window shows itself again now and then.
    void recordsBuilt(qint64 count) override;

    void Event_Opening() override;
    void btnFind_Pressed();
    void btnBuild_Pressed();
    void btnClose_Pressed();

    // A progress line: appended to the message area, which is shown again at once.
    void showLine(const QString& line) override;

private:
    void Layout();
    void CreateControls();
    // What the main window shows and has not saved, as the refusal of a build says it; "" when
    // nothing.
    QString unsavedChanges(Database& db, filing::FilingKind kind) const;
    // Paints the message area and its label at once, as a build cannot return to the event loop.
    void repaintMessages();
};
