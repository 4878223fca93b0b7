#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>
#include <QWidget>

#include <type_traits>

// Each window class of the program has one window at a time, reached through the class's
// accessor. A window class derives from GlobalWindow with itself and its Qt base class:
//
//     class frmFile : public GlobalWindow<frmFile, QDialog> {
//         Q_OBJECT
//     public:
//         frmFile();                          // builds the window
//         void Event_Opening() override;      // runs once, when the window is first shown
//     };
//
//     frmFile::instance()->exec();            // a dialog: modal
//     frmHelp::instance()->show();            // any other window
//
// instance() builds a window when there is none; callers show it. The window is the instance
// from the moment its construction starts, so calls made while it is being built or opened
// (from its constructor, its Event_Opening or anything these set off) get this same window.
//
// Closing a window ends it as the instance at once, although Qt deletes it only later
// (WA_DeleteOnClose); the next instance() builds a fresh window, whose Event_Opening runs again.
// A window class that overrides closeEvent() hands the event on to GlobalWindow::closeEvent().
template <class Window, class Base = QWidget>
class GlobalWindow : public Base {
    static_assert(std::is_base_of_v<QWidget, Base>, "a global window is a QWidget");

public:
    static Window* instance()
    {
        if (Window* window = existing())
            return window;
        return new Window;
    }

    // The current window, or null when there is none.
    static Window* existing() { return static_cast<Window*>(current_); }

    // The window's opening handler: runs once, when the window is first shown.
    virtual void Event_Opening() {}

protected:
    GlobalWindow() : Base(nullptr)
    {
        Q_ASSERT_X(!current_, "GlobalWindow", "windows are made through instance()");
        current_ = this;
        this->setAttribute(Qt::WA_DeleteOnClose);
        if constexpr (std::is_base_of_v<QDialog, Base>) {
            // QDialog::done() (accept, reject, Escape) closes the dialog without a close event;
            // finished() is the one signal that every way of closing a dialog sends.
            QObject::connect(this, &QDialog::finished, this, [this] { forget(); });
        }
    }

    ~GlobalWindow() override { forget(); }

    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        // Showing the window again, or restoring it after it was minimised, is not a new opening.
        if (!opened_) {
            opened_ = true;
            Event_Opening();
        }
    }

    void closeEvent(QCloseEvent* event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted())
            forget();
    }

private:
    void forget()
    {
        if (current_ == this)
            current_ = nullptr;
    }

    bool opened_ = false;
    inline static GlobalWindow* current_ = nullptr;
};
