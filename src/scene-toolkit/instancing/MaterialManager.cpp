/*
 * Makes material copies on demand, one for each pair of source and texture. The source table owns
 * the copies, while a second map remembers which texture each copy was made for. Callers get raw
 * pointers, which do not keep a copy alive after Teardown.
 */
#include "scene-toolkit/instancing/MaterialManager.h"

#include "engine/render/Sprite.h"
#include "utility/json/Fields.h"

namespace Utility::SceneKit::inline Instancing
{
using Engine::Material;

DESCRIBE(MaterialManager)
{
    BASE(Engine::Component);
}

Material* MaterialManager::GetSharedInstanceMaterial(Material* material,
                                                     const std::shared_ptr<const Engine::Texture>& texture)
{
    if (!material || !texture)
        return Log::E<Material*>("[MaterialManager]:GetSharedInstanceMaterial - Argument null", nullptr);
    // A copy passed back with its own texture is returned as it is, or it would become the source
    // of another copy.
    if (const auto own = _createdMaterials.find(material);
        own != _createdMaterials.end() && own->second == texture.get())
        return material;

    // A new pair gets an empty slot, which the reference lets the code below fill.
    std::shared_ptr<Material>& made = _materials[material][texture.get()];
    if (!made)
    {
        made = material->Copy(material->Name() + "(Instance " + texture->Name() + ")");

        made->Properties.SetTexture("_MainTex", &Engine::Sprite::Covering(texture));
        _createdMaterials[made.get()] = texture.get();
    }
    return made.get();
}

MaterialManager::InstancedMaterials MaterialManager::FindInstancedMaterials(const Material* material) const
{
    return InstancedMaterials({this, material});
}

void MaterialManager::Teardown()
{
    _materials.clear();
    _instnce = nullptr;
    LazySingletonComponent::Teardown();
}
}
