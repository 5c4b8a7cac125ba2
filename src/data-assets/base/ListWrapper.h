#pragma once

#include "utility/Errors.h"
#include "utility/json/TypeOf.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Utility::SceneKit
{
// A list as one value, so that a table can hold a list of them: one row of a matrix. In content it is a plain list.
template <class T>
class ListWrapper
{
public:
    using value_type = T;

    ListWrapper() = default;
    ListWrapper(std::initializer_list<T> values) : _values(values) {}

    T& operator[](int index) { return _values.at(Checked(index, Count())); }
    const T& operator[](int index) const { return _values.at(Checked(index, Count())); }
    // -1 when the list does not hold it.
    int IndexOf(const T& item) const
    {
        const auto found = std::ranges::find(_values, item);
        return found == _values.end() ? -1 : static_cast<int>(found - _values.begin());
    }
    void Insert(int index, T item) { _values.insert(_values.begin() + Checked(index, Count() + 1), std::move(item)); }
    void RemoveAt(int index) { _values.erase(_values.begin() + Checked(index, Count())); }
    int Count() const { return static_cast<int>(_values.size()); }
    bool IsReadOnly() const { return false; }
    void Add(T item) { _values.push_back(std::move(item)); }
    void Clear() { _values.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<T> array, int arrayIndex) const
    {
        // A start past the end is refused even for an empty list, as there is no such place to copy to.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
            array.size() - arrayIndex < _values.size())
            throw ArgumentException("The destination array is too small.", "array");
        std::ranges::copy(_values, array.begin() + arrayIndex);
    }
    // False when the list does not hold it; otherwise its first occurrence goes.
    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    auto begin() const { return _values.begin(); }
    auto end() const { return _values.end(); }
    auto begin() { return _values.begin(); }
    auto end() { return _values.end(); }

private:
    friend struct Binding<ListWrapper>;

    static std::size_t Checked(int index, int count)
    {
        if (index < 0 || index >= count)
            throw ArgumentOutOfRangeException("Index was out of range.", "index");
        return static_cast<std::size_t>(index);
    }

    std::vector<T> _values;
};
}

template <class T>
struct Utility::Binding<Utility::SceneKit::ListWrapper<T>> : ListType
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }
    static std::vector<T>& Of(const void* list)
    {
        return static_cast<SceneKit::ListWrapper<T>*>(const_cast<void*>(list))->_values;
    }

    const ValueType& Element() const override { return TypeOf<T>(); }
    std::size_t Size(const void* list) const override { return Of(list).size(); }
    void* At(const void* list, std::size_t index) const override { return &Of(list)[index]; }
    bool Reset(void* list, std::size_t size) const override
    {
        Of(list) = std::vector<T>(size);
        return true;
    }
};
