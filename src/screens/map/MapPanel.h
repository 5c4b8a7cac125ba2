#pragma once

#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/Lazy.h"
#include "tutorial/TutorialArgs.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"
#include "utility/Event.h"

#include <utility>

namespace GameEngine
{
struct LevelConfig;
struct UserUpdateEventArgs;
}

namespace Game
{
class BaseMapNode;
class CommonTimerShortCutData;
class ConditionPrototypeWrapper;
class InteractMapCorner;
class LevelButton;
class MapContentPanel;
class MapPanelData;
class ShopGroupVisualIdWrapper;
class ShopItemWrapper;
class SupportPlace;

// The screen that shows one episode as a map. Every show builds a view for each node and scrolls to what the player
// most likely wants next. It hands a tapped level to the hangar, sends the chests' requests (MapPanelRequests.cpp) and
// keeps its two corner buttons current (MapPanelCorners.cpp).
class MapPanel : public BasePanel
{
public:
    DESCRIBED(MapPanel);

    using PlaceInfo = GameEngine::SupportPlaceStateInfo;

    // The chests of the shown episode.
    std::vector<Engine::Ref<SupportPlace>> SupportPlaces;

    // The level that the player has left the map for. The next build shows that episode, scrolls by these, and forgets
    // the episode and the result; the level stays set, but it counts only after the next start.
    GameEngine::GameResultType LastPlayingResult = GameEngine::GameResultType::Defeat;
    std::shared_ptr<GameEngine::LevelNodeConfig> LastPlayingLevel;
    MapTree::MapTreeGraph* LastGraph = nullptr;

    // A build that highlights nothing leaves it as it is.
    MapTree::BaseNode* HighLightedNode = nullptr;
    MapTree::MapTreeGraph* ActiveGraph = nullptr;
    std::shared_ptr<GameEngine::EpisodeConfig> EpisodeConfig;

    // A chest was tapped.
    Utility::Event<const TutorialArgs&> OnCommonAnyAction;
    // The map has come up, and a chest waits with its reward.
    Utility::Event<const TutorialArgs&> SPRewardReadyAction;

    const Game::MapPanelData& MapPanelData() const;
    Game::MapContentPanel& MapContentPanel() const;
    // Every node that has a state, with or without a view.
    const auto& NodeGuids() const { return _nodeGuids; }
    // The user has changed since the node states were computed.
    bool IsNeedUpdate() const { return _isNeedUpdate; }

    void Init() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    void SetEpisode(MapTree::MapTreeGraph& graph);
    void SetEpisode(const std::string& episodeGuid);
    // Gives the views new states, and leaves them where they are.
    void NodesReinit();

    // False unless the node has a view; `node` may be set even so.
    bool TryFindNode(const std::string& guid, MapTree::BaseNode*& node, BaseMapNode*& view) const;
    bool TryFindEpisod(const std::string& guid, MapTree::MapTreeGraph*& graph) const;
    // Empty when the map has no such node.
    std::string NameOfNode(const std::optional<std::string>& guid) const;
    // Where the map's picture ends on the left and on the right, in world space.
    std::pair<float, float> VisibleEdges() const;

    // Leaves the map for the hangar. Ignored while it is already doing so.
    Engine::Task<> RunLevel(MapTree::LevelNode* node, std::shared_ptr<GameEngine::LevelConfig> levelConfig);
    bool IsStartingLevel() const { return _isStartingLevel; }
    // A screen is on its way in, over the map or in its place.
    bool IsNavigating() const;
    void SetActiveNodeConfig(std::shared_ptr<GameEngine::LevelNodeConfig> config);

    // Scrolls to the episode's last chest.
    void ShiftToSupportPlace();

    void SetInteractable(bool interactable);
    void NodesFade(bool visible, bool instant);
    void UpdateElementScale(float contentY);

    // The spinner turns at `position`. While one of these requests is out, others are dropped.
    void OpenSupportPlaceFree(PlaceInfo info, Engine::Vector3 position);
    void OpenSupportPlaceForCrystals(PlaceInfo info, Engine::Vector3 position);
    void GetReward(PlaceInfo info, Engine::Vector3 position);

    void EnergyRefillButtonHandler() { OpenRefill(); }
    void RandomRevardButtonHandler();

private:
    using NodeState = MapTree::MapTreeGraph::NodeState;

    void Wake() override;
    void Update() override;
    void OnUserUpdate(const GameEngine::UserUpdateEventArgs&) { _isNeedUpdate = true; }
    void SupportPlace_OnCommonAnyAction(const TutorialArgs& args) { OnCommonAnyAction(args); }

