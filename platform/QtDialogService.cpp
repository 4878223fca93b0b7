#include "platform/QtDialogService.h"

#include "platform/LongWork.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <climits>

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// Room that the window system's frame and title bar take around a box, and the width of the
// text of a long message: lines of about a hundred characters, as a refusal's are.
constexpr int kFrameRoom = 60;
constexpr int kLongTextWidth = 720;
// A message box wraps its text at no more than this width, and less on a narrow screen, and
// adds its margins and its button row to the height of the text.
constexpr int kMessageBoxTextWidth = 500;
constexpr int kMessageBoxRoom = 120;
// A longer text is not measured, which would take long: it needs every bit of room there is.
constexpr qsizetype kMostMeasured = 20000;

// Whether Qt's message box would fit the area: its text is measured as wrapped somewhat narrower
// than the box wraps it, which only ever overstates its height.
bool fitsMessageBox(const QString& text, const QRect& area)
{
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int roomForText = area.height() - kFrameRoom - kMessageBoxRoom;
    if (text.size() > kMostMeasured
        || text.count(QLatin1Char('\n')) * metrics.lineSpacing() > roomForText)
        return false;
    const int width = qMin(area.width() / 2, kMessageBoxTextWidth) * 4 / 5;
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text).height()
           <= roomForText;
}

std::unique_ptr<QDialog> scrollingMessageBox(const QString& text, const QRect& area,
                                             QWidget* parent)
{
    auto box = std::make_unique<QDialog>(parent);
    box->setWindowTitle(QApplication::applicationDisplayName());
    auto* shown = new QPlainTextEdit(box.get());
    shown->setObjectName(QStringLiteral("messageText"));
    shown->setReadOnly(true);
    shown->setPlainText(text);
    shown->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.get());
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, box.get(), &QDialog::accept);
    auto* layout = new QVBoxLayout(box.get());
    layout->addWidget(shown);
    layout->addWidget(buttons);

    // As tall as the text needs, up to what the area holds with the frame around the box.
    const int width = qMin(kLongTextWidth, area.width() - 2 * kFrameRoom);
    const QMargins margins = layout->contentsMargins();
    const int chrome = margins.top() + margins.bottom() + layout->spacing()
                       + buttons->sizeHint().height() + 2 * shown->frameWidth()
                       + 2 * static_cast<int>(shown->document()->documentMargin());
    const int textWidth = width - margins.left() - margins.right() - 2 * shown->frameWidth()
                          - shown->verticalScrollBar()->sizeHint().width();
    const int most = area.height() - 2 * kFrameRoom;
    const QFontMetrics metrics(shown->font());
    const int needed =
        text.size() > kMostMeasured
            ? most
            : metrics.boundingRect(QRect(0, 0, textWidth, INT_MAX), Qt::TextWordWrap, text).height()
                  + chrome;
    box->resize(width, qBound(chrome + 4 * metrics.lineSpacing(), needed, most));
    box->move(area.center() - box->rect().center());
    return box;
}

} // namespace

std::unique_ptr<QDialog> QtDialogService::messageBox(const QString& text, const QRect& screenArea,
                                                     QWidget* parent)
{
    if (!fitsMessageBox(text, screenArea))
        return scrollingMessageBox(text, screenArea, parent);
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

void QtDialogService::showMessage(const QString& text)
{
    QWidget* parent = dialogParent();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const LongWork::Answering answering;
    messageBox(text, screen->availableGeometry(), parent)->exec();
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
    const LongWork::Answering answering;
    box.exec();
    return box.clickedButton() == action;
}

QString QtDialogService::openFile(const QString& title, const QString& filter)
{
    const LongWork::Answering answering;
    return QFileDialog::getOpenFileName(dialogParent(), title, QString(), filter);
}

QString QtDialogService::saveFile(const QString& title, const QString& suggestedName,
                                  const QString& filter)
{
    const LongWork::Answering answering;
    return QFileDialog::getSaveFileName(dialogParent(), title,
                                        QDir::home().filePath(suggestedName), filter);
}

void QtDialogService::showModal(QDialog& window)
{
    const LongWork::Answering answering;
    window.exec();
}
