#include "platform/ErrorBoundary.h"
#include "shell/FrmMain.h"
#include "shell/Ledgerwick.h"
#include "shell/MnuBar.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The help window's web view wants this before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Ledgerwick app(argc, argv);
    mnuBar::instance();
    // The main window opens the company file and loads the screen as it opens. An error that
    // its opening lets pass (the data folder cannot be made, say) is shown, and the window
    // stays open.
    guarded([] { frmMain::instance(); })();
    return app.exec();
}
