#include "shell/FrmHelp.h"

#include "database/Messages.h"
#include "platform/Controls.h"
#include "platform/ErrorBoundary.h"

#include <QLabel>
#include <QStackedLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

#ifndef LEDGERWICK_HELP_HOST
#error "LEDGERWICK_HELP_HOST names the help web server; the build sets it"
#endif

namespace {

// Run as root (in a container, or on a fresh machine), the engine refuses its sandbox and ends
// the whole program, unsaved input included. As root it starts without the sandbox. The engine
// reads the setting when it starts, with the first viewer of the process.
void letTheEngineStartAsRoot()
{
    if (getuid() == 0 || geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace

QUrl frmHelp::helpAddress()
{
    return QUrl(QStringLiteral("https://%1/LedgerwickHelp/en-US.lproj/index.html?Page4.html")
                    .arg(QStringLiteral(LEDGERWICK_HELP_HOST)));
}

frmHelp::frmHelp() : pageAddress_(helpAddress())
{
    setObjectName(QStringLiteral("frmHelp"));
    Layout();
    CreateControls();
    setAccessibleDescriptions(this);
}

void frmHelp::Layout()
{
    // The window keeps the standard window background and the application's menu bar.
    setWindowTitle(QStringLiteral("Ledgerwick Help"));
    resize(886, 756);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Close, minimise and zoom, but no full-screen button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
}

void frmHelp::CreateControls()
{
    letTheEngineStartAsRoot();
    hvHelp_ = new QWebEngineView(this);
    hvHelp_->setObjectName(QStringLiteral("hvHelp"));
    hvHelp_->setFocusPolicy(Qt::StrongFocus);
    // Our own words replace the engine's error page when the help server cannot be reached.
    hvHelp_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(hvHelp_->page(), &QWebEnginePage::loadingChanged, this,
            guarded([this](const QWebEngineLoadingInfo& loading) { showLoadFailure(loading); }));
    connect(hvHelp_->page(), &QWebEnginePage::renderProcessTerminated, this,
            guarded([this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                showEngineFailure(status);
            }));

    // Where the engine itself fails, a plain label says so in place of the viewer: the engine
    // may not be able to show even a page of ours.
    lblHelpFailed_ = new QLabel(msg::HelpEngineFailed, this);
    lblHelpFailed_->setObjectName(QStringLiteral("lblHelpFailed"));
    lblHelpFailed_->setAlignment(Qt::AlignCenter);
    lblHelpFailed_->setWordWrap(true);
    lblHelpFailed_->setMargin(24);

    layout_ = new QStackedLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(hvHelp_);
    layout_->addWidget(lblHelpFailed_);

    auto pageAction = [this](QWebEnginePage::WebAction action) {
        return [this, action] { hvHelp_->triggerPageAction(action); };
    };
    menuHandlers_ = {
        // The engine has no "delete" action of its own; the editing command removes the
        // selection where the page can be edited (a search field) and leaves read-only text
        // alone, as Clear does in any text view. It runs apart from the page's own scripts.
        {QStringLiteral("EditClear"),
         [this] {
             hvHelp_->page()->runJavaScript(QStringLiteral("document.execCommand('delete')"),
                                            QWebEngineScript::ApplicationWorld);
         }},
        {QStringLiteral("EditCopy"), pageAction(QWebEnginePage::Copy)},
        {QStringLiteral("EditCut"), pageAction(QWebEnginePage::Cut)},
        {QStringLiteral("EditPaste"), pageAction(QWebEnginePage::Paste)},
        {QStringLiteral("EditSelectAll"), pageAction(QWebEnginePage::SelectAll)},
    };
}

bool frmHelp::handleMenuItem(const QString& name)
{
    for (const auto& [item, handler] : menuHandlers_) {
        if (item.compare(name, Qt::CaseInsensitive) == 0) {
            handler();
            return true;
        }
    }
    return false;
}

void frmHelp::Event_Opening()
{
    hvHelp_->load(pageAddress_);
}

void frmHelp::showLoadFailure(const QWebEngineLoadingInfo& loading)
{
    // A stopped load (the user went on to another link) is no failure.
    if (loading.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    hvHelp_->setHtml(QStringLiteral("<!DOCTYPE html><html><body style=\"font-family: sans-serif; "
                                    "margin: 2em\"><p>%1</p></body></html>")
                         .arg(msg::HelpPageFailed.toHtmlEscaped()));
}

void frmHelp::showEngineFailure(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    layout_->setCurrentWidget(lblHelpFailed_);
}
