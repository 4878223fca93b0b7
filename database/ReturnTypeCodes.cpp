/*
 * Maps 1099 return-type row texts to stored codes and back by walking a fixed four-entry table in
 * order. Each lookup compares without regard to case, returns the first match, and gives an empty
 * string when nothing matches.
 */
#include "database/ReturnTypeCodes.h"

namespace {

struct ReturnType {
    const char* row;
    const char* code;
};

const ReturnType kReturnTypes[] = {
    {"1099-DIV", "1"}, {"1099-INT", "6"}, {"1099-MISC", "A"}, {"1099-NEC", "NE"}};

} // namespace

QString returnTypeCodeOf(const QString& rowText)
{
    for (const ReturnType& type : kReturnTypes)
        if (rowText.compare(QLatin1String(type.row), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(type.code);
    return QString();
}

QString returnTypeRowOf(const QString& code)
{
    for (const ReturnType& type : kReturnTypes)
        if (code.compare(QLatin1String(type.code), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(type.row);
    return QString();
}

QStringList returnTypeRows()
{
    QStringList rows;
    // Rows come out in table order, which is the order the return-type choice shows.
    for (const ReturnType& type : kReturnTypes)
        rows << QString::fromLatin1(type.row);
    return rows;
}
