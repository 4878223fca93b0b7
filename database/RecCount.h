#pragma once

#include <QtGlobal>

namespace utlData {

// The filing window shows how many rows the record builder's latest query returned; the W-2
// build reads it for the count of RO records. The window registers itself here while it exists.
class RecCountSink {
public:
    virtual ~RecCountSink() = default;
    virtual void setRecCount(qint64 count) = 0;
    // Called now and then while a query's records are built, with how many are done, so that
    // the window can show itself again during a long build.
    virtual void recordsBuilt(qint64 count) { Q_UNUSED(count); }
};

void setRecCountSink(RecCountSink* sink);
RecCountSink* recCountSink();

} // namespace utlData
