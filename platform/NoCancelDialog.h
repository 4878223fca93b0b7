#pragma once

#include <QDialog>
#include <QKeyEvent>

// A dialog without a cancel button, closed only by its own buttons: Escape, which QDialog takes
// as a cancel, does nothing.
class NoCancelDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};
