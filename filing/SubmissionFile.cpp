#include "database/FieldFormatter.h"
#include "database/Messages.h"
#include "database/RecordErrors.h"
#include "database/UtlData.h"
#include "filing/BuildRefusals.h"
#include "filing/FilingBuild.h"
#include "platform/Database.h"
#include "platform/Files.h"

namespace {

// The records of FileOut in sequence order, one at a time. Only the small pairs of number and
// row id are sorted; each record is then read by its row id, so that a large file's records are
// never sorted, nor held, as a whole.
class RecordsInFileOrder {
public:
    explicit RecordsInFileOrder(Database& db)
        : order_(db.prepare(QStringLiteral("SELECT rowid FROM FileOut ORDER BY SeqNo"))),
          record_(db.prepare(QStringLiteral("SELECT Record FROM FileOut WHERE rowid = ?")))
    {
    }

    bool next()
    {
        if (!order_.step())
            return false;
        record_.rewind();
        record_.bindInteger(1, order_.integer(0));
        if (!record_.step())
            throw DbError(QStringLiteral("A record of FileOut vanished while it was written."));
        return true;
    }
    std::string_view record() const { return record_.utf8(0); }

private:
    Statement order_;
    Statement record_;
};

// The file that a build writes replaces the chosen one whole. A database there (the company file,
// an open backup, any other) would be lost with every record in it, whatever the person
// answered when the save dialog asked whether to replace it; its lock file or companions would
// leave it open to a second copy of the program or to damage.
TargetRules buildTargetRules(Database& db)
{
    TargetRules rules;
    rules.databases = db.keptFiles();
    rules.otherDatabasesRefused = true;
    return rules;
}

filing::FilingError targetRefusal(filing::FilingKind kind, const TargetRefusal& refused)
{
    const QString why = refused.isDatabase() ? msg::RecordsWouldBeLost : QString();
    return filing::detail::refusal(kind,
                                   utlData::whatTargetIs(refused) + why + msg::ChooseAnotherFile);
}

} // namespace

namespace filing {

QString kindName(FilingKind kind)
{
    return kind == FilingKind::W2 ? QStringLiteral("W2") : QStringLiteral("1099");
}

int recordLength(FilingKind kind)
{
    return kind == FilingKind::W2 ? 512 : 748;
}

QString createErrorPrefix(FilingKind kind)
{
    return kind == FilingKind::W2 ? msg::CreateW2Error : msg::Create1099Error;
}

void ExportFile(Database& db, ReplacementFile& file, int recordLength)
{
    RecordsInFileOrder records(db);
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray chunk;
    chunk.reserve(kChunk + recordLength + 2);
    qint64 line = 0;
    while (records.next()) {
        ++line;
        const std::string_view record = records.record();
        if (record.size() != static_cast<size_t>(recordLength) || !utlData::detail::isPlainAscii(record))
            throw FileError(QStringLiteral("Record %1 of %2 is not %3 plain characters long; "
                                           "nothing was written.")
                                .arg(line)
                                .arg(file.target())
                                .arg(recordLength));
        chunk.append(record.data(), static_cast<qsizetype>(record.size()));
        chunk.append("\r\n", 2);
        if (chunk.size() >= kChunk) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.commit();
}

void buildSubmissionFile(Database& db, FilingKind kind, const QString& path,
                         BuildProgress& progress)
{
    if (path.isEmpty())
        throw FilingError(msg::ChooseFileFirst);
    const bool w2 = kind == FilingKind::W2;
    QString stepPrefix = createErrorPrefix(kind);
    try {
        // Made before the build, which the chosen file may refuse. The file appears only when all
        // of it is on the disk; until then the old one stays in place, and a failure (a full
        // disk, say) leaves no part of the new one behind. It holds every SSN, TIN and wage: its
        // owner's alone, like the company file and its backups.
        ReplacementFile file(path, buildTargetRules(db));
        {
            // A failed build leaves the work tables as they were before it.
            Transaction transaction(db);
            w2 ? buildW2(db, progress) : build1099(db, progress);
            stepPrefix = msg::ExportError;
            w2 ? buildW2Export(db) : build1099Export(db);
            transaction.commit();
        }
        ExportFile(db, file, recordLength(kind));
    } catch (const TargetRefusal& refused) {
        throw targetRefusal(kind, refused);
    } catch (const utlData::RecordBuildError& error) {
        throw FilingError(msg::AddFileRecError + error.message());
    } catch (const DbError& error) {
        throw FilingError(stepPrefix + error.message());
    } catch (const FolderNotSynced& error) {
        throw FilingError(msg::ExportError + utlData::whatWasNotSynced(error));
    } catch (const FileError& error) {
        throw FilingError(msg::ExportError + error.message());
    }
}

} // namespace filing
