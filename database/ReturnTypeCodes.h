#pragma once

#include <QString>
#include <QStringList>

// The 1099 return types: the row text of the return-type choice and the code stored with the
// 1099 parameters ("1099-DIV" "1", "1099-INT" "6", "1099-MISC" "A", "1099-NEC" "NE"). Both
// compare without regard to case and give "" for anything else.
QString returnTypeCodeOf(const QString& rowText);
QString returnTypeRowOf(const QString& code);
// The four row texts in the order the return-type choice offers them: "1099-DIV", "1099-INT",
// "1099-MISC", "1099-NEC".
QStringList returnTypeRows();
