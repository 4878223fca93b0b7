#include "platform/Ledgerwick.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The tests share one application object, made by the test program's main() as the program's
// start makes it. Its state is recorded before the first test runs, so that later tests that
// change it do not hide what a new object holds.
struct StartState {
    bool recorded = false;
    bool hasConnection = true;
    QString gType = QStringLiteral("<unset>");
    QString g1099Type = QStringLiteral("<unset>");
    bool param1099Loading = true;
    bool vendorLoading = true;
};
StartState startState;

class RecordStartState : public ::testing::Environment {
public:
    void SetUp() override
    {
        const Ledgerwick& app = App();
        startState.recorded = true;
        startState.hasConnection = app.gDB != nullptr;
        startState.gType = app.gType;
        startState.g1099Type = app.g1099Type;
        startState.param1099Loading = app.param1099Loading;
        startState.vendorLoading = app.vendorLoading;
    }
};
const ::testing::Environment* const recordStartState =
    ::testing::AddGlobalTestEnvironment(new RecordStartState);

TEST(Ledgerwick, AppIsTheRunningApplicationObject)
{
    EXPECT_EQ(&App(), QCoreApplication::instance());
    EXPECT_EQ(&App(), &App());
}

TEST(Ledgerwick, VersionTextIsMajorMinorPatchAndNonRelease)
{
    EXPECT_EQ(Ledgerwick::versionText(), "1.0.4.16");
    EXPECT_EQ(App().applicationVersion(), "1.0.4.16");
    EXPECT_EQ(Ledgerwick::majorVersion, 1);
    EXPECT_EQ(Ledgerwick::minorVersion, 0);
    EXPECT_EQ(Ledgerwick::patchVersion, 4);
    EXPECT_EQ(Ledgerwick::nonReleaseVersion, 16);
    EXPECT_EQ(Ledgerwick::stageCode, 3);
}

TEST(Ledgerwick, NoticeNamesTheMaker)
{
    EXPECT_TRUE(Ledgerwick::noticeText().contains("Tamsel Software"))
        << Ledgerwick::noticeText().toStdString();
}

TEST(Ledgerwick, ANewApplicationObjectHoldsNoConnectionAndEmptyState)
{
    ASSERT_TRUE(startState.recorded);
    EXPECT_FALSE(startState.hasConnection);
    EXPECT_EQ(startState.gType, "");
    EXPECT_EQ(startState.g1099Type, "");
    EXPECT_FALSE(startState.param1099Loading);
    EXPECT_FALSE(startState.vendorLoading);
}

} // namespace
