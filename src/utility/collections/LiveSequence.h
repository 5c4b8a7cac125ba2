#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utility
{
// A walk by position over a list that is read afresh at every step, not copied when the walk begins: what is added
// to the list before or during the walk is met, and the walk ends wherever the list ends when it gets there.
//
// The source is a small value that knows where the list is:
//     std::size_t Count() const;           how many entries there are now
//     auto At(std::size_t index) const;    the entry at a position below Count()
//     bool Wanted(std::size_t index) const; optional: false skips the entry
template <class Source>
class LiveIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using reference = decltype(std::declval<const Source&>().At(0));
    using value_type = std::remove_cvref_t<reference>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;

    // The end of every walk: it compares equal to a walk that has run out, however long the list has grown.
    LiveIterator() = default;
    explicit LiveIterator(Source source) : _source(std::move(source)), _walking(true) { Skip(); }

    reference operator*() const { return _source.At(_index); }
    LiveIterator& operator++()
    {
        ++_index;
        Skip();
        return *this;
    }
    LiveIterator operator++(int)
    {
        LiveIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LiveIterator& other) const
    {
        return Done() == other.Done() && (Done() || _index == other._index);
    }
    bool operator==(std::default_sentinel_t) const { return Done(); }

private:
    bool Done() const { return !_walking || _index >= _source.Count(); }
    void Skip()
    {
        if constexpr (requires(const Source& source) { source.Wanted(std::size_t{}); })
            while (_index < _source.Count() && !_source.Wanted(_index))
                ++_index;
    }

    Source _source{};
    std::size_t _index = 0;
    bool _walking = false;
};

// A range of one such walk. Each begin() starts a new walk from the source as it then stands; a source with a
// Start() hands each walk the source that it walks instead (to hold, say, the table installed when the walk begins).
// Counting, indexing and copying walk too, so they see the list as it is when they are asked.
template <class Source>
class LiveSequence
{
public:
    using const_iterator = LiveIterator<Source>;
    using iterator = const_iterator;
    using value_type = typename const_iterator::value_type;

    LiveSequence() = default;
    explicit LiveSequence(Source source) : _source(std::move(source)) {}

    const_iterator begin() const
    {
        if constexpr (requires(const Source& source) { source.Start(); })
            return const_iterator(_source.Start());
        else
            return const_iterator(_source);
    }
    const_iterator end() const { return {}; }

    bool empty() const { return begin() == end(); }
    std::size_t size() const
    {
        std::size_t count = 0;
        for (auto at = begin(); at != end(); ++at)
            ++count;
        return count;
    }
    // An index past the end throws std::out_of_range.
    value_type operator[](std::size_t index) const
    {
        for (auto at = begin(); at != end(); ++at, --index)
            if (index == 0)
                return *at;
        throw std::out_of_range("The index is past the end of the sequence");
    }
    value_type front() const { return (*this)[0]; }
    value_type back() const
    {
        if (empty())
            throw std::out_of_range("The sequence is empty");
        return (*this)[size() - 1];
    }
    operator std::vector<value_type>() const
    {
        std::vector<value_type> list;
        for (auto&& item : *this)
            list.push_back(item);
        return list;
    }

private:
    Source _source{};
};

// What a walk of a live range meets now, kept: for those who count, index, sort or hold on to it.
template <class Range>
auto ToVector(const Range& range)
{
    std::vector<std::remove_cvref_t<decltype(*range.begin())>> list;
    for (auto&& item : range)
        list.push_back(item);
    return list;
}
}
