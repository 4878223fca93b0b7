#pragma once

#include <QtGlobal>

namespace utlData {

// Where the record builder reports how many rows its latest query returned, and how far a long
// query has come. The filing window registers itself here while it exists: it keeps the count
// and shows itself again during a long build.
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
