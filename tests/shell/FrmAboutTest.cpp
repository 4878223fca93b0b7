/*
 * Tests the about window that frmAbout::instance() builds, or returns while one exists, and that
 * frmAbout::existing() reports. A window shut by OK, the title bar or Escape ends the instance at
 * once, but the object itself lives until deferred deletes are delivered. TearDown closes any
 * window a test left open and flushes those deletes, so each test starts with no window. Tests
 * that need the window modal run through showModally, which acts as the user from inside exec's
 * event loop.
 */
#include "shell/FrmAbout.h"
#include "shell/Pictures.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

// Tests never return to an event loop, so a closed window's posted deletion only happens here;
// until then a QPointer to it stays non-null.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows the about window modally, as the About command does, and acts as the user while it is
// open. A window that is still open after a few seconds is closed by force and fails the test,
// so that no test hangs on a modal window.
void showModally(const std::function<void(frmAbout*)>& user)
{
    frmAbout* about = frmAbout::instance();
    // The safety net reads the window through a QPointer, because the window may already be
    // deleted by the time the timer fires.
    QPointer<frmAbout> window(about);
    bool acted = false;
    // A zero-delay timer fires only once exec() below runs its event loop, so the user acts on a
    // window that is already modal; with `about` as context, the call is dropped if the window is
    // deleted first.
    QTimer::singleShot(0, about, [&] {
        acted = true;
        user(about);
    });
    // The timer is local, so it is stopped and destroyed on return and cannot fire into a later
    // test.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [&] {
        if (window && window->isVisible()) {
            ADD_FAILURE() << "the about window did not close";
            window->done(QDialog::Rejected);
        }
    });
    safetyNet.start(3000);
    about->exec();
    // Fails if exec() returned before the user's actions ran, which would make the caller's checks
    // pass without testing anything.
    EXPECT_TRUE(acted);
}

class FrmAboutTest : public ::testing::Test {
protected:
    // Without this, a window left open would be handed to the next test by instance() with its
    // earlier state.
    void TearDown() override
    {
        if (frmAbout* about = frmAbout::existing())
            about->close();
        deleteClosedWindows();
    }
};

TEST_F(FrmAboutTest, WindowIsAFixedSizeAboutBoxWithOnlyACloseButton)
{
    frmAbout* about = frmAbout::instance();
    EXPECT_EQ(about->windowTitle(), "About");
    // Equal minimum and maximum sizes fix the window at 540 by 382, so the resize below leaves the
    // size unchanged.
    EXPECT_EQ(about->minimumSize(), QSize(540, 382));
    EXPECT_EQ(about->maximumSize(), QSize(540, 382));
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));

    about->show();
    EXPECT_EQ(about->size(), QSize(540, 382));
    about->resize(700, 500);
    EXPECT_EQ(about->size(), QSize(540, 382));
}

TEST_F(FrmAboutTest, ControlsAreCreatedInOrderAtTheirPlaces)
{
    const struct {
        const char* name;
        QRect geometry;
    } expected[] = {
        {"Label1", QRect(207, 28, 128, 42)},   {"Label2", QRect(226, 94, 148, 20)},
        {"Label3", QRect(335, 28, 55, 42)},    {"lblBuild", QRect(247, 71, 100, 20)},
        {"Label5", QRect(195, 196, 209, 20)},  {"btnOk", QRect(440, 71, 80, 20)},
        {"Label6", QRect(218, 118, 139, 20)},  {"Label7", QRect(209, 137, 164, 20)},
        {"Label8", QRect(230, 157, 109, 20)},  {"Label9", QRect(195, 176, 193, 20)},
        {"Canvas1", QRect(320, 292, 200, 70)}, {"Canvas2", QRect(20, 28, 128, 128)},
    };
    frmAbout* about = frmAbout::instance();
    about->show();
    const QList<QWidget*> controls =
        about->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Direct children come back in creation order, so entry i of the table must match child i;
    // asserting the count first keeps the index inside both lists.
    ASSERT_EQ(controls.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(controls[i]->objectName(), expected[i].name);
        EXPECT_EQ(controls[i]->geometry(), expected[i].geometry);
        // Each control's accessible description is expected to repeat its object name.
        EXPECT_EQ(controls[i]->accessibleDescription(), expected[i].name);
        EXPECT_TRUE(controls[i]->isEnabled());
        EXPECT_TRUE(controls[i]->isVisible());
    }
    EXPECT_EQ(about->Label1(), controls[0]);
    EXPECT_EQ(about->lblBuild(), controls[3]);
    EXPECT_EQ(about->btnOk(), controls[5]);
    EXPECT_EQ(about->Canvas2(), controls[11]);
}

TEST_F(FrmAboutTest, ShowsTheProductAndTheMaker)
{
    frmAbout* about = frmAbout::instance();
    EXPECT_EQ(about->Label1()->text(), "Ledgerwick");
    EXPECT_EQ(about->btnOk()->text(), "OK");
    EXPECT_EQ(about->Label6()->text(), "Tamsel Software");
    for (QLabel* line : {about->Label2(), about->Label3(), about->Label5(), about->Label7(),
                         about->Label8(), about->Label9()}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_FALSE(line->text().isEmpty());
    }
    EXPECT_TRUE(about->Label2()->text().contains("Tamsel Software"));
}

