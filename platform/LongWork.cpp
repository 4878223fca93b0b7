#include "platform/LongWork.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

LongWork* current = nullptr;
// A Quit asked for while work ran.
std::function<void()> waitingQuit;

} // namespace

std::chrono::milliseconds LongWork::keepAliveInterval{100};

LongWork::LongWork(QWidget& window, const QList<QWidget*>& controls, QString stillRunning)
    : outer_(current), window_(&window), stillRunning_(std::move(stillRunning))
{
    current = this;
    for (QWidget* control : controls) {
        if (control->isEnabled()) {
            control->setEnabled(false);
            disabled_ << control;
        }
    }
    window.installEventFilter(this);
    sinceEventsGotThrough_.start();
}

LongWork::~LongWork()
{
    for (const QPointer<QWidget>& control : std::as_const(disabled_))
        if (control)
            control->setEnabled(true);
    if (window_)
        window_->removeEventFilter(this);
    current = outer_;
    if (!current && waitingQuit) {
        // Queued, so that the handler that did the work returns first: nothing of it then
        // runs on a closed connection. Asked again there, in case other work has begun.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [quit = std::exchange(waitingQuit, {})] { quitWhenDone(quit); }, Qt::QueuedConnection);
    }
}

bool LongWork::running()
{
    return current != nullptr;
}

bool LongWork::mayChangeCompanyFile()
{
    if (!current)
        return true;
    dialogs().showMessage(current->stillRunning_);
    return false;
}

bool LongWork::quitWhenDone(std::function<void()> quit)
{
    if (current) {
        waitingQuit = std::move(quit);
        return false;
    }
    quit();
    return true;
}

void LongWork::letEventsThrough()
{
    LongWork* work = current;
    if (!work)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    work->sinceEventsGotThrough_.restart();
}

void LongWork::keepAlive()
{
    if (current && current->sinceEventsGotThrough_.elapsed() >= keepAliveInterval.count())
        letEventsThrough();
}

bool LongWork::eventFilter(QObject* watched, QEvent* event)
{
    // The window that shows the work stays open until the work is over.
    if (watched == window_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return false;
}
