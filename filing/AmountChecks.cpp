/*
 * Checks, before a build, that each employee or payee amount fits its fixed-width field, and that
 * their sums fit the totals fields. The constructor picks the amounts for the filing kind and the
 * saved return type. The caller selects the columns named by columnNames(), passes each row to
 * checkRow, and calls totalProblems only after the last row. checkRow both reports per-row
 * problems and adds the good amounts into member totals and per-state-code tax totals, so totals
 * reflect only the rows checked so far.
 */
#include "filing/AmountChecks.h"

#include "database/AmountFields.h"
#include "database/Messages.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "filing/GeneralPage.h"
#include "platform/Database.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace filing::detail {

namespace {

// The payee column that the B record writes as its state code, by which the K records sum.
const QString kStateCodeColumn = QStringLiteral("CombineFedStateCd");

// A total of ten million amounts of a dozen digits still fits; beyond that it stays at the
// largest number, which no totals field holds either.
qint64 addCents(qint64 total, qint64 cents)
{
    // Saturating add: when cents exceeds the room left below the qint64 maximum, the result stays
    // pinned at the maximum instead of overflowing. cents is never negative here, because negative
    // amounts are reported and skipped.
    return cents > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                               : total + cents;
}

// A saved amount as the person stored it: a number stored as a real without the ".0" that its
// text would add.
QString savedText(const Statement& row, int column)
{
    QString text = row.text(column);
    // A whole amount stored as real reads back as "1234.0" and is shown as "1234"; "12.5" is left
    // as it is.
    if (row.type(column) == Statement::ColumnType::Real && text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

QString problemText(utlData::AmountProblem problem, const QString& caption, int width,
                    const QString& saved)
{
    // TooWide falls through to the too-wide text. None does too, but checkRow calls this only for
    // an actual problem.
    switch (problem) {
    case utlData::AmountProblem::Negative:
        return msg::AmountIsNegative.arg(caption, msg::excerpt(saved));
    case utlData::AmountProblem::NotANumber:
        return msg::AmountIsNoNumber.arg(caption, msg::excerpt(saved));
    case utlData::AmountProblem::TooWide:
    case utlData::AmountProblem::None:
        break;
    }
    return msg::AmountIsTooWide.arg(caption, msg::excerpt(saved), utlData::largestAmount(width));
}

} // namespace

AmountChecks::AmountChecks(FilingKind kind, const GeneralPage& saved)
{
    const bool w2 = kind == FilingKind::W2;
    // A 1099 with no saved or unknown return-type code gets a null type and empty declared codes,
    // so none of its boxes are checked.
    const ReturnType* type = w2 ? nullptr : returnTypeWithCode(saved.params("ReturnType"));
    const QString declared = type ? declaredAmountCodes(*type, !saved.params("PriorYr").isEmpty())
                                  : QString();
    byState_ = !w2 && saved.params("FedState") == QLatin1String("1");
    stateTaxWidth_ = utlData::totalsFieldWidth("K-1099");
    const QLatin1String table(w2 ? "Employee" : "Vendor");
    int stateTaxes = 0;
    for (const utlData::AmountField& field : utlData::amountFields()) {
        const QString column = QLatin1String(field.column);
        // A payee's tax stands in the tail of every return type: one check for all of them.
        if (table != QLatin1String(field.table)
            || std::any_of(amounts_.begin(), amounts_.end(),
                           [&](const Amount& amount) { return amount.column == column; }))
            continue;
        Amount amount;
        amount.column = column;
        amount.width = utlData::amountFieldWidth(table, column);
        const QLatin1String layout(field.layout);
        if (w2) {
            amount.caption = QLatin1String(field.caption);
            // W-2 amounts of the W2-RW layout are summed by W2-RT's totals field, all others by
            // W2-RU's.
            amount.totalsWidth = utlData::totalsFieldWidth(
                layout == QLatin1String("W2-RW") ? "W2-RT" : "W2-RU");
        } else if (field.caption) {
            // The payee's state and local tax, which only the K records sum.
            amount.caption = QLatin1String(field.caption);
            // The captioned Vendor fields are numbered 0 and 1 in amountFields order, indexing
            // StateTotals. Their totalsWidth stays 0, so only the per-state totals check them.
            if (byState_)
                amount.stateTax = stateTaxes++;
        } else {
            // A box column ends in its letter: BoxA gives 'A'. An undeclared box is skipped
            // entirely.
            const QChar letter = column.back();
            if (!declared.contains(letter))
                continue; // written as zeros
            // The letter's position in kBoxLetters picks the return type's caption; a null caption
            // falls back to the column name, such as "Box7".
            const char* caption =
                type->boxCaptions[std::string_view(kBoxLetters).find(letter.toLatin1())];
            amount.caption = caption ? QString::fromLatin1(caption) : column;
            amount.totalsWidth = utlData::totalsFieldWidth("C-1099");
        }
        amounts_.push_back(amount);
    }
}

QStringList AmountChecks::columnNames() const
{
    QStringList names;
    for (const Amount& amount : amounts_)
        names << amount.column;
    if (byState_)
        names << kStateCodeColumn;
    return names;
}

void AmountChecks::checkRow(const Statement& row, const std::vector<int>& columns,
                            QStringList& problems)
{
    StateTotals taxes{};
    // columns[i] must pair with amounts_[i], and columns.back() with the state code, matching
    // columnNames().
    for (size_t i = 0; i < amounts_.size(); ++i) {
        Amount& amount = amounts_[i];
        qint64 cents = 0;
        const utlData::AmountProblem problem =
            utlData::readRowAmount(row, columns[i], amount.width, cents);
        // A bad amount is reported and left out of both the totals and the state taxes.
        if (problem != utlData::AmountProblem::None) {
            problems << problemText(problem, amount.caption, amount.width,
                                    savedText(row, columns[i]));
            continue;
        }
        amount.total = addCents(amount.total, cents);
        if (amount.stateTax >= 0)
            taxes[static_cast<size_t>(amount.stateTax)] = cents;
    }
    // A payee whose state and local taxes are both zero, or both refused, adds nothing to any
    // state.
    if (!byState_ || (taxes[0] == 0 && taxes[1] == 0))
        return;
    const QString code = stateCodeOf(row, columns.back());
    if (code.trimmed().isEmpty())
        return; // no K record sums the payee
    // A new code gets a value-initialised entry, both totals zero.
    StateTotals& totals = stateTotals_[code];
    for (size_t k = 0; k < totals.size(); ++k)
        totals[k] = addCents(totals[k], taxes[k]);
}

QString AmountChecks::stateCodeOf(const Statement& row, int column)
{
    // Few codes, many payees: each saved text is formatted once.
    const QString saved = row.text(column);
    // Cached by the saved text, each formatted once through setFld (type s, size 2, stripped,
    // upper case), as the B record writes it. Saved texts that format alike therefore sum under
    // one code.
    auto code = stateCodes_.constFind(saved);
    if (code == stateCodes_.constEnd())
        code = stateCodes_.insert(saved,
                                  utlData::setFld(saved, QStringLiteral("s"), 2, true, true));
    return *code;
}

QStringList AmountChecks::totalProblems() const
{
    QStringList problems;
    // Amounts with totalsWidth 0 have no national totals field and are checked only per state
    // below.
    for (const Amount& amount : amounts_)
        if (amount.totalsWidth > 0 && !utlData::fitsField(amount.total, amount.totalsWidth))
            problems << msg::AmountsTotalTooWide.arg(amount.caption,
                                                     utlData::amountText(amount.total),
                                                     utlData::largestAmount(amount.totalsWidth));
    // QMap iterates in key order, so state messages come out sorted by code.
    for (auto state = stateTotals_.cbegin(); state != stateTotals_.cend(); ++state)
        for (const Amount& amount : amounts_)
            if (amount.stateTax >= 0) {
                const qint64 total = state.value()[static_cast<size_t>(amount.stateTax)];
                if (!utlData::fitsField(total, stateTaxWidth_))
                    problems << msg::StateTotalTooWide.arg(amount.caption,
                                                           utlData::amountText(total),
                                                           utlData::largestAmount(stateTaxWidth_),
                                                           state.key());
            }
    return problems;
}

} // namespace filing::detail
