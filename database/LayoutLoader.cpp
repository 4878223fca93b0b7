#include "database/FileLayouts.h"
#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <cstring>

namespace {

bool isW2Layout(const utlData::LayoutRow& row)
{
    return std::strncmp(row.fileName, "W2-", 3) == 0;
}

// Writes one batch of layout rows in a single transaction, so a start pays one disk sync. Rows
// written before a failing one are committed all the same, as each used to take effect alone.
void insertBatch(Database& db, bool w2)
{
    Transaction transaction(db);
    try {
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO FileLayout(FileName,FieldName,FieldStart,FieldEnd,FieldSize,FieldType) "
            "VALUES(?,?,?,?,?,?)"));
        for (const utlData::LayoutRow& row : utlData::builtInLayoutRows()) {
            if (isW2Layout(row) != w2)
                continue;
            insert.reset();
            insert.bind({QString::fromLatin1(row.fileName), QString::fromLatin1(row.fieldName),
                         row.fieldStart, row.fieldEnd, row.fieldSize,
                         QString::fromLatin1(row.fieldType)});
            insert.run();
        }
    } catch (const DbError&) {
        transaction.keepWhatWasStored();
        throw;
    }
    transaction.commit();
}

} // namespace

namespace utlData {

void loadFileDef(Database& db)
{
    try {
        db.execute(QStringLiteral("DELETE FROM FileLayout"));
        insertBatch(db, true);
        insertBatch(db, false);
    } catch (const DbError& error) {
        dialogs().showMessage(msg::FileDefLoadError + error.message());
    }
}

} // namespace utlData
