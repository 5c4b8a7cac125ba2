#pragma once

#include "utility/Errors.h"

namespace Engine
{
// The module that owns T (Sprite, AudioClip) specialises this in a source file, and declares that beside T:
//     template <> const Sprite& LoadResource<Sprite>(const std::string& path);
// It returns the one instance for that path, or throws.
template <class T>
const T& LoadResource(const std::string& path);

// The part of a Lazy that does not need its type.
class LazyPath
{
public:
    // Empty when it is unset or was set from a loaded resource.
    std::string_view Path() const { return _path ? _path : ""; }
    explicit operator bool() const { return _path || _resource; }
    void SetPath(std::string_view path);

protected:
    const char* _path = nullptr; // interned
    mutable const void* _resource = nullptr;
};

// A field that names a sprite or a clip, "art/kit/panel", and loads it on first use. Until then T may be only
// forward-declared and its module need not be linked, which is how the server reads content without graphics.
template <class T>
class Lazy : public LazyPath
{
public:
    Lazy() = default;
    Lazy(std::nullptr_t) {}
    Lazy(const T* resource) { _resource = resource; }
    explicit Lazy(std::string_view path) { SetPath(path); }

    // Null when it is unset.
    const T* Get() const
    {
        if (!_resource && _path)
            _resource = &LoadResource<T>(_path);
        return static_cast<const T*>(_resource);
    }
    const T& operator*() const { return Utility::Require(Get(), "A sprite or clip reference"); }
    const T* operator->() const { return &**this; }

    bool operator==(const Lazy& other) const
    {
        return _path && other._path ? _path == other._path : Get() == other.Get();
    }
};
}
