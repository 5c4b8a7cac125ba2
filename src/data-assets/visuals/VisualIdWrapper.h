#pragma once

#include "data-assets/base/UIDObjectBase.h"
#include "engine/assets/Lazy.h"
#include "model/battle/core/Ids.h"
#include "utility/IWrapper.h"

namespace Engine
{
struct Sprite;
}

namespace Game
{
// The model holds only a number for each look. The asset of that number carries the sprites, colours and templates.
class VisualIdWrapper : public Utility::SceneKit::UIDObjectBase, public Utility::IWrapper<GameEngine::VisualId>
{
public:
    DESCRIBED(VisualIdWrapper);

    GameEngine::VisualId GetId() const { return GameEngine::VisualId(Id); }
    GameEngine::VisualId Unwrap() override { return GetId(); }
};

namespace VisualIdExtensions
{
// Null when nothing has that id, or what has it is not a T.
template <class T = VisualIdWrapper>
T* Get(GameEngine::VisualId visualId)
{
    return Utility::SceneKit::UIDObjectBase::Find<T>(visualId);
}
}

// The id of any kind of id asset; 0 for an unset reference.
template <class T>
auto GetIdSafe(const Engine::AssetRef<T>& wrapper)
{
    return wrapper ? wrapper->GetId() : decltype(wrapper->GetId())();
}
namespace VisualIdExtensions
{
using Game::GetIdSafe;
}
}
