#include "platform/Ledgerwick.h"
#include "support/OtherCopy.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Some tests start this program again as another copy of the program (OtherCopy).
    if (const std::optional<int> otherCopyExit = runAsOtherCopy(argc, argv))
        return *otherCopyExit;
    // A desktop's screen, on which the main window shows at its design size; the offscreen
    // platform's own is 800 x 800. Tests of a small screen fit the window to an area of their own.
    const QTemporaryDir platformConfig;
    const QString screens = platformConfig.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,
                                         "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
                                         "dpr": 1}]})")
               < 0)
        qFatal("The offscreen platform's screen could not be written to %s", qPrintable(screens));
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
    // The help window's web view shares its graphics context; Qt wants this before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Ledgerwick app(argc, argv);
    // Outside a test's own script no dialog is expected; any that appears fails the test.
    installDialogs(std::make_unique<ScriptedDialogs>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
