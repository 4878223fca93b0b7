#pragma once

#include "platform/Dialogs.h"

#include <memory>

class QRect;
class QWidget;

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

    // The one-button box of showMessage, fitted to `screenArea`, the part of its screen that
    // windows may take: a message that fits there in Qt's own message box, a longer one (a
    // refusal that lists many problems) in a box whose text scrolls, every line of it, above an
    // OK button that stays on the screen.
    static std::unique_ptr<QDialog> messageBox(const QString& text, const QRect& screenArea,
                                               QWidget* parent);
};
