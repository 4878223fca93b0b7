#pragma once

#include "platform/Database.h"
#include "platform/MessageError.h"

#include <QString>

namespace utlData {

// A database error of the record builder's own work: reading the layout, running the data query
// or storing a record.
class RecordBuildError : public DbError {
public:
    using DbError::DbError;
};

// Why a money value cannot go into a record of a submission file, which carries amounts as
// unsigned whole cents of a fixed number of digits.
enum class AmountProblem { None, Negative, NotANumber, TooWide };

// A value that no record can carry, found while building the records of one call. It names the
// place precisely enough for the caller to tell the person which row and column to mend; its
// message says all of that in one sentence.
class RecordValueError : public MessageError {
public:
    struct Place {
        QString fieldName;  // the layout field ("Wages")
        QString columnName; // the data query's column ("FedWages"); the field name for a value string
        int fieldSize = 0;
        qint64 row = 0;     // the data row, counting from 1
        QString key;        // the row's EmpKey, "0" without one
    };

    RecordValueError(Place place, QString value, AmountProblem problem);

    const Place& place() const { return place_; }
    const QString& value() const { return value_; }
    AmountProblem problem() const { return problem_; }

private:
    Place place_;
    QString value_;
    AmountProblem problem_;
};

} // namespace utlData
