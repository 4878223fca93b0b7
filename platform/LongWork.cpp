#include "platform/LongWork.h"

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

LongWork* current = nullptr;
// A Quit asked for while work ran.
std::function<void()> waitingQuit;
// Dialogs open that the person answers while work runs.
int answering = 0;

// What the person does with the mouse, the keyboard, a pen or a finger, shortcuts and input
// methods included; the window system's own events (painting, exposing, closing) are no input.
bool isPersonsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// A button pressed through the accessibility interface clicks a tenth of a second later: Qt shows
// the press as a click of the mouse (QAbstractButton::animateClick). While work runs the person's
// own clicks and keys never reach a button, so a button held down then has such a click to come.
bool aClickIsComing()
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets)
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown())
            return true;
    return false;
}

// Longer than a press takes to click, and short enough that the end of the work never hangs on a
// button that something else holds down.
constexpr std::chrono::milliseconds kLongestPress{1000};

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
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sinceEventsGotThrough_.start();
}

LongWork::~LongWork()
{
    // Whatever the person pressed since events last got through goes too: the work's last steps
    // (a list refilled, a panel reset) let nothing through, and a click held until now would
    // land on the screen they made.
    dropQueuedInput();
    awaitComingClicks();
    QApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QWidget>& control : std::as_const(disabled_))
        if (control)
            control->setEnabled(true);
    current = outer_;
    if (!current && waitingQuit) {
        // Queued, so that the handler that did the work returns first: nothing of it then
        // runs on a closed connection. Asked again there, in case other work has begun.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [quit = std::exchange(waitingQuit, {})] { quitWhenDone(quit); }, Qt::QueuedConnection);
    }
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
    dropQueuedInput();
    work->sinceEventsGotThrough_.restart();
}

void LongWork::keepAlive()
{
    if (current && current->sinceEventsGotThrough_.elapsed() >= keepAliveInterval.count())
        letEventsThrough();
}

void LongWork::dropQueuedInput()
{
    // Every kind of event is taken, so that the person's input is not left queued for later, as
    // ExcludeUserInputEvents would leave it; the filter drops it on its way.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void LongWork::awaitComingClicks()
{
    // A press taken with the work's last events would click after the work, on the screen it
    // made and with nothing to refuse it: the work waits for that click, which then meets the
    // rule (a refusal, or for Quit the wait) like any other press during the work.
    if (!aClickIsComing())
        return;
    const QDeadlineTimer deadline(kLongestPress);
    QEventLoop waiting;
    // Looked at now and then, as the click comes from a timer inside the button.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, &waiting, [&] {
        if (!aClickIsComing() || deadline.hasExpired())
            waiting.quit();
    });
    look.start();
    waiting.exec();
}

bool LongWork::eventFilter(QObject* watched, QEvent* event)
{
    // The window that shows the work stays open until the work is over.
    if (watched == window_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return answering == 0 && isPersonsInput(event->type());
}

LongWork::Answering::Answering() : duringWork_(current != nullptr)
{
    if (!duringWork_)
        return;
    dropQueuedInput();
    ++answering;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

LongWork::Answering::~Answering()
{
    if (!duringWork_)
        return;
    QApplication::restoreOverrideCursor();
    --answering;
}
