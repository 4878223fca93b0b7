#pragma once

#include <QString>

#include <memory>

class QDialog;

// Every message box, confirmation and file picker of the program goes through this one
// interface, so that tests can answer them from a script instead of blocking on a modal dialog.
class DialogService {
public:
    virtual ~DialogService() = default;

    // A one-button message box.
    virtual void showMessage(const QString& text) = 0;
    // A confirmation: true only when the action button was pressed.
    virtual bool confirm(const QString& message, const QString& explanation,
                         const QString& actionButton, const QString& cancelButton) = 0;
    // File pickers: the chosen path, or an empty text when the user cancelled.
    virtual QString openFile(const QString& title, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& suggestedName,
                             const QString& filter) = 0;
    // Shows a window modally and returns when the user has closed it.
    virtual void showModal(QDialog& window) = 0;
};

// The service in use: the one installed last, or the real dialogs when none was installed.
DialogService& dialogs();
// Installs a service and returns the one it replaces (null for the built-in real dialogs).
std::unique_ptr<DialogService> installDialogs(std::unique_ptr<DialogService> service);
