/*
 * Keeps one sink pointer, null until set; each setRecCountSink replaces the last.
 */
#include "database/RecCount.h"

namespace {
utlData::RecCountSink* currentSink = nullptr;
}

namespace utlData {

void setRecCountSink(RecCountSink* sink)
{
    currentSink = sink;
}

RecCountSink* recCountSink()
{
    return currentSink;
}

} // namespace utlData
