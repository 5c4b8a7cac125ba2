#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Utility
{
// Designer data that can build the model's record that it stands for. TBase is what it yields: a shared_ptr to a
// record, an id or a small value.
template <class TBase>
class IWrapper
{
public:
    virtual ~IWrapper() = default;
    virtual TBase Unwrap() = 0;
};

class IValidate
{
public:
    virtual ~IValidate() = default;
    // Appends one line to `sb` for each problem. True if there was any.
    virtual bool Validate(std::string& sb) = 0;
};

// A wrapper's record; for an unset reference to one, null or zero.
template <class Wrapper>
auto UnwrapSafe(Wrapper&& wrapper)
{
    if constexpr (requires { wrapper.Unwrap(); })
        return wrapper.Unwrap();
    else
        return wrapper ? wrapper->Unwrap() : decltype(wrapper->Unwrap())();
}

// Refills `dest` with one record for each wrapper. If one fails, `dest` holds those made so far.
template <class Wrappers, class T>
void Unwrap(Wrappers& collection, std::vector<T>& dest)
{
    // A missing list leaves the destination as it is.
    if constexpr (requires { collection.has_value(); })
    {
        if (collection)
            Unwrap(*collection, dest);
    }
    else
    {
        dest.clear();
        for (auto& wrapper : collection)
            dest.push_back(UnwrapSafe(wrapper));
    }
}

template <class Wrappers, class T>
void Unwrap(Wrappers& collection, std::optional<std::vector<T>>& dest)
{
    if constexpr (requires { collection.has_value(); })
        if (!collection)
            return;
    Unwrap(collection, dest ? *dest : dest.emplace());
}
}