    Engine::Task<> PositionMap(bool visible, bool instant);
    Engine::Task<> FadeMap(bool visible, bool instant);
    Engine::Task<> ScaleMap(bool visible, Callback callback, bool instant);
    void FinishTransition(bool visible, const Callback& callback);
    void SetMapFog(float scale);
    // The map takes taps while it comes and goes. This waits for the navigator, and says whether the map is current.
    Engine::Task<bool> IsActiveOnceSettled();

    void PanelReset();
    void NodesInit();
    Engine::Task<> ShowNodesNextFrame();
    // Null for a node that gets none.
    BaseMapNode* CreateView(MapTree::BaseNode& node, const std::shared_ptr<NodeState>& state);
    void ShowNumberAfter(const MapTree::BaseNode& level);
    std::vector<BaseMapNode*> Views() const;

    void MapShift(const MapTree::BaseNode* candidate);
    const MapTree::BaseNode* ChooseFocus(const MapTree::BaseNode* candidate) const;
    const MapTree::BaseNode* FocusAfterReplay() const;
    float GetNodeShift(const MapTree::BaseNode& node) const;
    // The chest that has its reward ready, and the one that is ready to hide its keys; or null.
    SupportPlace* CheckSPRewardReady() const;
    SupportPlace* CheckSPDropKeyReady() const;

    Engine::Task<> OpenSupportPlaceFreeAsync(PlaceInfo info, Engine::Vector3 position);
    Engine::Task<> OpenSupportPlaceCrystalsAsync(PlaceInfo info, Engine::Vector3 position);
    Engine::Task<> GetRewardAsync(PlaceInfo info, Engine::Vector3 position);

    void SetUpCorners();
    Engine::Task<> OpenRefill();
    Engine::Task<> OpenRandomReward();
    void SwitchRandomRewardCorner();
    void UpdateEnergyRefillCorner(const GameEngine::User& user);
    void UpdateRandomRewardCorner(const GameEngine::User& user);

    // The level that was started last was the highlighted one, or another.
    bool _isPassageLevel = false;
    bool _isReplayLevel = false;
    bool _isNeedUpdate = false;
    bool _isStartingLevel = false;
    // Counts the shows and hides, so that one that a newer one has cut short knows it.
    int _transitions = 0;

    Engine::Ref<Engine::SceneObject> _mapTransform;
    Engine::Ref<Engine::SceneObject> _contentTransform;
    Engine::Ref<Engine::Box> _visualMapTransform;
    Engine::Ref<RendererGroup> _rendererGroup;
    Engine::Ref<Game::MapContentPanel> _mapContentPanel;
    Engine::Template<LevelButton> LevelButtonTemplate;
    Engine::Template<SupportPlace> SupportPlaceTemplate;
    Engine::Ref<Engine::SpriteRenderer> _background;
    Engine::Ref<Engine::Label> _episodeTitle;
    // The small line above the title that says which episode it is.
    Engine::Ref<Engine::Label> _episodeNumber;
    LocalizedText _episodeNumberLocal;
    Engine::Ref<Engine::SceneObject> _fogTr;
    Engine::AssetRef<MapPanelRef> _ref;
    Engine::AssetRef<PreLevelPanelRef> _preLevelPanelRef;

    Utility::OrderedMap<const MapTree::BaseNode*, Engine::Ref<BaseMapNode>> _nodes;
    Utility::OrderedMap<std::string, MapTree::BaseNode*> _nodeGuids;
    MapTree::MapTreeGraph::NodeStates _nodeStates;

    bool _isRandomRewardAvailable = false;
    // Once offered at low stamina, the refill stays on offer as stamina rises, until none of its currency is left.
    bool _isEnergyRefullAvailable = false;
    bool _isProcessing = false;
    Engine::Lazy<Engine::Sprite> randomRewardTimer;
    Engine::Lazy<Engine::Sprite> randomRewardReady;
    Engine::Ref<InteractMapCorner> _randomRewardCorner;
    Engine::AssetRef<GenericPanelRef> _randomRewardPanel;
    Engine::Ref<InteractMapCorner> _energyRefillCorner;
    Engine::AssetRef<ShopGroupVisualIdWrapper> _energieGroup;
    // The refill: it is offered only while the player holds some of the currency that it costs.
    Engine::AssetRef<ShopItemWrapper> _shopItemWrapper;
    Engine::AssetRef<ConditionPrototypeWrapper> _adsUnlockCondition;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;
    Engine::AssetRef<GenericPanelRef> _shopPanelRef;
    Engine::AssetRef<GenericPanelRef> _notResourcePanelRef;
};
}
