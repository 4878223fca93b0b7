#include "filing/GeneralPage.h"

#include "database/Messages.h"
#include "database/Queries.h"
#include "filing/BuildRefusals.h"
#include "platform/Database.h"

namespace filing::detail {

namespace {

// The first row of a query, by column name. With none, the build stops and names what was
// never saved ("Employer", "Preparer", "W2 Parameters", "1099 Parameters").
QHash<QString, QString> readSavedRow(Database& db, const QString& query, FilingKind kind,
                                     const QString& what)
{
    Statement row = db.prepare(query);
    if (!row.step())
        throw refusal(kind, msg::NothingSaved.arg(what));
    QHash<QString, QString> values;
    for (int column = 0; column < row.columnCount(); ++column)
        values.insert(row.columnName(column), row.text(column));
    return values;
}

} // namespace

// The rows the General page's panels show, read with the queries that load them.
GeneralPage::GeneralPage(Database& db, FilingKind kind)
{
    company_ = readSavedRow(db, queries::CompanyPanel, kind, QStringLiteral("Employer"));
    preparer_ = readSavedRow(db, queries::PreparerPanel, kind, QStringLiteral("Preparer"));
    if (kind == FilingKind::W2)
        params_ = readSavedRow(db, queries::ParamsW2Panel, kind, QStringLiteral("W2 Parameters"));
    else
        params_ =
            readSavedRow(db, queries::Params1099Panel, kind, QStringLiteral("1099 Parameters"));
}

} // namespace filing::detail
