#pragma once

#include "platform/Dialogs.h"

// The real dialogs, shown as application-modal Qt dialogs.
class QtDialogService : public DialogService {
public:
    void showMessage(const QString& text) override;
    bool confirm(const QString& message, const QString& explanation, const QString& actionButton,
                 const QString& cancelButton) override;
    QString openFile(const QString& title, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedName,
                     const QString& filter) override;
    void showModal(QDialog& window) override;
};
