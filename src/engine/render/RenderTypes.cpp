/*
 * Adds the camera, mask, material and renderer types to the registry, once however often it is
 * called.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Engine
{
void RegisterRenderTypes()
{
    // Camera stands for the whole set, since all are added together.
    if (Types().Find("Camera"))
        return;
    Types().Add<Camera, SortingGroup, SpriteMask, Material, FontMaterial>();
    Types().Add<SpriteRenderer, QuadRenderer, LineRenderer, ParticleSystem, WorldText>();
}
}
