#include "platform/TextField.h"

#include "platform/Cents.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVarLengthArray>

namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('9') || c == QLatin1Char('0');
}

bool isAmountMask(const QString& mask)
{
    if (!mask.contains(QLatin1Char('.')))
        return false;
    for (const QChar c : mask)
        if (!isDigitPlaceholder(c) && c != QLatin1Char('.'))
            return false;
    return true;
}

// What may be typed under a mask: for an amount mask digits, one point and the decimals; for a
// pattern mask its digits and its literal characters, in any grouping.
QRegularExpression typingRule(const QString& mask)
{
    if (isAmountMask(mask)) {
        const int point = mask.indexOf(QLatin1Char('.'));
        return QRegularExpression(QStringLiteral("\\d{0,%1}(\\.\\d{0,%2})?")
                                      .arg(point)
                                      .arg(mask.size() - point - 1));
    }
    QString literals;
    int digits = 0;
    for (const QChar c : mask) {
        if (isDigitPlaceholder(c))
            ++digits;
        else if (!literals.contains(c))
            literals += c;
    }
    const QString other = literals.isEmpty()
                              ? QString()
                              : QStringLiteral("[%1]*").arg(QRegularExpression::escape(literals));
    // Up to `digits` digits, each possibly preceded or followed by a literal.
    return QRegularExpression(QStringLiteral("%1(\\d%1){0,%2}").arg(other).arg(digits));
}

// QLineEdit's own limit while a rule of ours counts the length.
constexpr int kUnlimitedLength = 32767;

} // namespace

// The rule of a field that drops characters: they are taken out of whatever comes in, and only
// then must the rest fit the maximum length and the mask's typing rule. QLineEdit would cut an
// overlong paste before any validator saw it, so the rule counts the length itself.
class TextField::DroppingRule : public QValidator {
public:
    // `showingOwnText` is up while the field shows a value of its own, which stays as it is: a
    // value loaded with its hyphens shows with them, as Save stores it.
    DroppingRule(QString dropped, const QString& mask, const bool& showingOwnText, QObject* parent)
        : QValidator(parent), dropped_(std::move(dropped)), showingOwnText_(showingOwnText)
    {
        if (!mask.isEmpty())
            pattern_ = std::make_unique<QRegularExpressionValidator>(typingRule(mask));
    }

    void setMaxLength(int length) { maxLength_ = length; }

    State validate(QString& input, int& position) const override
    {
        if (showingOwnText_)
            return Acceptable;
        for (int i = static_cast<int>(input.size()) - 1; i >= 0; --i) {
            if (dropped_.contains(input.at(i))) {
                input.remove(i, 1);
                if (i < position)
                    --position;
            }
        }
        if (input.size() > maxLength_)
            return Invalid;
        return pattern_ ? pattern_->validate(input, position) : Acceptable;
    }

private:
    QString dropped_;
    const bool& showingOwnText_;
    int maxLength_ = 0;
    std::unique_ptr<QRegularExpressionValidator> pattern_;
};

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    // Whatever changes the text changes the value, but the display format, which never feeds
    // back into it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showingOwnText_)
            value_ = text;
    });
}

QString TextField::value() const
{
    return value_;
}

void TextField::setValue(const QString& value)
{
    value_ = value;
    applyLengthLimit();
    showValue();
}

void TextField::setMaximumLength(int length)
{
    designMaxLength_ = length;
    applyLengthLimit();
}

int TextField::maxLength() const
{
    return lengthLimit();
}

void TextField::setInputMask(const QString& mask)
{
    mask_ = mask;
    replaceEntryRule();
}

void TextField::setDroppedCharacters(const QString& characters)
{
    droppedCharacters_ = characters;
    replaceEntryRule();
}

void TextField::replaceEntryRule()
{
    delete validator(); // always our own, made below
    droppingRule_ = nullptr;
    if (!droppedCharacters_.isEmpty())
        setValidator(droppingRule_ =
                         new DroppingRule(droppedCharacters_, mask_, showingOwnText_, this));
    else if (!mask_.isEmpty())
        setValidator(new QRegularExpressionValidator(typingRule(mask_), this));
    else
        setValidator(nullptr);
    applyLengthLimit();
}

int TextField::lengthLimit() const
{
    // A loaded value longer than the design's limit is kept whole, never cut.
    return qMax(designMaxLength_, static_cast<int>(value_.size()));
}

void TextField::applyLengthLimit()
{
    const int limit = lengthLimit();
    if (droppingRule_) {
        QLineEdit::setMaxLength(kUnlimitedLength);
        droppingRule_->setMaxLength(limit);
    } else {
        // The limit counts what may be typed. The display format adds characters of its own
        // (the grouping commas of an amount), and what it shows must not be cut off.
        QLineEdit::setMaxLength(qMax(limit, static_cast<int>(text().size())));
    }
}

