#pragma once

#include "data-assets/base/ListWrapper.h"
#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"
#include "utility/collections/OrderedMap.h"
#include "utility/Log.h"

namespace Utility::SceneKit
{
// What every two-key table shares: it indexes its keys each time it is activated.
class MatrixDataBase : public Engine::Asset
{
public:
    DESCRIBED(MatrixDataBase);

    // False, after logging why, if a key could not be indexed.
    virtual bool InitLookups() = 0;

protected:
    MatrixDataBase() = default;

    // The size of a cell where the table is edited; the game does not read it.
    Engine::Vector2 _cellSize{60, 25};

private:
    void Activate() final { InitLookups(); }
};

// A designer's table with a key for each column and each row.
// A concrete table lists BASE(MatrixDataBase) and FIELDS(_keysX, _keysY, _values).
template <class TX, class TY, class TValList, class TVal>
class MatrixData : public MatrixDataBase
{
    static_assert(std::is_base_of_v<ListWrapper<TVal>, TValList>, "a row is a ListWrapper of the values");

public:
    // False, after logging why, if a key is listed twice or left unset. The keys before it can still be found.
    bool InitLookups() override
    {
        const bool columns = InitLookup(_keysX, _lookUpX);
        const bool rows = InitLookup(_keysY, _lookUpY);
        return columns && rows;
    }

    // A row that is shorter than its keys promise throws.
    bool TryGet(const TX& keyX, const TY& keyY, TVal& value) const
    {
        const std::size_t* x = _lookUpX.Find(keyX);
        const std::size_t* y = _lookUpY.Find(keyY);
        value = x && y ? Get(*x, *y) : TVal();
        return x && y;
    }

protected:
    std::vector<TX> _keysX;
    std::vector<TY> _keysY;
    // One row for each Y key.
    std::vector<TValList> _values;

private:
    template <class Key>
    static bool InitLookup(const std::vector<Key>& keys, OrderedMap<Key, std::size_t>& lookup)
    {
        lookup.Clear();
        try
        {
            for (std::size_t i = 0; i < keys.size(); ++i)
            {
                if (IsUnset(keys[i]))
                    throw ArgumentNullException("Key " + std::to_string(i) + " of a table is not set");
                lookup.Add(keys[i], i);
            }
            return true;
        }
        catch (const Exception& error)
        {
            return Log::E(error.what(), false);
        }
    }

    // Only a reference can be unset; any number or text is a key.
    template <class Key>
    static bool IsUnset(const Key& key)
    {
        if constexpr (std::is_pointer_v<Key>)
            return key == nullptr;
        else if constexpr (requires { key.Get(); })
            return key.Get() == nullptr;
        else
            return false;
    }

    TVal Get(std::size_t x, std::size_t y) const
    {
        if (y >= _values.size() || x >= static_cast<std::size_t>(_values[y].Count()))
            throw ArgumentOutOfRangeException(Path() + " has fewer values than keys");
        return _values[y][static_cast<int>(x)];
    }

    OrderedMap<TX, std::size_t> _lookUpX;
    OrderedMap<TY, std::size_t> _lookUpY;
};
}
