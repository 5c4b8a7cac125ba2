#pragma once

#include "engine/scene/SceneObject.h"

namespace Utility
{
class Node;
}

namespace Engine
{
// The part of a Template that does not need its type.
class TemplateSource
{
public:
    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const TemplateSource&) const = default;

    // The tree that copies are made from. It is not in the scene and never wakes. Throws when the template is unset
    // or its content is wrong.
    const SceneObject& Prototype() const;

    void SetPath(const std::string& path);
    void SetInline(const Utility::Node& object, std::string name);

    // Called with the error when a template's content proves wrong, which shows only when it is first used, deep in
    // whatever screen needs it. The game makes that fatal, so that the player is told rather than left with a screen
    // half built; it may throw in place of the error.
    static inline void (*BuildFailed)(std::exception_ptr failure) = nullptr;

protected:
    [[noreturn]] void ThrowMissingComponent() const;

private:
    struct Source;
    std::shared_ptr<Source> _source;
};

// A field that holds a tree of objects to copy into the scene: in content a path, or the object written inline.
// T is the component at its top. It is built on first use, so until then T may be only forward-declared.
template <class T = SceneObject>
class Template : public TemplateSource
{
public:
    Template() = default;
    explicit Template(const std::string& path) { SetPath(path); }

    // For reading the designer's values without making a copy.
    const T& operator*() const { return Top(const_cast<SceneObject&>(Prototype())); }
    const T* operator->() const { return &**this; }

    T& Instantiate(SceneObject* parent = nullptr) const { return Top(Engine::Instantiate(Prototype(), parent)); }
    T& Instantiate(Vector3 position, Quaternion rotation = {1, 0, 0, 0}, SceneObject* parent = nullptr) const
    {
        return Top(Engine::Instantiate(Prototype(), position, rotation, parent));
    }

private:
    T& Top(SceneObject& object) const
    {
        if constexpr (std::is_same_v<T, SceneObject>)
            return object;
        else if (T* component = object.Get<T>())
            return *component;
        else
            ThrowMissingComponent();
    }
};
}
