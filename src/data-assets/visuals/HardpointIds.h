#pragma once

#include "data-assets/base/UIDObjectBase.h"
#include "engine/scene/Ref.h"
#include "model/battle/core/Ids.h"
#include "utility/IWrapper.h"

namespace Game
{
class ShieldFrame;
class WeaponSlot;

// The places on a ship. Each leads to the component that stands for it on screen, while there is one.
class WeaponSlotIdWrapper : public Utility::SceneKit::UIDObjectBase, public Utility::IWrapper<GameEngine::WeaponSlotId>
{
public:
    DESCRIBED(WeaponSlotIdWrapper);

    Engine::Ref<WeaponSlot> ActiveSlot;

    GameEngine::WeaponSlotId GetId() const { return GameEngine::WeaponSlotId(Id); }
    GameEngine::WeaponSlotId Unwrap() override { return GetId(); }
};

class ShieldFrameIdWrapper : public Utility::SceneKit::UIDObjectBase
{
public:
    DESCRIBED(ShieldFrameIdWrapper);

    Engine::Ref<ShieldFrame> ActiveFrame;

    GameEngine::ShieldFrameId GetId() const { return GameEngine::ShieldFrameId(Id); }
};
}
