#include "platform/CsvParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// How often libcsv has grown its field buffer.
int growths = 0;

void* countingRealloc(void* block, size_t size)
{
    ++growths;
    return std::realloc(block, size);
}

void keepSize(void*, size_t size, void* data)
{
    *static_cast<size_t*>(data) = size;
}

void endRecord(int, void*) {}

TEST(CsvParser, AHugeCellGrowsTheFieldBufferInAFewSteps)
{
    CsvParser parser(',');
    csv_set_realloc_func(&parser.handle(), countingRealloc);
    growths = 0;
    // A quoted cell of 10 MB, fed in pieces of 1 MB as the reader feeds a file without line
    // breaks.
    const std::string cell(size_t{10} << 20, 'x');
    const std::string field = '"' + cell + '"';
    constexpr size_t kPiece = CsvParser::kPieceSize;
    size_t fieldSize = 0;
    for (size_t at = 0; at < field.size(); at += kPiece) {
        const size_t piece = std::min(kPiece, field.size() - at);
        ASSERT_EQ(parser.parse(field.data() + at, piece, keepSize, endRecord, &fieldSize), piece);
    }
    ASSERT_TRUE(parser.finish(keepSize, endRecord, &fieldSize));
    EXPECT_EQ(fieldSize, cell.size());
    // Doubling from 1 MB takes 5 steps to 16 MB; 128 bytes at a time would take 81,920.
    EXPECT_LE(growths, 6);
}

} // namespace
