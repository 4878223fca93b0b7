/*
 * Loads the first row of each of the General page's three panel queries into maps from column name
 * to text, choosing the parameter query by filing kind and marking a block unsaved when its query
 * returns no row.
 */
#include "filing/GeneralPage.h"

#include "database/Queries.h"
#include "platform/Database.h"

namespace filing::detail {

GeneralPage::SavedRow GeneralPage::readSavedRow(Database& db, const QString& query)
{
    Statement row = db.prepare(query);
    SavedRow saved;
    saved.saved = row.step();
    // An unsaved block keeps an empty map, so every column then reads as "".
    if (!saved.saved)
        return saved;
    for (int column = 0; column < row.columnCount(); ++column)
        saved.values.insert(row.columnName(column), row.text(column));
    return saved;
}

// The rows the General page's panels show, read with the queries that load them.
GeneralPage::GeneralPage(Database& db, FilingKind kind)
    : company_(readSavedRow(db, queries::CompanyPanel)),
      preparer_(readSavedRow(db, queries::PreparerPanel)),
      params_(readSavedRow(db, kind == FilingKind::W2 ? queries::ParamsW2Panel
                                                      : queries::Params1099Panel))
{
}

} // namespace filing::detail
