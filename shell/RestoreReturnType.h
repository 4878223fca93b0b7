#pragma once

#include <QString>

class Database;
class frmMain;

// Loads the 1099 parameters and restores their stored return type: the payee list and panel are
// enabled and laid out for it, or disabled when none is stored.
void restoreReturnType(frmMain& window, Database* db);
