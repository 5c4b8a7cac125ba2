#pragma once

#include "utility/collections/Sequence.h"
#include "utility/Errors.h"

#include <functional>
#include <vector>

// Selecting, filtering and searching, for code that runs every step.
//
// The E forms take any sequence and the others a list, which may grow while it is walked. A function takes the item,
// and its index too if it wants it. The forms with `dest` refill a list that the caller keeps; the others return a new
// one. With a missing source or a null function there is nothing to do: `dest` stays as it is and the result is empty.
namespace Utility
{
// Stores selector(item) for each item that passes the filter. A null filter passes all.
template <class Source, Sequence::Fillable Destination, class Selector, class Filter = Sequence::Everything>
void EFastSelect(const Source& list, Destination& dest, const Selector& selector, const Filter& filter = {})
{
    if (!Sequence::Open(list) || Sequence::IsNull(selector))
        return;
    auto& results = Sequence::Restart(dest);
    Sequence::WalkUntil(list, [&](const auto& item, int index) {
        if (Sequence::IsNull(filter) || Sequence::Call(filter, index, item))
            results.push_back(Sequence::Call(selector, index, item));
        return false;
    });
}

template <class Source, class Selector, class Filter = Sequence::Everything>
    requires(!Sequence::Fillable<Selector>)
auto EFastSelect(const Source& list, const Selector& selector, const Filter& filter = {})
{
    using Result = std::decay_t<decltype(Sequence::Call(selector, 0, std::declval<Sequence::ItemOf<Source>>()))>;
    std::optional<std::vector<Result>> results;
    EFastSelect(list, results, selector, filter);
    return results;
}

// Selects and filters in one: true means that `selected` is taken.
template <class T, class TDest>
using TrySelectDelegate = std::function<bool(const T& value, TDest& selected)>;

template <class Source, Sequence::Fillable Destination, class T, class TDest>
void EFastSelect(const Source& list, Destination& dest, const TrySelectDelegate<T, TDest>& selector)
{
    if (!selector)
        return;
    TDest selected{};
    const auto isTaken = [&](const T& item) { return selector(item, selected = TDest()); };
    EFastSelect(list, dest, [&](const T&) { return std::move(selected); }, isTaken);
}

template <class Source, class T, class TDest>
auto EFastSelect(const Source& list, const TrySelectDelegate<T, TDest>& selector)
{
    std::optional<std::vector<TDest>> results;
    EFastSelect(list, results, selector);
    return results;
}

// selector(item) for each item, made as it is read. Each walk opens the source afresh, so it sees the source as it is
// then; the view must not outlive the source.
template <class Source, class Selector>
class SelectedSequence
{
public:
    SelectedSequence(const Source& source, Selector selector) : _source(&source), _selector(std::move(selector)) {}

    class Walk
    {
    public:
        using Inner = std::ranges::iterator_t<const Sequence::ContainerOf<Source>>;
        using difference_type = std::ptrdiff_t;
        using value_type = std::decay_t<decltype(Sequence::Call(std::declval<const Selector&>(), 0,
                                                                std::declval<Sequence::ItemOf<Source>>()))>;

        Walk() = default;
        Walk(const Selector* selector, Inner at, Inner end) : _selector(selector), _at(at), _end(end) {}

        value_type operator*() const { return Sequence::Call(*_selector, _index, *_at); }
        Walk& operator++()
        {
            ++_at;
            ++_index;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _at == _end; }

    private:
        const Selector* _selector = nullptr;
        Inner _at{};
        Inner _end{};
        int _index = 0;
    };

    // A missing source or selector gives an empty walk.
    Walk begin() const
    {
        const auto* items = Sequence::IsNull(_selector) ? nullptr : Sequence::Open(*_source);
        return items ? Walk(&_selector, std::ranges::begin(*items), std::ranges::end(*items)) : Walk();
    }
    std::default_sentinel_t end() const { return {}; }

