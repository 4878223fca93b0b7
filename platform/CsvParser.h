#pragma once

#include <csv.h>

#include <cstddef>

// libcsv's parser as the reader of delimited files uses it: strict about quotes, with one
// delimiter, and a field buffer that grows by at least its own size. libcsv grows it by a fixed
// block, 128 bytes unless told: a cell of 10 MB would cost some 80,000 reallocations, each a
// copy of the whole cell wherever the buffer cannot grow in place.
class CsvParser {
public:
    // The most of a file the reader hands over at once, and the least a field's buffer grows by:
    // a cell that fills a whole piece then costs one growth, not thousands.
    static constexpr size_t kPieceSize = size_t{1} << 20;

    using OnField = void (*)(void* bytes, size_t size, void* data);
    using OnRecordEnd = void (*)(int terminator, void* data);

    explicit CsvParser(unsigned char delimiter);
    ~CsvParser();
    CsvParser(const CsvParser&) = delete;
    CsvParser& operator=(const CsvParser&) = delete;

    // Parses the bytes as the input's next piece; returns how many were taken, fewer than `size`
    // when the piece breaks the quoting rules.
    size_t parse(const char* bytes, size_t size, OnField onField, OnRecordEnd onRecordEnd,
                 void* data);
    // Ends the input, handing over the last field and record; false when a quoted field is
    // still open.
    bool finish(OnField onField, OnRecordEnd onRecordEnd, void* data);

    // libcsv's own parser, for what this class leaves as libcsv sets it.
    csv_parser& handle() { return parser_; }

private:
    csv_parser parser_{};
};
