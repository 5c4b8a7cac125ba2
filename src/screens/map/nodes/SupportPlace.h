#pragma once

#include "engine/assets/Lazy.h"
#include "screens/map/nodes/PulsingMapNode.h"
#include "tutorial/TutorialArgs.h"
#include "utility/Event.h"

namespace Game
{
class MapHintLocalData;
class SpriteProgressBar;

// A chest on the map. Once its levels are completed it opens on a timer and then throws keys onto their pins; when the
// player has fetched them all it gives its reward. This view shows that state and passes taps on to the map screen.
class SupportPlace : public PulsingMapNode
{
public:
    DESCRIBED(SupportPlace);

    // At every tap.
    Utility::Event<const TutorialArgs&> OnCommonAnyAction;

    bool IsitemFlying() const { return _isItemFlying; }
    // As it was last computed...
    GameEngine::SupportPlaceStateInfo Info() const;
    GameEngine::SupportPlaceState State() const { return Info().State; }
    // ...and computed anew, which the node state keeps.
    GameEngine::SupportPlaceStateInfo UpdateInfo();
    // The dialog that offers to end a chest's wait is up over the map.
    bool IsOfferShown() const;

    void Init(Game::MapPanel& panel, MapTree::SupportPlaceNode& node, StatePtr nodeState);
    void ReInit(StatePtr nodeState) override;
    void SetInteractable(bool interactable) override;

    void OnPointerEnter(const Engine::PointerEvent&) override { Enlarge(*_visualTr, true); }
    void OnPointerExit(const Engine::PointerEvent&) override { Enlarge(*_visualTr, false); }
    void OnPointerUp(const Engine::PointerEvent&) override { OnClick(); }
    void OnUserUpdate(const GameEngine::UserUpdateEventArgs& e) override;

private:
    void Wake() override;
    void ResetHighlight() override;

    void ResetState();
    Engine::Task<> UpdateSupportState();
    Engine::Task<> HandOutKeys(GameEngine::SupportPlaceStateInfo info);
    Engine::Task<> RunKeyFlaying(GameEngine::SupportPlaceStateInfo info);
    void CreateKeyIcons(int count);
    void DestroyTemporaryIcons();

    void OnClick();
    void OfferToOpenNow(const GameEngine::SupportPlaceStateInfo& info);

    bool _isItemFlying = false;
    MapTree::SupportPlaceNode* _node = nullptr;
    // The row of keys that waits above an open chest.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _keyIcons;

    Engine::AssetRef<GenericPanelRef> _spOpenPanelPanelRef;
    Engine::Lazy<Engine::Sprite> _defaultSprite;
    Engine::Lazy<Engine::Sprite> _boxReadySprite;
    Engine::Ref<Engine::SpriteRenderer> _lockRenderer;
    Engine::Ref<Engine::SpriteRenderer> _boxRenderer;
    Engine::Ref<SpriteProgressBar> _keyProgressBar;
    Engine::Ref<SpriteProgressBar> _timeProgressBar;

    Engine::Template<Engine::SpriteRenderer> _keypTemplate;
    Engine::Ref<Engine::SceneObject> _keysTr;
    int temporaryIconStartSortingOrder = 0;
    // Where the next row of flying icons starts drawing; set back on every reset.
    int _temporaryIconSortOrder = 0;
    float keyIconShift = 0;
    float temporaryIconMovingTime = 0;

    Engine::AssetRef<SimpleAudioRef> _rewardReadyTap;
    Engine::AssetRef<SimpleAudioRef> _openTap;
    Engine::AssetRef<SimpleAudioRef> _openingTap;
    Engine::AssetRef<MapHintLocalData> hintLocalData;
};
}
