#pragma once

#include "platform/Database.h"

#include <QApplication>
#include <QString>

#include <memory>

// The application object: the state that the windows and panels share, which everything reaches
// through App(), and the program's version data. Its one behaviour of its own is the last guard
// against an error that an event handler lets pass (notify).
class Ledgerwick : public QApplication {
    Q_OBJECT
public:
    static constexpr int majorVersion = 1;
    static constexpr int minorVersion = 0;
    static constexpr int patchVersion = 4;
    static constexpr int nonReleaseVersion = 16;
    // 3 marks a final build (0 development, 1 alpha, 2 beta); only the version text is shown.
    static constexpr int stageCode = 3;

    // "1.0.4.16": major, minor, patch and non-release version.
    static QString versionText();
    // The maker's notice, also shown in the about window.
    static QString noticeText();

    Ledgerwick(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Empty while no 1099 return type is chosen; only its emptiness is tested.
    QString g1099Type;
    // The company file, or an opened backup in its place. None until the main window opens.
    // The File menu's "Quit" closes it; the application object never does. It holds this copy's
    // claim on its file, so that no other copy of the program opens that file meanwhile, and
    // while a backup is open the claim on the company file as well; the claims end with the
    // connection.
    std::unique_ptr<Database> gDB;
    // "W2" or "1099", set by the filing and import commands right before they show their window.
    QString gType;
    // Raised while the 1099 parameters are loaded and their return type restored.
    bool param1099Loading = false;
    // Raised while a payee row is loaded into the payee panel.
    bool vendorLoading = false;
};

// The one application object. Aborts when the running application is not a Ledgerwick, which
// can only be a programming error: it is created before any window.
Ledgerwick& App();
