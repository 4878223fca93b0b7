/*
 * Each expect call appends a step to a queue, and every dialog the program opens goes through
 * takeStep, which logs the shown line, checks the front step's kind and pops it. With an empty
 * queue or a step of another kind, a failure is added, the step stays queued, and the dialog
 * answers as cancelled: an empty path, false, or no action. DialogScript puts a fresh
 * ScriptedDialogs in place through installDialogs and, at its end, checks that the queue emptied
 * before putting back the service it replaced.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

void ScriptedDialogs::expectMessage(const QString& text)
{
    script_.push_back({Kind::Message, text});
}

void ScriptedDialogs::expectMessage(const QString& text, std::function<void()> whileShown)
{
    script_.push_back({Kind::Message, text, false, {}, std::move(whileShown)});
}

void ScriptedDialogs::expectMessageStartingWith(const QString& prefix)
{
    script_.push_back({Kind::MessagePrefix, prefix});
}

void ScriptedDialogs::expectConfirm(bool pressAction)
{
    script_.push_back({Kind::Confirm, QString(), pressAction});
}

void ScriptedDialogs::expectOpenFile(const QString& path)
{
    script_.push_back({Kind::OpenFile, path});
}

void ScriptedDialogs::expectSaveFile(const QString& path)
{
    script_.push_back({Kind::SaveFile, path});
}

void ScriptedDialogs::expectModal(std::function<void(QDialog&)> whileOpen)
{
    script_.push_back({Kind::Modal, QString(), false, std::move(whileOpen)});
}

void ScriptedDialogs::showModal(QDialog& window)
{
    Step step;
    if (!takeStep(Kind::Modal, QStringLiteral("window: ") + window.windowTitle(), step))
        return;
    // The window is shown without exec(), so no nested event loop holds the test; whileOpen acts
    // on it synchronously.
    window.show();
    if (step.whileOpen)
        step.whileOpen(window);
    // A whileOpen that pressed a closing button has already hidden the window, so close() runs
    // only when it still shows.
    if (window.isVisible())
        window.close();
}

bool ScriptedDialogs::takeStep(Kind kind, const QString& shownText, Step& step)
{
    // The line is logged before any check, so shown() also lists dialogs that failed the script.
    shown_ << shownText;
    const bool messageKind = kind == Kind::Message;
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << shownText.toStdString();
        return false;
    }
    step = script_.front();
    // A message matches both an exact step and a prefix step; showMessage tells the two apart
    // afterwards.
    const bool matches = step.kind == kind
                         || (messageKind && step.kind == Kind::MessagePrefix);
    // On a mismatch the front step is not popped, so a later dialog of the right kind can still
    // answer it.
    if (!matches) {
        ADD_FAILURE() << "Dialog out of script: " << shownText.toStdString();
        return false;
    }
    script_.pop_front();
    return true;
}

void ScriptedDialogs::showMessage(const QString& text)
{
    Step step;
    if (!takeStep(Kind::Message, QStringLiteral("message: ") + text, step))
        return;
    if (step.kind == Kind::Message)
        EXPECT_EQ(step.text.toStdString(), text.toStdString());
    else
        EXPECT_TRUE(text.startsWith(step.text))
            << "message \"" << text.toStdString() << "\" does not start with \""
            << step.text.toStdString() << "\"";
    if (step.whileShown)
        step.whileShown();
}

bool ScriptedDialogs::confirm(const QString& message, const QString& explanation,
                              const QString& actionButton, const QString& cancelButton)
{
    // Recorded before takeStep, so a test can check the buttons even of a confirmation that was
    // out of script.
    lastConfirmButtons = actionButton + QLatin1Char('|') + cancelButton;
    Step step;
    if (!takeStep(Kind::Confirm, QStringLiteral("confirm: ") + message + QStringLiteral(" / ")
                                     + explanation,
                  step))
        return false;
    return step.accept;
}

QString ScriptedDialogs::openFile(const QString& title, const QString&)
{
    Step step;
    return takeStep(Kind::OpenFile, QStringLiteral("open file: ") + title, step) ? step.text
                                                                                 : QString();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& suggestedName, const QString&)
{
    // Kept before takeStep, for the same reason as the confirmation's buttons.
    lastSuggestedName = suggestedName;
    Step step;
    return takeStep(Kind::SaveFile, QStringLiteral("save file: ") + title, step) ? step.text
                                                                                 : QString();
}

DialogScript::DialogScript()
{
    auto fresh = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before the move empties `fresh`; the installed service owns the
    // object from then on.
    dialogs_ = fresh.get();
    previous_ = installDialogs(std::move(fresh));
}

DialogScript::~DialogScript()
{
    // Checked while the scripted service is still the installed one, before installDialogs swaps
    // it out.
    EXPECT_TRUE(dialogs_->allAnswered()) << "An expected dialog never appeared.";
    installDialogs(std::move(previous_));
}
