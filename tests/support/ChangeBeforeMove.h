#pragma once

#include "platform/Files.h"

#include <functional>

// While it lives, `change` runs just before a file that the program writes is checked for the
// last time and moved into its target's place: a change that another program makes at that very
// moment, with no race against the clock. Once a test has passed, changes made meanwhile no
// longer happen.
class ChangeBeforeMove {
public:
    explicit ChangeBeforeMove(std::function<void()> change)
    {
        setBeforeMovingIntoPlace([change = std::move(change)](const QString&) { change(); });
    }
    ~ChangeBeforeMove() { setBeforeMovingIntoPlace(nullptr); }
    ChangeBeforeMove(const ChangeBeforeMove&) = delete;
    ChangeBeforeMove& operator=(const ChangeBeforeMove&) = delete;
};
