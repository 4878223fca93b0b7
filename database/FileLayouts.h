#pragma once

#include <vector>

namespace utlData {

// One field of a record layout, as stored in FileLayout.
struct LayoutRow {
    const char* fileName;
    const char* fieldName;
    int fieldStart;
    int fieldEnd;
    int fieldSize;
    const char* fieldType;
};

// All built-in layout rows: the nine W-2 layouts first, then the ten 1099 layouts, each layout's
// fields in position order.
const std::vector<LayoutRow>& builtInLayoutRows();

} // namespace utlData
