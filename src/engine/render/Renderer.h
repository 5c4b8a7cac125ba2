#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace Engine
{
// The base of everything that draws in the world: a colour, materials, and values of its own on top of them.
class Renderer : public Drawable
{
public:
    DESCRIBED(Renderer);

    Engine::Color Color;
    // Shown only inside the nearest SpriteMask, and not at all without one.
    bool Masked = false;
    // These go before the properties of its materials, which stay shared and unchanged.
    PropertyBlock Overrides;

    // It is drawn once with each material, in order; with none, once with the default. In content: `Material: one`, or
    // `Materials: [first, second]`. A copy of the object starts from those again.
    std::size_t MaterialCount() const { return std::max(_materials.size(), _replacements.size()); }
    // Null if there is no such material.
    Material* SharedMaterial(std::size_t index = 0) const;
    void SetSharedMaterial(Material& material, std::size_t index = 0);
    // This renderer's own copy of the material, made at the first call. Changing it touches no other renderer.
    Material& OwnMaterial(std::size_t index = 0);

    void Draw(DrawList& list, const Camera& camera) final;

protected:
    virtual void DrawWith(const Material& material, DrawList& list, const Camera& camera) = 0;

    // With this renderer's colour and overrides.
    Paint PaintFor(const Material& material, const Sprite* sprite = nullptr) const;

private:
    struct Replacement
    {
        std::shared_ptr<Engine::Material> Material;
        bool IsOwn = false;
    };

    std::vector<AssetRef<Material>> _materials;
    std::vector<Replacement> _replacements;
};
}
