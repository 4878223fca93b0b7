#include "platform/ErrorBoundary.h"
#include "platform/Ledgerwick.h"
#include "shell/FrmMain.h"
#include "shell/MnuBar.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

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
    // The main window closes as it opens when another copy of the program has the company file
    // open. With no window shown, nothing could ever end the event loop: this copy ends here.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shown = [](const QWidget* window) { return window->isVisible(); };
    if (std::none_of(windows.begin(), windows.end(), shown))
        return EXIT_FAILURE;
    return app.exec();
}
