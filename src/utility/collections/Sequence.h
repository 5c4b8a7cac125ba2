#pragma once

#include <ranges>
#include <type_traits>

// What the list helpers (ListAccess.h, ListQueries.h) share. Their source is a container, or an optional or a pointer
// that holds one; their functions may be null too.
namespace Utility::Sequence
{
// The container, or null.
template <class Source>
auto* Open(Source& source)
{
    if constexpr (requires { std::ranges::begin(*source); } && !std::is_array_v<Source>)
        return source ? &*source : nullptr;
    else
        return &source;
}

template <class Source>
using ContainerOf = std::remove_pointer_t<decltype(Open(std::declval<Source&>()))>;

template <class Source>
using ItemOf = std::ranges::range_value_t<ContainerOf<Source>>;

template <class Source>
concept Indexable = std::ranges::random_access_range<ContainerOf<Source>>;

template <class Source>
int CountOf(const Source& source)
{
    const auto* items = Open(source);
    return items ? static_cast<int>(std::ranges::size(*items)) : 0;
}

template <class Function>
bool IsNull(const Function& function)
{
    if constexpr (std::is_pointer_v<Function> || requires { function.operator bool(); })
        return !function;
    else
        return false;
}

// Hands the index on only to a function that takes it.
template <class Function, class... Args>
decltype(auto) Call(const Function& function, int index, const Args&... args)
{
    if constexpr (std::is_invocable_v<const Function&, const Args&...>)
        return function(args...);
    else
        return function(args..., index);
}

// Calls visit(item, index) until it returns true, and says whether it did. A list is measured again at every step, so
// what is appended meanwhile is visited too; `visit` gets a copy, because appending moves the items.
template <class Source, class Visit>
bool WalkUntil(const Source& source, Visit visit)
{
    const auto* items = Open(source);
    if (!items)
        return false;
    int index = 0;
    if constexpr (Indexable<Source>)
    {
        for (; index < CountOf(source); ++index)
            if (visit(ItemOf<Source>((*items)[index]), index))
                return true;
    }
    else
    {
        for (const auto& item : *items)
            if (visit(item, index++))
                return true;
    }
    return false;
}

// Empties a destination, keeping its storage. A missing one is created.
template <class Destination>
auto& Restart(Destination& dest)
{
    if constexpr (requires { dest.has_value(); })
        return dest ? Restart(*dest) : dest.emplace();
    else
    {
        if constexpr (requires { dest.Clear(); })
            dest.Clear();
        else
            dest.clear();
        return dest;
    }
}

template <class Destination>
concept Fillable = requires(Destination& dest) { std::ranges::begin(*Open(dest)); };

struct Everything
{
    bool operator()(const auto&) const { return true; }
};
}
