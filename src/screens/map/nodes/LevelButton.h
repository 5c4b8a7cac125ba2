#pragma once

#include "engine/assets/Lazy.h"
#include "screens/map/nodes/PulsingMapNode.h"
#include "ui/localization/Localization.h"

namespace Engine
{
class FontMaterial;
}

namespace Game
{
// A level's pin. It shows whether the level is open and whether a key or a box lies there, and starts it when tapped.
class LevelButton : public PulsingMapNode
{
public:
    DESCRIBED(LevelButton);

    void Init(Game::MapPanel& panel, MapTree::LevelNode& levelNode, StatePtr nodeState);
    void ReInit(StatePtr nodeState) override;

    // Refreshes the key and the box.
    void UpdateSupportState();
    void SetForceHighLighted() { StartHighlight(); }
    void SetPinText(bool isActive);
    void BoxIconScaleUp();

    // Where a chest's key flies to.
    Engine::Vector3 KeyPosition() const;

    void OnPointerEnter(const Engine::PointerEvent&) override;
    void OnPointerExit(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;

private:
    void Wake() override;
    void OnUserUpdate(const GameEngine::UserUpdateEventArgs&) override { UpdateSupportState(); }
    void ResetHighlight() override;

    void SetState();
    void OnClick();
    bool IsAllowedByTutorial() const;
    void Run();
    void ShoWHint();
    void KeyIconScale();

    bool isFocus = false;
    bool isOpen = false;
    Engine::Vector3 keyIconDefaultScale{1};
    Engine::Vector3 boxIconDefaultScale{1};
    MapTree::LevelNode* _levelNode = nullptr;

    // The number: its size and place on an open pin and on the highlighted one.
    Engine::Ref<Engine::WorldText> _text;
    float activeHeight = 0;
    float highLightHeight = 0;
    Engine::Vector3 activePos{0};
    Engine::Vector3 highLightPos{0};
    Engine::AssetRef<Engine::FontMaterial> activeMaterial;

    Engine::Ref<Engine::SpriteRenderer> _keyRenderer;
    Engine::Ref<Engine::SpriteRenderer> _boxRenderer;
    Engine::Ref<Engine::SpriteRenderer> _arrowRenderer;
    float keyScalingTime = 0;
    float boxScalingTime = 0;
    Engine::Lazy<Engine::Sprite> openPinSprite;
    Engine::Lazy<Engine::Sprite> closedPinSprite;

    Engine::AssetRef<SimpleAudioRef> _enabledTap;
    // The name of the level that the tutorial wants follows it.
    LocalizedText hintLocalData;
};
}
