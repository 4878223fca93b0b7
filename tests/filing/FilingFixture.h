#pragma once

#include "filing/FilingBuild.h"
#include "support/TempDb.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class Database;

// Keying in a small company through the database. Each inserts one row; `changes` replace or add
// columns of the complete rows these helpers write.
qint64 insertRow(Database& db, const QString& table, const QVariantMap& values);
void saveCompany(Database& db, const QVariantMap& changes = {});
void savePreparer(Database& db, const QVariantMap& changes = {});
void saveW2Params(Database& db, const QVariantMap& changes = {});
void save1099Params(Database& db, const QVariantMap& changes = {});
// The employer, the preparer and the parameters of both files: all the General page holds.
void saveGeneralPage(Database& db);

// A company file with its record layouts, and the submission file that a build writes into a
// temporary folder.
class FilingTest : public ::testing::Test {
protected:
    FilingTest();

    qint64 insertRow(const QString& table, const QVariantMap& values)
    {
        return ::insertRow(*file.db, table, values);
    }
    void saveCompany(const QVariantMap& changes = {}) { ::saveCompany(*file.db, changes); }
    void savePreparer(const QVariantMap& changes = {}) { ::savePreparer(*file.db, changes); }
    void saveW2Params(const QVariantMap& changes = {}) { ::saveW2Params(*file.db, changes); }
    void save1099Params(const QVariantMap& changes = {}) { ::save1099Params(*file.db, changes); }
    void saveGeneralPage() { ::saveGeneralPage(*file.db); }

    // Runs the whole build into outPath; returns the message of a refusal or failure, or "".
    QString build(filing::FilingKind kind);
    // The same over the file of an earlier build, which a refused build must leave as it was.
    QString buildOverAnOldFile(filing::FilingKind kind);
    // Empties every table that the helpers key in, so that a case starts afresh.
    void clearCompany();

    struct Progress : filing::BuildProgress {
        void showLine(const QString& line) override { lines << line; }
        QStringList lines;
    };

    TempDb file;
    QString outPath;
    Progress progress;
};

// The refusal of a build that lists what is wrong, as the person reads it: the lead, then one
// line per problem; before them the parameter panel's fixed list of required fields when one of
// those fields is missing.
QString listedRefusal(filing::FilingKind kind, const QStringList& lines,
                      bool requiredFieldMissing = false);

// The records of a written submission file, each checked to end in CR LF and to hold exactly
// `recordLength` printable ASCII characters; a failure is reported with its line.
QStringList readRecords(const QString& path, int recordLength);

// A record written by hand from the published positions: blanks wherever nothing is put.
class ExpectedRecord {
public:
    explicit ExpectedRecord(int length);
    // Puts a field's text at its first position (counting from 1), filling or cutting nothing:
    // the text is written exactly as the publication wants it there.
    ExpectedRecord& put(int start, const QString& field, const QString& text);
    // Zeros in each of the given money fields of `size` digits, named by their first position.
    ExpectedRecord& zeros(std::initializer_list<int> starts, int size, const QString& field);

    const QString& text() const { return text_; }
    // The field that covers a position, for failure messages.
    QString fieldAt(int position) const;

private:
    QString text_;
    std::vector<std::pair<int, QString>> fields_; // first position and name, as put
};

// Compares a written record with the expected one character by character; a failure names the
// position, the field and both texts around it.
void expectRecord(const QString& actual, const ExpectedRecord& expected);

// The amount in whole cents of a money field of a written record.
qint64 amountAt(const QString& record, int start, int size);

// The records of one kind, told by their record identifier.
QStringList recordsOf(const QStringList& records, const QString& id);

// The sum in whole cents of a money field over the records.
qint64 sumAt(const QStringList& records, int start, int size);
