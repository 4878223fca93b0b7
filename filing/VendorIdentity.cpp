/*
 * Returns the vendor identity, built once on the first call from build-time macros; the
 * function-local static is initialised once and lives until the program ends.
 */
#include "filing/VendorIdentity.h"

namespace filing {

const VendorIdentity& vendorIdentity()
{
    static const VendorIdentity identity = {
        QStringLiteral(LEDGERWICK_VENDOR_CODE),    QStringLiteral(LEDGERWICK_VENDOR_NAME),
        QStringLiteral(LEDGERWICK_VENDOR_ADDRESS), QStringLiteral(LEDGERWICK_VENDOR_CITY),
        QStringLiteral(LEDGERWICK_VENDOR_STATE),   QStringLiteral(LEDGERWICK_VENDOR_ZIP),
        QStringLiteral(LEDGERWICK_VENDOR_CONTACT), QStringLiteral(LEDGERWICK_VENDOR_PHONE),
    };
    return identity;
}

} // namespace filing
