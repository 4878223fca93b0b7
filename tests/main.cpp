#include "platform/Ledgerwick.h"
#include "support/OtherCopy.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Some tests start this program again as another copy of the program (OtherCopy).
    if (const std::optional<int> otherCopyExit = runAsOtherCopy(argc, argv))
        return *otherCopyExit;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The help window's web view shares its graphics context; Qt wants this before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Ledgerwick app(argc, argv);
    // Outside a test's own script no dialog is expected; any that appears fails the test.
    installDialogs(std::make_unique<ScriptedDialogs>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
