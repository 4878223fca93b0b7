#pragma once

#include "filing/FilingBuild.h"

#include <QHash>
#include <QString>

class Database;

namespace filing::detail {

// What a build reads of the General page: the first saved row of the employer, the preparer and
// the parameters of its kind of file, each value as text by column name (NULL reads as "").
class GeneralPage {
public:
    // With a row missing, the build stops and names what was never saved.
    GeneralPage(Database& db, FilingKind kind);
    QString company(const char* column) const { return company_.value(QLatin1String(column)); }
    QString preparer(const char* column) const { return preparer_.value(QLatin1String(column)); }
    QString params(const char* column) const { return params_.value(QLatin1String(column)); }

private:
    QHash<QString, QString> company_;
    QHash<QString, QString> preparer_;
    QHash<QString, QString> params_;
};

} // namespace filing::detail
