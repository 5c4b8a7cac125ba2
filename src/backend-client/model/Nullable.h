#pragma once

#include "utility/Errors.h"

#include <memory>
#include <optional>
#include <string>

namespace WebClient
{
// On the wire, null text and empty text differ.
using Text = std::optional<std::string>;

// A shared value that the other side may have left out: a gateway's error page has no record, and a refusal has no
// data. Reaching into an empty one throws.
template <class T>
class Nullable : public std::shared_ptr<T>
{
public:
    Nullable() = default;
    Nullable(std::nullptr_t) {}
    Nullable(std::shared_ptr<T> value) : std::shared_ptr<T>(std::move(value)) {}
    Nullable(T value) : std::shared_ptr<T>(std::make_shared<T>(std::move(value))) {}

    T& operator*() const { return Utility::Require(this->get(), "the record of a request or answer"); }
    T* operator->() const { return &**this; }
};
}
