#include "shell/FrmHelp.h"
#include "database/Messages.h"
#include "support/QStringPrinter.h"

#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {

// Long enough for the web engine to start on a slow machine; the pages are local files.
constexpr int kWaitMs = 4000;

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits in an event loop until `done` holds. QTest::qWaitFor sleeps between its rounds, which
// holds up the web engine's own work on this thread and makes a page take seconds to arrive.
bool waitUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The result of a script run in the page, or an invalid value when none came in time.
QVariant runScript(QWebEngineView* view, const QString& script)
{
    // Shared, because a late answer may still arrive after this function gave up.
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    view->page()->runJavaScript(script, [answer](const QVariant& value) {
        answer->first = true;
        answer->second = value;
    });
    if (!waitUntil([&] { return answer->first; }))
        ADD_FAILURE() << "no answer from the page to: " << script.toStdString();
    return answer->second;
}

// Runs a script until it answers `expected`, as the page catches up with a command.
bool waitForScript(QWebEngineView* view, const QString& script, const QVariant& expected)
{
    const QDeadlineTimer deadline(kWaitMs);
    do {
        if (runScript(view, script) == expected)
            return true;
    } while (!deadline.hasExpired());
    return false;
}

QString pageText(QWebEngineView* view)
{
    return runScript(view, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString()
        .trimmed();
}

const QString kFieldValue = QStringLiteral("document.getElementById('search').value");

class FrmHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile page(folder.filePath(QStringLiteral("help.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Help</title></head>"
                   "<body><h1>Getting started</h1><p>Key in the employer first.</p>"
                   "<input id=\"search\" value=\"payroll\"></body></html>");
    }

    void TearDown() override
    {
        if (frmHelp* help = frmHelp::existing())
            help->close();
        deleteClosedWindows();
    }

    QUrl localPage() const
    {
        return QUrl::fromLocalFile(folder.filePath(QStringLiteral("help.html")));
    }
    // A file that is not there fails at once, as an unreachable help server does.
    QUrl missingPage() const
    {
        return QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.html")));
    }

    // The Help command: builds the window when there is none and shows it, here on a local page
    // in place of the help server, which the tests do not reach.
    frmHelp* chooseHelp(const QUrl& page)
    {
        frmHelp* help = frmHelp::instance();
        if (!help->isVisible())
            help->setPageAddress(page);
        help->show();
        help->activateWindow();
        return help;
    }

    // Chooses Help and waits until the page has arrived.
    frmHelp* openOnLocalPage()
    {
        frmHelp* help = frmHelp::instance();
        QSignalSpy finished(help->hvHelp(), &QWebEngineView::loadFinished);
        chooseHelp(localPage());
        EXPECT_TRUE(finished.wait(kWaitMs));
        EXPECT_EQ(finished.count(), 1);
        if (!finished.isEmpty()) {
            EXPECT_TRUE(finished.first().first().toBool());
        }
        return help;
    }

    QTemporaryDir folder;
};

TEST_F(FrmHelpTest, HelpAddressIsTheHelpPageOnTheHelpServerOverTls)
{
    const QUrl address = frmHelp::helpAddress();
    EXPECT_TRUE(address.isValid());
    EXPECT_EQ(address.scheme(), "https");
    EXPECT_FALSE(address.host().isEmpty());
    EXPECT_EQ(address.path(), "/LedgerwickHelp/en-US.lproj/index.html");
    EXPECT_EQ(address.query(), "Page4.html");
    EXPECT_TRUE(address.toString().endsWith("/LedgerwickHelp/en-US.lproj/index.html?Page4.html"));

    // A new window loads that address unless told otherwise; not shown, so nothing is fetched.
    EXPECT_EQ(frmHelp::instance()->pageAddress(), address);
}

TEST_F(FrmHelpTest, OpensAResizableNonModalWindowThatTheViewerFills)
{
    frmHelp* help = openOnLocalPage();
    EXPECT_EQ(help->windowTitle(), "Ledgerwick Help");
    EXPECT_EQ(help->size(), QSize(886, 756));
    EXPECT_EQ(help->minimumSize(), QSize(64, 64));
    EXPECT_EQ(help->maximumSize(), QSize(32000, 32000));
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    const Qt::WindowFlags flags = help->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_FALSE(help->isFullScreen());

    EXPECT_EQ(help->hvHelp()->objectName(), "hvHelp");
    EXPECT_EQ(help->hvHelp()->accessibleDescription(), "hvHelp");
    EXPECT_EQ(help->hvHelp()->geometry(), QRect(0, 0, 886, 756));
    EXPECT_NE(help->hvHelp()->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(FrmHelpTest, ResizingTheWindowResizesTheViewerWithNoMargin)
{
    frmHelp* help = openOnLocalPage();
    for (const QSize size : {QSize(1000, 640), QSize(300, 200), QSize(886, 756)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        help->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(help->size(), size);
        EXPECT_EQ(help->hvHelp()->geometry(), help->rect());
    }
}

TEST_F(FrmHelpTest, OpeningLoadsTheHelpPage)
{
    frmHelp* help = openOnLocalPage();
    EXPECT_EQ(help->hvHelp()->url(), localPage());
    EXPECT_TRUE(pageText(help->hvHelp()).startsWith("Getting started"));
}

TEST_F(FrmHelpTest, HelpAgainWhileOpenShowsTheSameWindowWithoutReloading)
{
    frmHelp* help = frmHelp::instance();
    QSignalSpy started(help->hvHelp(), &QWebEngineView::loadStarted);
    QSignalSpy finished(help->hvHelp(), &QWebEngineView::loadFinished);
    chooseHelp(localPage());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(started.count(), 1);

    EXPECT_EQ(chooseHelp(localPage()), help);
    help->hide(); // shown again after being hidden: still the same opening
    EXPECT_EQ(chooseHelp(localPage()), help);
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(started.count(), 1);
}

TEST_F(FrmHelpTest, ClosingTheWindowAndHelpAgainLoadsThePageAfresh)
{
    QPointer<frmHelp> first = openOnLocalPage();
    ASSERT_TRUE(first->close());
    EXPECT_EQ(frmHelp::existing(), nullptr);

    frmHelp* second = frmHelp::instance();
    EXPECT_NE(second, first.data());
    QSignalSpy started(second->hvHelp(), &QWebEngineView::loadStarted);
    QSignalSpy finished(second->hvHelp(), &QWebEngineView::loadFinished);
    chooseHelp(localPage());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(finished.first().first().toBool());

    deleteClosedWindows();
    EXPECT_TRUE(first.isNull());
}

TEST_F(FrmHelpTest, APageThatCannotBeLoadedIsReportedInPlainWordsAndTheWindowStaysOpen)
{
    frmHelp* help = frmHelp::instance();
    QSignalSpy finished(help->hvHelp(), &QWebEngineView::loadFinished);
    chooseHelp(missingPage());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_FALSE(finished.first().first().toBool());

    // The message follows as a page of its own.
    EXPECT_TRUE(waitUntil([&] { return finished.count() >= 2; }));
    EXPECT_EQ(pageText(help->hvHelp()), msg::HelpPageFailed);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(frmHelp::existing(), help);
}

TEST_F(FrmHelpTest, WhenTheEngineDiesTheWindowSaysThePageCouldNotBeShownAndStaysOpen)
{
    frmHelp* help = openOnLocalPage();
    const qint64 renderer = help->hvHelp()->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    EXPECT_FALSE(help->lblHelpFailed()->isVisible());
    ASSERT_EQ(::kill(static_cast<pid_t>(renderer), SIGKILL), 0);
    EXPECT_TRUE(waitUntil([&] { return help->lblHelpFailed()->isVisible(); }));
    EXPECT_EQ(help->lblHelpFailed()->text(), msg::HelpEngineFailed);
    EXPECT_FALSE(help->hvHelp()->isVisible());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(frmHelp::existing(), help);
}

TEST_F(FrmHelpTest, StartedAsRootTheEngineRunsWithoutBeingToldToLeaveItsSandbox)
{
    if (getuid() != 0)
        GTEST_SKIP() << "the engine refuses its sandbox only to root";
    // A process of its own, which the engine would end: this same test program, running one help
    // test without the setting that the test runner gives every test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FrmHelpTest.OpeningLoadsTheHelpPage")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

TEST_F(FrmHelpTest, SelectAllAndCopyFromTheEditMenuCopyThePageText)
{
    frmHelp* help = openOnLocalPage();
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(help->handleMenuItem(QStringLiteral("EditSelectAll")));
    EXPECT_TRUE(help->handleMenuItem(QStringLiteral("EditCopy")));
    EXPECT_TRUE(waitUntil(
        [] { return QGuiApplication::clipboard()->text().contains("Key in the employer first."); }))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(FrmHelpTest, CutPasteAndClearWorkOnTheSelectionInAFieldOfThePage)
{
    frmHelp* help = openOnLocalPage();
    QWebEngineView* view = help->hvHelp();
    view->setFocus();
    const QString selectField =
        QStringLiteral("var f = document.getElementById('search'); f.focus(); f.select(); f.id");
    ASSERT_EQ(runScript(view, selectField), QVariant("search"));

    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(help->handleMenuItem(QStringLiteral("EditCut")));
    EXPECT_TRUE(waitForScript(view, kFieldValue, QVariant("")));
    // The engine hands the cut text to the clipboard a moment after it leaves the field.
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text() == "payroll"; }))
        << QGuiApplication::clipboard()->text().toStdString();

    QGuiApplication::clipboard()->setText(QStringLiteral("1099-NEC"));
    EXPECT_TRUE(help->handleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_TRUE(waitForScript(view, kFieldValue, QVariant("1099-NEC")));

    ASSERT_EQ(runScript(view, selectField), QVariant("search"));
    EXPECT_TRUE(help->handleMenuItem(QStringLiteral("EditClear")));
    EXPECT_TRUE(waitForScript(view, kFieldValue, QVariant("")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1099-NEC"); // Clear copies nothing
}

TEST_F(FrmHelpTest, TheViewerAnswersTheFiveEditItemsAndNoOthers)
{
    frmHelp* help = frmHelp::instance(); // not shown: the items need no page
    for (const char* item : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll",
                             "editcopy"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(help->handleMenuItem(QString::fromLatin1(item)));
    }
    for (const char* item : {"EditUndo", "FileQuit", ""}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(help->handleMenuItem(QString::fromLatin1(item)));
    }
}

} // namespace
