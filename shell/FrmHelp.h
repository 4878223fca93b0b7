#pragma once

#include "platform/GlobalWindow.h"

#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QStackedLayout;
class QWebEngineLoadingInfo;
class QWebEngineView;

// The help window: the online help page in a viewer that fills the window. The Help command
// shows it without modality and brings it to the front:
//     frmHelp* help = frmHelp::instance();
//     help->show();
//     help->raise();
//     help->activateWindow();
// The page is loaded once, when the window opens; showing the open window again keeps the page
// and the place the user reached.
class frmHelp : public GlobalWindow<frmHelp, QWidget> {
    Q_OBJECT
public:
    // https://<help host>/LedgerwickHelp/en-US.lproj/index.html?Page4.html, where the host is
    // the build setting LEDGERWICK_HELP_HOST.
    static QUrl helpAddress();

    frmHelp();

    QWebEngineView* hvHelp() const { return hvHelp_; }
    // Shown in place of the viewer when the engine fails to show any page.
    QLabel* lblHelpFailed() const { return lblHelpFailed_; }

    // The page that the window loads when it opens: the help address unless a test points the
    // window at a page of its own before showing it.
    QUrl pageAddress() const { return pageAddress_; }
    void setPageAddress(const QUrl& address) { pageAddress_ = address; }

    // The viewer's answers to the Edit menu, by item name (EditClear, EditCopy, EditCut,
    // EditPaste, EditSelectAll; case is ignored). The Edit menu hands an item here while the
    // viewer has the keyboard focus; false means the viewer does not answer the item.
    bool handleMenuItem(const QString& name);

    void Event_Opening() override;

private:
    void Layout();
    void CreateControls();
    void showLoadFailure(const QWebEngineLoadingInfo& loading);
    void showEngineFailure(QWebEnginePage::RenderProcessTerminationStatus status);

    QWebEngineView* hvHelp_ = nullptr;
    QLabel* lblHelpFailed_ = nullptr;
    QStackedLayout* layout_ = nullptr;
    QUrl pageAddress_;
    std::vector<std::pair<QString, std::function<void()>>> menuHandlers_;
};
