#include "database/FileLayouts.h"
#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

namespace utlData {

void writeFileLayouts(Database& db)
{
    // All or nothing: a failure part-way (a read-only file, a full disk, another program's lock)
    // leaves the layouts of the last start whole. One transaction also pays one disk sync.
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM FileLayout"));
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO FileLayout(FileName,FieldName,FieldStart,FieldEnd,FieldSize,FieldType) "
        "VALUES(?,?,?,?,?,?)"));
    for (const utlData::LayoutRow& row : utlData::builtInLayoutRows()) {
        insert.reset();
        insert.bind({QString::fromLatin1(row.fileName), QString::fromLatin1(row.fieldName),
                     row.fieldStart, row.fieldEnd, row.fieldSize,
                     QString::fromLatin1(row.fieldType)});
        insert.run();
    }
    transaction.commit();
}

void loadFileDef(Database& db)
{
    try {
        writeFileLayouts(db);
    } catch (const DbError& error) {
        dialogs().showMessage(msg::FileDefLoadError + error.message());
    }
}

} // namespace utlData
