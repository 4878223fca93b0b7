#include "platform/Ledgerwick.h"

#include "platform/ErrorBoundary.h"

#include <QtGlobal>

QString Ledgerwick::versionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(majorVersion)
        .arg(minorVersion)
        .arg(patchVersion)
        .arg(nonReleaseVersion);
}

QString Ledgerwick::noticeText()
{
    return QStringLiteral("\u00a9 2024 Tamsel Software");
}

Ledgerwick::Ledgerwick(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(versionText());
}

bool Ledgerwick::notify(QObject* receiver, QEvent* event)
{
    // The last guard: an event handler of ours that lets an error pass (a window's opening, for
    // instance) has it shown, and the program goes on. Signal handlers are guarded where they
    // are connected.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUnhandledError(&error);
    } catch (...) {
        showUnhandledError(nullptr);
    }
    return false;
}

Ledgerwick& App()
{
    auto* app = qobject_cast<Ledgerwick*>(QCoreApplication::instance());
    if (!app)
        qFatal("App(): the application object is missing or is not a Ledgerwick");
    return *app;
}