TEST_F(FrmAboutTest, LabelsAreOpaqueBlackPlainTextShownWhole)
{
    frmAbout* about = frmAbout::instance();
    about->show();
    // Opening fills in the version, so the width check below measures the build label's longest
    // text.
    about->Event_Opening(); // the build label at its longest
    for (QLabel* label : {about->Label1(), about->Label2(), about->Label3(), about->lblBuild(),
                          about->Label5(), about->Label6(), about->Label7(), about->Label8(),
                          about->Label9()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_FALSE(label->wordWrap());
        EXPECT_FALSE(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // With word wrap off, text wider than the contents rectangle would be cut off, so the
        // label's text must fit in one line.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width());
    }
}

TEST_F(FrmAboutTest, ProductNameIsLargeAndBoldItsEditionWordLargeAndPlain)
{
    frmAbout* about = frmAbout::instance();
    const QFont name = about->Label1()->font();
    const QFont edition = about->Label3()->font();
    EXPECT_TRUE(name.bold());
    EXPECT_FALSE(edition.bold());
    // 25 pixels, or a little less where the system font is too wide for the box.
    EXPECT_LE(name.pixelSize(), 25);
    EXPECT_GE(name.pixelSize(), 18);
    EXPECT_LE(edition.pixelSize(), 25);
    EXPECT_GE(edition.pixelSize(), 18);
    EXPECT_EQ(about->lblBuild()->font().bold(), false);
}

TEST_F(FrmAboutTest, CanvasesShowTheLogoAndTheProductPicture)
{
    frmAbout* about = frmAbout::instance();
    // Equal cache keys show each canvas holds the very pixmap that Pictures returns, not one drawn
    // again.
    EXPECT_EQ(about->Canvas1()->pixmap().cacheKey(), Pictures::x_TamselLogo().cacheKey());
    EXPECT_EQ(about->Canvas2()->pixmap().cacheKey(), Pictures::x_Ledgerwick().cacheKey());
    for (QLabel* canvas : {about->Canvas1(), about->Canvas2()}) {
        SCOPED_TRACE(canvas->objectName().toStdString());
        EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(canvas->autoFillBackground());
    }
}

TEST_F(FrmAboutTest, BuildLabelReadsTheVersionOnceHoweverOftenTheWindowOpens)
{
    // Before any opening the label reads only "Build"; opening adds the version once, and a second
    // Event_Opening must not add it again.
    EXPECT_EQ(frmAbout::instance()->lblBuild()->text(), "Build");

    QPointer<frmAbout> first;
    showModally([&](frmAbout* about) {
        first = about;
        EXPECT_EQ(about->lblBuild()->text(), "Build 1.0.4.16");
        about->Event_Opening();
        EXPECT_EQ(about->lblBuild()->text(), "Build 1.0.4.16");
        about->btnOk()->click();
    });
    showModally([&](frmAbout* about) {
        // OK ended the first window, so the second About builds a new object that must still show
        // the version just once.
        EXPECT_NE(about, first.data());
        EXPECT_EQ(about->lblBuild()->text(), "Build 1.0.4.16");
        about->btnOk()->click();
    });
}

TEST_F(FrmAboutTest, OkClosesTheWindowAndEndsTheInstance)
{
    QPointer<frmAbout> shown;
    showModally([&](frmAbout* about) {
        shown = about;
        QTest::mouseClick(about->btnOk(), Qt::LeftButton);
    });
    // The instance ends at once, while the object itself survives until the deferred deletes are
    // delivered.
    EXPECT_EQ(frmAbout::existing(), nullptr);
    deleteClosedWindows();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(FrmAboutTest, TitleBarCloseDoesWhatOkDoes)
{
    QPointer<frmAbout> shown;
    showModally([&](frmAbout* about) {
        shown = about;
        about->close();
    });
    EXPECT_EQ(frmAbout::existing(), nullptr);
    deleteClosedWindows();
    EXPECT_TRUE(shown.isNull());
    EXPECT_NE(frmAbout::instance(), nullptr); // the next About builds a new window
}

TEST_F(FrmAboutTest, ReturnAndEscapeDoNotPressOk)
{
    frmAbout* about = frmAbout::instance();
    // A button that is neither default nor auto-default is not pressed when Return or Enter
    // reaches the dialog.
    EXPECT_FALSE(about->btnOk()->isDefault());
    EXPECT_FALSE(about->btnOk()->autoDefault());
    QSignalSpy pressed(about->btnOk(), &QPushButton::clicked);

    showModally([&](frmAbout* open) {
        open->btnOk()->setFocus();
        QTest::keyClick(open->btnOk(), Qt::Key_Return);
        QTest::keyClick(open->btnOk(), Qt::Key_Enter);
        // Return is also sent to the dialog itself, not only to the focused button.
        QTest::keyClick(open, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 0);
        EXPECT_TRUE(open->isVisible());
        // Escape closes the dialog, as in every dialog, without pressing OK.
        QTest::keyClick(open, Qt::Key_Escape);
        EXPECT_EQ(pressed.count(), 0);
    });
    // Escape rejects the dialog, so exec() returns and the instance is ended just as OK would end
    // it.
    EXPECT_EQ(frmAbout::existing(), nullptr);
}

} // namespace
