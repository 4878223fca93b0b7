#include "support/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Outside a test's own script no dialog is expected; any that appears fails the test.
    installDialogs(std::make_unique<ScriptedDialogs>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
