#pragma once

#include "utility/collections/OrderedMap.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace Utility
{
namespace TypeMapBuilder
{
template <class S, class D, class... U>
class MainBuilder;
}

// A table from the exact class of an S to a function that makes a D of it, in place of a chain of casts. Base classes
// are not consulted: a derived class needs an entry of its own. With a U, every look-up hands that data on to the
// functions that take it.
//
//     const auto Masks = TypeMap<Entity, Label>()
//                            .Map<Shape>([](const Shape& shape) { return shape.Mask; })
//                            .Recurse<Drop>([](const Drop& drop) { return drop.Source; });
//
// Registering a class twice throws ArgumentException. Copies of a table share its entries, and so does a table that
// takes it as a sub-table: an entry added later is found through all of them.
template <class S, class D, class... U>
class TypeMap
{
public:
    template <std::derived_from<S> T, class Function>
    TypeMap& Map(Function func)
    {
        return Add<T>([func](const TypeMap&, const S& value, const U&... data, D& result) {
            result = Apply<T>(func, value, data...);
            return true;
        });
    }

    // `func` gives a pointer, which may be null, to look up in the other table.
    template <std::derived_from<S> T, class M, class Function>
    TypeMap& SubMap(Function func, const TypeMap<M, D, U...>& typeMap)
    {
        return Add<T>([func, typeMap](const TypeMap&, const S& value, const U&... data, D& result) {
            return typeMap.Execute(Apply<T>(func, value, data...), data..., result);
        });
    }

    // The same with a new table, which `fill` fills.
    template <std::derived_from<S> T, class M, class Function, std::invocable<TypeMap<M, D, U...>&> Fill>
    TypeMap& SubMap(Function func, Fill fill)
    {
        TypeMap<M, D, U...> typeMap;
        fill(typeMap);
        return SubMap<T>(func, typeMap);
    }

    // The same with this table.
    template <std::derived_from<S> T, class Function>
    TypeMap& Recurse(Function func)
    {
        return Add<T>([func](const TypeMap& self, const S& value, const U&... data, D& result) {
            return self.Execute(Apply<T>(func, value, data...), data..., result);
        });
    }

    // A builder around a new empty table.
    static TypeMapBuilder::MainBuilder<S, D, U...> Create();

    // False, with the default result, for null and for a class without an entry.
    bool Execute(const S* obj, const U&... data, D& result) const
    {
        const TypeMapDelegate* handler = obj ? _map->Find(typeid(*obj)) : nullptr;
        if (handler && (*handler)(*this, *obj, data..., result))
            return true;
        result = D();
        return false;
    }

private:
    // It is given its table instead of keeping a reference, so that a table can be copied.
    using TypeMapDelegate = std::function<bool(const TypeMap& self, const S& value, const U&... data, D& result)>;

    template <class T, class Function>
    static auto Apply(const Function& func, const S& value, const U&... data)
    {
        if constexpr (std::is_invocable_v<const Function&, const T&>)
            return std::invoke(func, static_cast<const T&>(value));
        else
            return std::invoke(func, static_cast<const T&>(value), data...);
    }

    template <class T>
    TypeMap& Add(TypeMapDelegate handler)
    {
        _map->Add(typeid(T), std::move(handler));
        return *this;
    }

    std::shared_ptr<OrderedMap<std::type_index, TypeMapDelegate>> _map =
        std::make_shared<OrderedMap<std::type_index, TypeMapDelegate>>();
};

// Fills a table in one expression. `Create<S, D, U...>()` hands out a MainBuilder; its Build gives the table. SubMap
// can take a function that fills a nested Builder of the sub-table's source type, whose table then becomes the
// sub-table. Like any copy of a table, the one that Build gives shares its entries with the builder: an entry that the
// builder adds afterwards is found through it too.
namespace TypeMapBuilder
{
template <class S, class D, class... U>
class Builder
{
public:
    using MainBuilder = TypeMapBuilder::MainBuilder<S, D, U...>;

    explicit Builder(TypeMap<S, D, U...> map = {}) : _map(std::move(map)) {}

    template <std::derived_from<S> T, class Function>
    Builder& Map(Function func)
    {
        _map.template Map<T>(std::move(func));
        return *this;
    }

    template <std::derived_from<S> T, class M, class Function>
    Builder& SubMap(Function func, const TypeMap<M, D, U...>& typeMap)
    {
        _map.template SubMap<T>(std::move(func), typeMap);
        return *this;
    }

    template <std::derived_from<S> T, class M, class Function, std::invocable<Builder<M, D, U...>&> Configure>
    Builder& SubMap(Function func, Configure configure)
    {
        Builder<M, D, U...> builder;
        configure(builder);
        return SubMap<T>(std::move(func), builder._map);
    }

    template <std::derived_from<S> T, class Function>
    Builder& Recurse(Function func)
    {
        _map.template Recurse<T>(std::move(func));
        return *this;
    }

private:
    template <class, class, class...>
    friend class Builder;
    friend MainBuilder;

    TypeMap<S, D, U...> _map;
};

template <class S, class D, class... U>
class MainBuilder
{
public:
    explicit MainBuilder(TypeMap<S, D, U...> map = {}) : _builder(std::move(map)) {}

    template <std::derived_from<S> T, class Function>
    MainBuilder& Map(Function func)
    {
        _builder.template Map<T>(std::move(func));
        return *this;
    }

    template <std::derived_from<S> T, class M, class Function>
    MainBuilder& SubMap(Function func, const TypeMap<M, D, U...>& typeMap)
    {
        _builder.template SubMap<T>(std::move(func), typeMap);
        return *this;
    }

    template <std::derived_from<S> T, class M, class Function, std::invocable<Builder<M, D, U...>&> Configure>
    MainBuilder& SubMap(Function func, Configure configure)
    {
        _builder.template SubMap<T, M>(std::move(func), std::move(configure));
        return *this;
    }

    template <std::derived_from<S> T, class Function>
    MainBuilder& Recurse(Function func)
    {
        _builder.template Recurse<T>(std::move(func));
        return *this;
    }

    TypeMap<S, D, U...> Build() const { return _builder._map; }

private:
    Builder<S, D, U...> _builder;
};

template <class S, class D, class... U>
MainBuilder<S, D, U...> Create()
{
    return MainBuilder<S, D, U...>();
}
}

template <class S, class D, class... U>
TypeMapBuilder::MainBuilder<S, D, U...> TypeMap<S, D, U...>::Create()
{
    return TypeMapBuilder::MainBuilder<S, D, U...>(TypeMap());
}
}
