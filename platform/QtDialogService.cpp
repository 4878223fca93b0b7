#include "platform/QtDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

void QtDialogService::showMessage(const QString& text)
{
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtDialogService::confirm(const QString& message, const QString& explanation,
                              const QString& actionButton, const QString& cancelButton)
{
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    box.setInformativeText(explanation);
    QPushButton* action = box.addButton(actionButton, QMessageBox::AcceptRole);
    // An empty cancel text makes the action the only button (a notice that asks nothing).
    if (!cancelButton.isEmpty()) {
        QPushButton* cancel = box.addButton(cancelButton, QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
    }
    box.exec();
    return box.clickedButton() == action;
}

QString QtDialogService::openFile(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), title, QString(), filter);
}

QString QtDialogService::saveFile(const QString& title, const QString& suggestedName,
                                  const QString& filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), title,
                                        QDir::home().filePath(suggestedName), filter);
}

void QtDialogService::showModal(QDialog& window)
{
    window.exec();
}
