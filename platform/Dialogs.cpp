/*
 * Holds the process's dialog service in a function-local static, creating the real Qt one lazily.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogService.h"

namespace {

std::unique_ptr<DialogService>& installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

} // namespace

DialogService& dialogs()
{
    if (!installed())
        installed() = std::make_unique<QtDialogService>();
    return *installed();
}

std::unique_ptr<DialogService> installDialogs(std::unique_ptr<DialogService> service)
{
    std::unique_ptr<DialogService> previous = std::move(installed());
    // Installing null makes the next dialogs() call create the real service again.
    installed() = std::move(service);
    return previous;
}
