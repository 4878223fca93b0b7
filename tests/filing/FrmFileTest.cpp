#include "filing/FrmFile.h"

#include "platform/Dialogs.h"
#include "shell/Ledgerwick.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class FrmFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frmFile* window = frmFile::existing())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().gType.clear();
    }

    DialogScript script;
};

TEST_F(FrmFileTest, TheTitleFollowsTheFilingType)
{
    const std::pair<const char*, const char*> cases[] = {
        {"W2", "File W2"}, {"1099", "File 1099"}, {"", "File 1099"}};
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(type);
        App().gType = type;
        QString shownTitle;
        script->expectModal([&](QDialog& window) { shownTitle = window.windowTitle(); });
        dialogs().showModal(*frmFile::instance());
        EXPECT_EQ(shownTitle, title);
    }
}

TEST_F(FrmFileTest, OneWindowAtATimeAndAFreshOneAfterClosing)
{
    App().gType = "W2";
    QPointer<frmFile> first = frmFile::instance();
    EXPECT_EQ(frmFile::instance(), first.data());
    script->expectModal([](QDialog& window) {
        static_cast<frmFile&>(window).btnClose->press();
        EXPECT_FALSE(window.isVisible());
    });
    dialogs().showModal(*first);
    EXPECT_EQ(frmFile::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed window is deleted";
    frmFile* second = frmFile::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->btnClose->text(), "Close");
}

TEST_F(FrmFileTest, TheRecordBuilderReachesItsRowCount)
{
    frmFile* window = frmFile::instance();
    EXPECT_EQ(window->recCount, 0);
    ASSERT_EQ(utlData::recCountSink(), window);
    utlData::recCountSink()->setRecCount(7);
    EXPECT_EQ(window->recCount, 7);

    window->close();
    frmFile* next = frmFile::instance();
    EXPECT_EQ(utlData::recCountSink(), next);
    // The first window is deleted only now, after the next one registered itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(utlData::recCountSink(), next);
    next->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(utlData::recCountSink(), nullptr);
}

} // namespace
