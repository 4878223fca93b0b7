#pragma once

#include "platform/Ledgerwick.h"

// Puts the application object's shared choices and loading flags back to those of a fresh start,
// so that no test sees what another left behind. The connection is each fixture's own affair.
inline void resetAppState()
{
    Ledgerwick& app = App();
    app.gType.clear();
    app.g1099Type.clear();
    app.param1099Loading = false;
    app.vendorLoading = false;
}
