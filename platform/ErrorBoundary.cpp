/*
 * Reports an error that escaped a guarded handler through the installed dialog service.
 */
#include "platform/ErrorBoundary.h"

void showUnhandledError(const std::exception* error)
{
    const QString what = error ? QString::fromUtf8(error->what()) : QStringLiteral("unknown error");
    dialogs().showMessage(QStringLiteral("An unexpected error occurred: ") + what);
}
