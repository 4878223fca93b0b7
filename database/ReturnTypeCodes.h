#pragma once

#include <QString>

// The 1099 return types: the row text of the return-type choice and the code stored with the
// 1099 parameters ("1099-DIV" "1", "1099-INT" "6", "1099-MISC" "A", "1099-NEC" "NE"). Both
// compare without regard to case and give "" for anything else.
QString returnTypeCodeOf(const QString& rowText);
QString returnTypeRowOf(const QString& code);
