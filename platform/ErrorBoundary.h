#pragma once

#include "platform/Dialogs.h"

#include <exception>
#include <utility>

// Handlers run inside Qt's event loop, which must never see an exception. A handler wrapped in
// guarded() shows any error that it lets pass in a message box, and the program goes on.
void showUnhandledError(const std::exception* error);

template <class Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& error) {
            showUnhandledError(&error);
        } catch (...) {
            showUnhandledError(nullptr);
        }
    };
}
