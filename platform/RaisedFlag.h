#pragma once

// Raises one of the application's loading flags for a scope and lowers it on every way out,
// an error included, so that a handler it keeps idle never stays idle by accident.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};
