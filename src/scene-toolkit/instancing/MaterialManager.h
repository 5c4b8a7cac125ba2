#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "scene-toolkit/LazySingletonComponent.h"
#include "utility/collections/LiveSequence.h"
#include "utility/collections/OrderedMap.h"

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
    struct CopiesOf;
    using InstancedMaterials = LiveSequence<CopiesOf>;
    // The copies made from a source so far, in the order in which they were made. The table is looked at as the result
    // is walked, not when it is made.
    InstancedMaterials FindInstancedMaterials(const Engine::Material* material) const;

private:
    // Kept in the order of making, so that a walk meets a copy made meanwhile after the ones it has passed.
    using Copies = Utility::OrderedMap<const Engine::Texture*, std::shared_ptr<Engine::Material>>;

    void Teardown() override;

    std::map<const Engine::Material*, Copies> _materials;
    std::map<const Engine::Material*, const Engine::Texture*> _createdMaterials;
};

// The copies of one source, looked up afresh at every step, so a copy made meanwhile is met.
struct MaterialManager::CopiesOf
{
    const MaterialManager* Manager = nullptr;
    const Engine::Material* Source = nullptr;

    std::size_t Count() const { return Of() ? Of()->size() : 0; }
    Engine::Material* At(std::size_t index) const
    {
        return (Of()->begin() + static_cast<std::ptrdiff_t>(index))->second.get();
    }

private:
    const Copies* Of() const
    {
        if (!Manager)
            return nullptr;
        const auto found = Manager->_materials.find(Source);
        return found != Manager->_materials.end() ? &found->second : nullptr;
    }
};
}
