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
    std::vector<Engine::Material*> FindInstancedMaterials(const Engine::Material* material) const;

private:
    void Teardown() override;

    std::map<const Engine::Material*, std::map<const Engine::Texture*, std::shared_ptr<Engine::Material>>> _materials;
    std::map<const Engine::Material*, const Engine::Texture*> _createdMaterials;
};
}
