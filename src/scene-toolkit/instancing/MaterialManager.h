#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "scene-toolkit/LazySingletonComponent.h"

#include <map>

namespace Utility::SceneKit::inline Instancing
{
// Hands out one shared copy of a material for each texture that it is used with.
class MaterialManager : public LazySingletonComponent<MaterialManager>
{
public:
    DESCRIBED(MaterialManager);

    // Null, with an error logged, if either is missing.
    Engine::Material* GetSharedInstanceMaterial(Engine::Material* material,
                                                const std::shared_ptr<const Engine::Texture>& texture);
    class InstancedMaterials;
    // The copies made from a source so far. The table is looked at when the result is walked, not when it is made.
    InstancedMaterials FindInstancedMaterials(const Engine::Material* material) const;

private:
    using Copies = std::map<const Engine::Texture*, std::shared_ptr<Engine::Material>>;

    void Teardown() override;

    std::map<const Engine::Material*, Copies> _materials;
    std::map<const Engine::Material*, const Engine::Texture*> _createdMaterials;
};

class MaterialManager::InstancedMaterials
{
public:
    class Iterator
    {
    public:
        using value_type = Engine::Material*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Copies::const_iterator at) : _at(at) {}

        Engine::Material* operator*() const { return _at->second.get(); }
        Iterator& operator++()
        {
            ++_at;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        Copies::const_iterator _at;
    };

    InstancedMaterials(const MaterialManager& manager, const Engine::Material* source)
        : _manager(&manager), _source(source)
    {
    }

    Iterator begin() const { return Iterator(Of().begin()); }
    Iterator end() const { return Iterator(Of().end()); }
    std::size_t size() const { return Of().size(); }
    bool empty() const { return Of().empty(); }

private:
    const Copies& Of() const
    {
        static const Copies none;
        const auto found = _manager->_materials.find(_source);
        return found != _manager->_materials.end() ? found->second : none;
    }

    const MaterialManager* _manager;
    const Engine::Material* _source;
};
}
