#pragma once

#include <QString>

class Database;
class frmMain;

// The 1099 return types: the code stored with the 1099 parameters and the row of the
// return-type choice. Empty when the code is none of the four.
QString returnTypeRowOf(const QString& code);

// Loads the 1099 parameters and restores their stored return type: the payee list and panel are
// enabled and laid out for it, or disabled when none is stored.
void restoreReturnType(frmMain& window, Database* db);
