#pragma once

#include <QString>

// The commands of the Actions menu and the toolbar, and the File menu's backup switch.
namespace utlAppNav {

void openImportW2();
void openImport1099();
void openFileW2();
void openFile1099();
// Asks, then empties the company's tables and brings the main window back to a company
// without data.
void openNewCompany();

// "Backup": copies the database file in use.
void backupInUse();
// "Open Backup" / "Close Backup": connects a picked database file in place of the company file,
// or the company file again, and reloads the main window from it.
void switchBackup();

// An Edit menu item: acted on by the control that has the keyboard focus.
void runEditCommand(const QString& itemName);

} // namespace utlAppNav
