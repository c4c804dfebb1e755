// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

// An error with a message for the user (UTF-8). One that escapes an event handler is shown
// in the error box and the program goes on.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// Ends the handling of an event silently: no box is shown.
class EAbort : public Exception
{
public:
    EAbort() : Exception("Operation aborted") {}
};

} // namespace forms
