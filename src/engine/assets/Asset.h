#pragma once

#include "engine/scene/Object.h"
#include "utility/json/Described.h"

#include <string>

namespace Engine
{
// Designer data from a YAML file under content/: loaded once and never unloaded. A subclass is DESCRIBED, lists
// BASE(Asset) and its fields (with "engine/assets/ContentFields.h"), and is added to Engine::Types().
class Asset : public Object
{
public:
    DESCRIBED(Asset);

    // As references spell it, "pieces/crate". An inline asset's is that of its holder and the field.
    const std::string& Path() const { return _path; }
    // The last part of the path.
    std::string Name() const { return _path.substr(_path.rfind('/') + 1); }
    // "file:line", for messages.
    const std::string& Place() const { return _place; }

protected:
    // Once everything that was loaded with it is read and linked; what it refers to is activated before it.
    virtual void Activate() {}
    // When tools and tests empty the store, and when an asset of its batch that is activated after it fails.
    virtual void Deactivate() {}

private:
    friend class Assets;

    std::string _path;
    std::string _place;
};

[[noreturn]] void ThrowUnsetAsset(const char* field);

// A field that refers to an asset: in content a path, or the asset written inline. Dereferencing an unset one throws
// NullReferenceException, naming the file and the field. T may be only forward-declared where it is merely stored.
template <class T>
class AssetRef
{
public:
    AssetRef() = default;
    AssetRef(T* asset, const char* field = nullptr) : _asset(asset), _field(field) {}
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    AssetRef(const AssetRef<Derived>& other) : _asset(other.Get())
    {
    }

    T* Get() const { return _asset; }
    explicit operator bool() const { return _asset != nullptr; }
    T& operator*() const
    {
        if (!_asset)
            ThrowUnsetAsset(_field);
        return *_asset;
    }
    T* operator->() const { return &**this; }

    bool operator==(const AssetRef& other) const { return _asset == other._asset; }
    bool operator==(const T* asset) const { return _asset == asset; }

private:
    T* _asset = nullptr;
    const char* _field = nullptr;
};
}

// So that assets can key a designer's tables.
template <class T>
struct std::hash<Engine::AssetRef<T>>
{
    std::size_t operator()(const Engine::AssetRef<T>& asset) const noexcept { return std::hash<T*>()(asset.Get()); }
};
