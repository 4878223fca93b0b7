#pragma once

#include "filing/FilingBuild.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Statement;

namespace filing::detail {

class GeneralPage;

// The amounts of the employees or payees that a build writes, each read once before the build
// as the record builder would write it. An amount that no record can carry (negative, no
// number, wider than its field) is named by the caption its panel shows; the others are summed
// into the totals that the totals records would carry, which must fit their own fields.
class AmountChecks {
public:
    // Every amount of an employee. Of a payee the boxes that the saved return type declares (none
    // while no return type is saved: the file writes no box then) and the state and local tax,
    // which the K records also sum by state code when the payer takes part in the Combined
    // Federal/State Filing Program.
    AmountChecks(FilingKind kind, const GeneralPage& saved);

    // The columns that checkRow reads, by name, in the order of its `columns`.
    QStringList columnNames() const;
    // Checks the amounts of one row, each read at its place in `columns`, and adds a text for
    // each that no record can carry.
    void checkRow(const Statement& row, const std::vector<int>& columns, QStringList& problems);
    // The totals of the rows checked that their fields cannot carry.
    QStringList totalProblems() const;

private:
    struct Amount {
        QString column;
        QString caption;
        int width = 0;       // of the detail field
        int totalsWidth = 0; // of the totals field that sums it
        qint64 total = 0;
        int stateTax = -1;   // which of the K record's state totals sums it; -1 for none
    };
    using StateTotals = std::array<qint64, 2>; // the state and the local tax

    QString stateCodeOf(const Statement& row, int column);

    std::vector<Amount> amounts_;
    bool byState_ = false;
    int stateTaxWidth_ = 0;
    QHash<QString, QString> stateCodes_; // as saved: as the B record writes it
    QMap<QString, StateTotals> stateTotals_; // by the code as written
};

} // namespace filing::detail
