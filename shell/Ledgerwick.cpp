/*
 * Defines the application object, whose constructor stamps the version text, and App(), which
 * returns it or stops the program when it is missing.
 */
#include "shell/Ledgerwick.h"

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

Ledgerwick& App()
{
    auto* app = qobject_cast<Ledgerwick*>(QCoreApplication::instance());
    if (!app)
        qFatal("App(): the application object is missing or is not a Ledgerwick");
    return *app;
}