    // Walks to the position; only that item is selected.
    typename Walk::value_type operator[](int index) const
    {
        Walk walk = begin();
        for (int step = 0; step < index && walk != end(); ++step)
            ++walk;
        if (index < 0 || walk == end())
            throw ArgumentOutOfRangeException("The position lies outside the sequence");
        return *walk;
    }

private:
    const Source* _source;
    Selector _selector;
};

template <class Source, class Selector>
SelectedSequence<Source, Selector> EFastSelectToEnumarable(const Source& list, Selector selector)
{
    return {list, std::move(selector)};
}

template <class Source, Sequence::Fillable Destination, class Filter>
void EFastFilter(const Source& list, Destination& dest, const Filter& filter)
{
    if (!Sequence::IsNull(filter))
        EFastSelect(list, dest, std::identity(), filter);
}

template <class Source, class Filter>
auto EFastFilter(const Source& list, const Filter& filter)
{
    std::optional<std::vector<Sequence::ItemOf<Source>>> results;
    EFastFilter(list, results, filter);
    return results;
}

// `first` becomes the first item that matches, or the default.
template <class Source, class Predicate>
bool EFastContains(const Source& list, const Predicate& predicate, Sequence::ItemOf<Source>& first)
{
    first = {};
    return !Sequence::IsNull(predicate) && Sequence::WalkUntil(list, [&](const auto& item, int index) {
        const bool matches = Sequence::Call(predicate, index, item);
        if (matches)
            first = item;
        return matches;
    });
}

template <class Source, class Predicate>
bool EFastContains(const Source& list, const Predicate& predicate)
{
    Sequence::ItemOf<Source> ignored;
    return EFastContains(list, predicate, ignored);
}

template <class Source, class Predicate = Sequence::Everything>
auto EFastFirst(const Source& list, const Predicate& predicate = {})
{
    Sequence::ItemOf<Source> first;
    EFastContains(list, predicate, first);
    return first;
}

template <Sequence::Indexable List, class... Rest>
auto FastSelect(const List& list, Rest&&... rest)
{
    return EFastSelect(list, rest...);
}

template <Sequence::Indexable List, class... Rest>
auto FastFilter(const List& list, Rest&&... rest)
{
    return EFastFilter(list, rest...);
}

template <Sequence::Indexable List, class Predicate>
bool FastContains(const List& list, const Predicate& predicate)
{
    return EFastContains(list, predicate);
}

template <Sequence::Indexable List, class Predicate>
bool FastContains(const List& list, const Predicate& predicate, Sequence::ItemOf<List>& first)
{
    return EFastContains(list, predicate, first);
}

template <Sequence::Indexable List, class Predicate>
bool TryFind(const List& list, const Predicate& predicate, Sequence::ItemOf<List>& foundValue)
{
    return EFastContains(list, predicate, foundValue);
}

// The context forms hand `context` to the predicate beside each item (and its index, when the predicate takes one), so
// hot code can search with a plain function instead of building a closure for every call.
template <Sequence::Indexable List, class Context, class Predicate>
    requires std::is_invocable_r_v<bool, const Predicate&, const Sequence::ItemOf<List>&, const Context&> ||
             std::is_invocable_r_v<bool, const Predicate&, const Sequence::ItemOf<List>&, const Context&, int>
bool FastContains(const List& list, const Context& context, const Predicate& predicate)
{
    if (Sequence::IsNull(predicate))
        return false;
    return EFastContains(list, [&](const Sequence::ItemOf<List>& item, int index) -> bool {
        if constexpr (std::is_invocable_v<const Predicate&, const Sequence::ItemOf<List>&, const Context&>)
            return predicate(item, context);
        else
            return predicate(item, context, index);
    });
}

template <Sequence::Indexable List, class Context, class Predicate>
    requires std::is_invocable_r_v<bool, const Predicate&, const Sequence::ItemOf<List>&, const Context&>
bool TryFind(const List& list, const Context& context, const Predicate& predicate, Sequence::ItemOf<List>& foundValue)
{
    foundValue = {};
    if (Sequence::IsNull(predicate))
        return false;
    return EFastContains(
        list, [&](const Sequence::ItemOf<List>& item) -> bool { return predicate(item, context); }, foundValue);
}

// Refills an OrderedMap. A repeated key throws ArgumentException.
template <Sequence::Indexable List, class Dictionary, class KeySelector, class ValueSelector>
void FastToDictionary(const List& list, Dictionary& dest, const KeySelector& keySelector,
                      const ValueSelector& valueSelector)
{
    if (!Sequence::Open(list) || Sequence::IsNull(keySelector) || Sequence::IsNull(valueSelector))
        return;
    auto& entries = Sequence::Restart(dest);
    Sequence::WalkUntil(list, [&](const auto& item, int) {
        const auto key = keySelector(item);
        entries.Add(key, valueSelector(item));
        return false;
    });
}

// Folds with aggregator(item, total). Unlike the rest, a missing collection throws NullReferenceException.
template <class Source, class Aggregator, class Total>
Total FastAggregate(const Source& collection, const Aggregator& aggregator, Total initialValue)
{
    Total total = std::move(initialValue);
    if (!Sequence::IsNull(aggregator))
        for (const auto& item : Require(Sequence::Open(collection), "The collection"))
            total = aggregator(item, total);
    return total;
}
}
