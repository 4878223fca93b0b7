#pragma once

#include <QString>

// The company file: "Wickbook.db" in the folder "Ledgerwick" of the user's data folder
// ($XDG_DATA_HOME, usually ~/.local/share). With createFolder the folder is made when missing.
QString companyFilePath(bool createFolder);
