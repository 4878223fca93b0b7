#include "platform/CsvParser.h"

#include <algorithm>

CsvParser::CsvParser(unsigned char delimiter)
{
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser_, delimiter);
}

CsvParser::~CsvParser()
{
    csv_free(&parser_);
}

size_t CsvParser::parse(const char* bytes, size_t size, OnField onField, OnRecordEnd onRecordEnd,
                        void* data)
{
    // Set before each piece, as libcsv reads the block size whenever it grows the buffer: the
    // buffer at least doubles, so a cell of any size costs only a few copies.
    csv_set_blk_size(&parser_, std::max(kPieceSize, parser_.entry_size));
    return csv_parse(&parser_, bytes, size, onField, onRecordEnd, data);
}

bool CsvParser::finish(OnField onField, OnRecordEnd onRecordEnd, void* data)
{
    return csv_fini(&parser_, onField, onRecordEnd, data) == 0;
}
