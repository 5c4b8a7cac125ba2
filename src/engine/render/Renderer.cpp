/*
 * Chooses the material for each slot of a renderer and draws once per material, clipped to a mask
 * if asked. A slot's replacement, set at run time, goes before the material from content, and the
 * default fills in for neither. Derived classes do the drawing in DrawWith and get their paint
 * from PaintFor.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>

namespace Engine
{
namespace
{
const Material& OrDefault(const Material* material)
{
    return material ? *material : Material::Default();
}

void ListASingleMaterial(Utility::Node& node, Utility::Reader&)
{
    if (const Utility::Node* material = node.Find("Material"))
    {
        Utility::Node list = Utility::Node::MakeList(material->Where);
        // Copied before Remove, because material points into this node.
        list.Items.push_back(*material);
        node.Remove("Material");
        node.Set("Materials", std::move(list));
    }
}
}

DESCRIBE(Renderer)
{
    BASE(Drawable);
    FIELDS(Color, Masked, Overrides);
    FIELD(_materials).Named("Materials");
    fields.BeforeReading(ListASingleMaterial);
}

Material* Renderer::SharedMaterial(std::size_t index) const
{
    if (index < _replacements.size() && _replacements[index].Material)
        return _replacements[index].Material.get();
    return index < _materials.size() ? _materials[index].Get() : nullptr;
}

void Renderer::SetSharedMaterial(Material& material, std::size_t index)
{
    _replacements.resize(std::max(_replacements.size(), index + 1));
    // The material must already be held by a shared_ptr, or shared_from_this throws. Slots skipped
    // by the resize stay empty and fall through to content.
    _replacements[index] = {std::static_pointer_cast<Material>(material.shared_from_this())};
}

Material& Renderer::OwnMaterial(std::size_t index)
{
    if (index >= _replacements.size() || !_replacements[index].IsOwn)
    {
        const Material& source = OrDefault(SharedMaterial(index));
        SetSharedMaterial(*source.Copy(source.Name()), index);
        // Set last, because SetSharedMaterial overwrites the whole slot. Later calls then return
        // this copy instead of making another.
        _replacements[index].IsOwn = true;
    }
    return *_replacements[index].Material;
}

void Renderer::Draw(DrawList& list, const Camera& camera)
{
    if (Color.A <= 0)
        return;
    if (Masked)
        list.PushClip(SpriteMask::WorldAreaFor(Owner()));

    // Index 0 runs even without materials, so such a renderer is drawn once with the default.
    for (std::size_t index = 0; index == 0 || index < MaterialCount(); ++index)
        DrawWith(OrDefault(SharedMaterial(index)), list, camera);

    if (Masked)
        list.PopClip();
}

Paint Renderer::PaintFor(const Material& material, const Sprite* sprite) const
{
    Paint paint = material.PaintFor(Overrides, sprite);
    paint.Tint = paint.Tint * Color;
    return paint;
}
}
