#pragma once

#include "platform/Dialogs.h"
#include "support/QStringPrinter.h"

#include <QStringList>

#include <deque>
#include <functional>

// Answers the program's dialogs from a script. A dialog that the script does not expect next
// fails the test and is answered as cancelled, so no test ever waits on a modal dialog.
class ScriptedDialogs : public DialogService {
public:
    void expectMessage(const QString& text);
    // The same, with `whileShown` run while the message is on the screen, as what the person or
    // an accessibility client does before answering it.
    void expectMessage(const QString& text, std::function<void()> whileShown);
    void expectMessageStartingWith(const QString& prefix);
    void expectConfirm(bool pressAction);
    void expectOpenFile(const QString& path); // an empty path answers "cancelled"
    void expectSaveFile(const QString& path);
    // A modal window: `whileOpen` runs with the shown window (press its buttons there); the
    // window is closed afterwards if it is still open.
    void expectModal(std::function<void(QDialog&)> whileOpen = {});

    // Every dialog shown so far, one line each ("message: ...", "confirm: ...", ...).
    const QStringList& shown() const { return shown_; }
    bool allAnswered() const { return script_.empty(); }

    void showMessage(const QString& text) override;
    bool confirm(const QString& message, const QString& explanation, const QString& actionButton,
                 const QString& cancelButton) override;
    QString openFile(const QString& title, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedName,
                     const QString& filter) override;
    void showModal(QDialog& window) override;

    QString lastSuggestedName;
    QString lastConfirmButtons; // "action|cancel" of the latest confirmation

private:
    enum class Kind { Message, MessagePrefix, Confirm, OpenFile, SaveFile, Modal };
    struct Step {
        Kind kind = Kind::Message;
        QString text;
        bool accept = false;
        std::function<void(QDialog&)> whileOpen = {};
        std::function<void()> whileShown = {};
    };
    bool takeStep(Kind kind, const QString& shownText, Step& step);

    std::deque<Step> script_;
    QStringList shown_;
};

// Installs a fresh script for the life of a test and checks at its end that every expected
// dialog appeared; the script in place before comes back afterwards.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    ScriptedDialogs* operator->() { return dialogs_; }
    ScriptedDialogs& operator*() { return *dialogs_; }

private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<DialogService> previous_;
};
