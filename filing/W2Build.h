#pragma once

#include <QString>

namespace filing::detail {

// The data query of the W-2 RW records, one per employee in row id order.
const QString& wageRecordsQuery();

} // namespace filing::detail