void TextField::setDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    showValue();
}

void TextField::focusInEvent(QFocusEvent* event)
{
    if (text() != value_)
        showOwnText(value_);
    applyLengthLimit(); // back to the typing limit once the display format is gone
    QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    value_ = completeMasked(value_, mask_);
    QLineEdit::focusOutEvent(event);
    showValue();
}

void TextField::showValue()
{
    // QLineEdit cuts whatever it is given to its maximum length, so the limit is lifted first.
    QLineEdit::setMaxLength(kUnlimitedLength);
    showOwnText(hasFocus() ? value_ : formatForDisplay(value_, displayFormat_));
    applyLengthLimit();
}

void TextField::showOwnText(const QString& text)
{
    const bool outer = std::exchange(showingOwnText_, true);
    setText(text);
    showingOwnText_ = outer;
}

QString TextField::completeMasked(const QString& value, const QString& mask)
{
    if (mask.isEmpty() || isAmountMask(mask) || value.isEmpty())
        return value;
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    const int wanted = static_cast<int>(std::count_if(mask.begin(), mask.end(), isDigitPlaceholder));
    if (digits.size() != wanted)
        return value;
    QString out;
    int next = 0;
    for (const QChar c : mask)
        out += isDigitPlaceholder(c) ? digits.at(next++) : c;
    return out;
}

QString TextField::completedForm(const QString& entry) const
{
    // What typing leaves out is no part of the entry: a TIN with its hyphen is that TIN.
    QString value = entry;
    for (const QChar dropped : droppedCharacters_)
        value.remove(dropped);
    if (!isAmountMask(mask_))
        return completeMasked(value, mask_);
    // Read exactly, as Save keeps every digit typed: 1.005 is no 1.01 here.
    const int decimals = static_cast<int>(mask_.size() - mask_.indexOf(QLatin1Char('.')) - 1);
    const cents::Rules exactAmount{decimals, cents::Commas::Anywhere, cents::PastTheDecimals::Refuse,
                                   cents::Signs::PlusOrMinus, cents::DollarSign::Refused,
                                   cents::BlanksAround::PassedOver};
    QVarLengthArray<char, 64> digits(value.size() + decimals + 1);
    const cents::Amount amount = cents::read(QStringView(value), exactAmount, digits.data());
    if (amount.form != cents::Form::Number || amount.refusedDecimals)
        return value;
    const QString number = QString::fromLatin1(digits.data(), static_cast<qsizetype>(amount.digits));
    return amount.negative() ? QLatin1Char('-') + number : number;
}

QString TextField::formatForDisplay(const QString& value, const QString& format)
{
    if (format.isEmpty() || value.isEmpty())
        return value;
    const int point = format.indexOf(QLatin1Char('.'));
    const QString wholeFormat = point < 0 ? format : format.left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(format.size() - point - 1);

    // Rounded half away from zero on the digits, as the amounts are written into the files.
    const cents::Rules shownAmount{decimals, cents::Commas::Anywhere,
                                   cents::PastTheDecimals::RoundHalfAwayFromZero,
                                   cents::Signs::MinusOnly, cents::DollarSign::Refused,
                                   cents::BlanksAround::PassedOver};
    QVarLengthArray<char, 64> digits(value.size() + decimals + 1);
    const cents::Amount amount = cents::read(QStringView(value), shownAmount, digits.data());
    if (amount.form != cents::Form::Number)
        return value;

    const qsizetype wholeDigits = static_cast<qsizetype>(amount.digits) - decimals;
    QString whole = QString::fromLatin1(digits.data(), wholeDigits);
    // "#" shows no digit where the number has none; "0" shows a zero.
    if (whole.isEmpty() && wholeFormat.contains(QLatin1Char('0')))
        whole = QStringLiteral("0");
    if (wholeFormat.contains(QLatin1Char(','))) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    // The sign stands as it is written, even before an amount that rounds to zero.
    QString shown = amount.minus ? QLatin1Char('-') + whole : whole;
    if (decimals > 0)
        shown += QLatin1Char('.') + QString::fromLatin1(digits.data() + wholeDigits, decimals);
    return shown;
}

void makeHiddenField(TextField* field)
{
    field->setFocusPolicy(Qt::NoFocus);
    // Shown as a thin strip when a panel shows all its fields: read-only, so that no paste or
    // drop can point "Save" or "Delete" at another row.
    field->setReadOnly(true);
    field->setVisible(false);
}
