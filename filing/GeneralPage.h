#pragma once

#include "filing/FilingBuild.h"

#include <QHash>
#include <QString>

class Database;

namespace filing::detail {

// What a build reads of the General page: the first saved row of the employer, the preparer and
// the parameters of its kind of file, each value as text by column name (NULL reads as ""). A
// block that was never saved reads as "" throughout, and says so.
class GeneralPage {
public:
    GeneralPage(Database& db, FilingKind kind);
    QString company(const char* column) const { return company_.value(column); }
    QString preparer(const char* column) const { return preparer_.value(column); }
    QString params(const char* column) const { return params_.value(column); }
    bool companySaved() const { return company_.saved; }
    bool preparerSaved() const { return preparer_.saved; }
    bool paramsSaved() const { return params_.saved; }

private:
    struct SavedRow {
        bool saved = false;
        QHash<QString, QString> values;
        QString value(const char* column) const { return values.value(QLatin1String(column)); }
    };
    static SavedRow readSavedRow(Database& db, const QString& query);

    SavedRow company_;
    SavedRow preparer_;
    SavedRow params_;
};

} // namespace filing::detail
