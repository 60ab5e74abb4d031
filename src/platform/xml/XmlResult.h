#pragma once

#include "platform/runtime/Status.h"

// A value read from XML, or why it could not be: when status fails, value holds nothing useful.
template <class T>
struct XmlResult {
    Status status = Status::Done();
    T value{};

    bool ok() const { return status.ok(); }
    static XmlResult Failed(std::string why) { return {Status::Failed(std::move(why)), T{}}; }
};
