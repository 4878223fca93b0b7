#include "shell/MainWindowFixture.h"

#include "database/UtlData.h"
#include "shell/Ledgerwick.h"

#include <QDir>

MainWindowTest::MainWindowTest()
{
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
}

MainWindowTest::~MainWindowTest()
{
    delete window;
    Ledgerwick& app = App();
    app.gDB.reset();
    app.gType.clear();
    app.g1099Type.clear();
    app.param1099Loading = false;
    app.vendorLoading = false;
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", previousDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

frmMain& MainWindowTest::open()
{
    window = frmMain::instance();
    return *window;
}

QString MainWindowTest::companyFile() const
{
    return QDir(dataHome.path()).filePath(QStringLiteral("Ledgerwick/Wickbook.db"));
}

std::unique_ptr<Database> MainWindowTest::prepareCompanyFile()
{
    QDir(dataHome.path()).mkpath(QStringLiteral("Ledgerwick"));
    auto db = Database::open(companyFile());
    utlData::createTables(*db);
    return db;
}

QString MainWindowTest::scalar(const QString& sql, const QVariantList& values)
{
    Statement query = App().gDB->prepare(sql, values);
    return query.step() ? query.text(0) : QStringLiteral("<no row>");
}
