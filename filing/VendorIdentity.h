#pragma once

#include <QString>

namespace filing {

// The software maker's identity that every submission file carries: the SSA software vendor
// code of the W-2 RA record and the vendor block of the 1099 T record. Fixed when the program
// is built (the CMake settings LEDGERWICK_VENDOR_*), the same in every file.
struct VendorIdentity {
    QString code;
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString contact;
    QString phone;
};

const VendorIdentity& vendorIdentity();

} // namespace filing
