/*
 * Teaches the field reader to fill the engine's reference types from content, and registers the
 * methods that content may wire to events. Each Binding turns a node into a value, handing the
 * work that does not depend on the target's type to ContentReader or to the Read functions. The
 * bindings of Ref and WiredEvent also redirect their targets when a subtree is copied.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/Lazy.h"
#include "engine/assets/Template.h"
#include "engine/scene/SubtreeCopier.h"
#include "utility/json/Fields.h"

// Include this in the source file that has an asset's or a component's DESCRIBE. It makes Ref, AssetRef, Lazy, Template
// and WiredEvent bindable. The targets of Ref and AssetRef fields must be complete types there.

// Within a component's DESCRIBE: the methods that content may wire to events. Each takes nothing, or the event's
// one argument.
#define ACTIONS(...) BOOST_DESCRIBE_PP_FOR_EACH(IONWEAVE_ONE_ACTION, _, __VA_ARGS__) static_assert(true)
// Relies on the name `fields` within the body of a DESCRIBE. The method is passed twice: as a
// template argument, to be called later, and as a value, from which its class and parameters are
// deduced.
#define IONWEAVE_ONE_ACTION(unused, method)                                                                            \
    ::Engine::AddAction<&std::remove_reference_t<decltype(fields)>::Self::method>(                                     \
        #method, &std::remove_reference_t<decltype(fields)>::Self::method);

namespace Engine
{
template <auto Method, class Class, class Result, class... Argument>
void AddAction(std::string_view name, Result (Class::*)(Argument...))
{
    // The closing void makes the first element right in both cases: the parameter's type if there
    // is one, otherwise void. As typeid ignores references and top-level const, a method taking
    // const int& counts as taking int.
    const std::type_info* const arguments[] = {&typeid(Argument)..., &typeid(void)};
    // The first function tells whether an object has this action, the last calls it. The argument
    // arrives untyped, so its type must match the one registered here; a method without parameters
    // never reads it.
    ContentReader::AddAction([](Object& object) { return dynamic_cast<Class*>(&object) != nullptr; }, name,
                             *arguments[0],
                             [](Object& target, [[maybe_unused]] const void* argument) {
                                 (void)(dynamic_cast<Class&>(target).*
                                        Method)(*static_cast<const std::remove_reference_t<Argument>*>(argument)...);
                             });
}

template <auto Method, class Class, class Result, class... Argument>
void AddAction(std::string_view name, Result (Class::*)(Argument...) const)
{
    // The null pointer serves only to choose the overload above and deduce its types. What gets
    // called is still Method, the const one.
    AddAction<Method>(name, static_cast<Result (Class::*)(Argument...)>(nullptr));
}

void ReadLazy(LazyPath& value, const Utility::Node& node, Utility::Reader& reader);
void ReadTemplate(TemplateSource& value, const Utility::Node& node, Utility::Reader& reader);
void ReadCalls(std::vector<WiredCall>& calls, const std::type_info& argument, const Utility::Node& node,
               Utility::Reader& reader);
}

namespace Utility
{
template <class T>
struct Binding<Engine::Ref<T>> final : Converter<Engine::Ref<T>>
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    void ReadValue(Engine::Ref<T>& value, const Node& node, Reader& reader) const override
    {
        // Cleared first, so that a failure below does not leave the earlier target in place.
        value = nullptr;
        if (node.IsNull())
        {
            // The empty reference remembers its field. Readers of other kinds may read a null too,
            // but then no name is kept.
            if (const auto* content = dynamic_cast<const Engine::ContentReader*>(&reader))
                value = {nullptr, content->FieldName(node)};
            return;
        }
        Engine::SceneObject& object = Engine::ContentReader::From(reader, node).ResolveObject(node, node.Text);
        // A scene object is taken as it is; for a component type, the object named in content must
        // have that component.
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            value = object;
        else if (!(value = object.Get<T>()))
            reader.Fail(node, object.Path() + " has no " + T::Schema().Name());
    }

    // True only while the reference is unset, so a target that is already there is not reported as
    // null.
    bool ReadsAbsenceAsNull(const void* value) const override { return !*static_cast<const Engine::Ref<T>*>(value); }

    void CopyValue(Engine::Ref<T>& to, const Engine::Ref<T>& from, CopyContext& context) const override
    {
        // The copy must point at the remapped object rather than at the original's. An empty
        // reference has nothing to remap and keeps its field name.
        to = from ? Engine::Ref<T>(static_cast<T*>(Engine::SubtreeCopier::Remap(from.Get(), context)))
                  : Engine::Ref<T>(nullptr, from.Field());
    }
};

template <class T>
struct Binding<Engine::AssetRef<T>> final : Converter<Engine::AssetRef<T>>
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    void ReadValue(Engine::AssetRef<T>& value, const Node& node, Reader& reader) const override
    {
        Engine::ContentReader& content = Engine::ContentReader::From(reader, node);
        // Only the empty reference needs the field's name, since dereferencing a set one cannot
        // fail.
        if (node.IsNull())
            value = {nullptr, content.FieldName(node)};
        else
            value = &dynamic_cast<T&>(content.ResolveAsset(node, T::Schema()));
    }

    bool ReadsAbsenceAsNull(const void* value) const override
    {
        return !*static_cast<const Engine::AssetRef<T>*>(value);
    }
};

template <class T>
struct Binding<Engine::Lazy<T>> final : Converter<Engine::Lazy<T>>
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    void ReadValue(Engine::Lazy<T>& value, const Node& node, Reader& reader) const override
    {
        // Reads through LazyPath, which knows nothing of T, so T may be only forward-declared, as
        // Sprite is in the headers of the looks.
        Engine::ReadLazy(value, node, reader);
    }
};

template <class T>
struct Binding<Engine::Template<T>> final : Converter<Engine::Template<T>>
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    void ReadValue(Engine::Template<T>& value, const Node& node, Reader& reader) const override
    {
        Engine::ReadTemplate(value, node, reader);
    }
};

template <class... Argument>
struct Binding<Engine::WiredEvent<Argument...>> final : Converter<Engine::WiredEvent<Argument...>>
{
    using Event = Engine::WiredEvent<Argument...>;

    static const ValueType& Type() { return InstanceOf<Binding>(); }

    void ReadValue(Event& value, const Node& node, Reader& reader) const override
    {
        // Chosen as in AddAction, with void for an event without arguments, so that the types of
        // events and actions can be compared.
        const std::type_info* const arguments[] = {&typeid(Argument)..., &typeid(void)};
        Engine::ReadCalls(value.Wired, *arguments[0], node, reader);
    }

    void CopyValue(Event& to, const Event& from, CopyContext& context) const override
    {
        // The calls are copied whole and each target is then remapped; otherwise the copy's event
        // would still call into the original's objects.
        to.Wired = from.Wired;
        for (Engine::WiredCall& call : to.Wired)
            call.Target = Engine::SubtreeCopier::Remap(call.Target.Get(), context);
    }
};
}
