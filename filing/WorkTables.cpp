/*
 * Empties the two work tables before a build and builds one record kind through the record
 * builder. A refused amount becomes a refusal that names its owner, or that names the total.
 */
#include "filing/WorkTables.h"

#include "database/UtlData.h"
#include "filing/BuildRefusals.h"
#include "platform/Database.h"

namespace filing::detail {

void emptyWorkTables(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM FileOutWrk"));
    db.execute(QStringLiteral("DELETE FROM FileOut"));
}

qint64 buildRecords(Database& db, FilingKind fileKind, BuildProgress& progress,
                    const QString& recordKind, const QString& data, const QStringList& layouts,
                    const QString& mode, qint64 firstSeqNo, const QString& fileName,
                    const QVariantList& values, const DetailOwner& detailOwner)
{
    progress.showLine(QStringLiteral("Building %1 record...").arg(recordKind));
    try {
        return utlData::addFileRec(db, data, layouts, mode, firstSeqNo, 1, fileName, values);
    } catch (const utlData::RecordValueError& error) {
        // The owner is asked for only when a callback exists; a callback that returns nullopt also
        // falls through to the total refusal.
        if (detailOwner) {
            if (const std::optional<QString> owner = detailOwner(error))
                throw amountRefusal(fileKind, *owner, error);
        }
        throw totalRefusal(fileKind, recordKind, error);
    }
}

} // namespace filing::detail
