#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "scene-toolkit/LazySingletonComponent.h"
#include "utility/collections/LiveSequence.h"

#include <iterator>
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
    // The copies made from a source so far. The table is looked at as the result is walked, not when it is made.
    InstancedMaterials FindInstancedMaterials(const Engine::Material* material) const;

private:
    using Copies = std::map<const Engine::Texture*, std::shared_ptr<Engine::Material>>;

    void Teardown() override;

    std::map<const Engine::Material*, Copies> _materials;
    std::map<const Engine::Material*, const Engine::Texture*> _createdMaterials;
};

// The copies of one source, looked up afresh at every step, so a copy made meanwhile is met. There are a few at most,
// one per texture, so the step from the start of the table is short.
struct MaterialManager::CopiesOf
{
    const MaterialManager* Manager = nullptr;
    const Engine::Material* Source = nullptr;

    std::size_t Count() const { return Of() ? Of()->size() : 0; }
    Engine::Material* At(std::size_t index) const
    {
        return std::next(Of()->begin(), static_cast<std::ptrdiff_t>(index))->second.get();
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
