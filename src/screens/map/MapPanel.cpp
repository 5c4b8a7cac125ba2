#include "screens/map/MapPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/ShipItem.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/map/InteractMapCorner.h"
#include "screens/map/MapContentPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/nodes/DecorElement.h"
#include "screens/map/nodes/EpisodeLink.h"
#include "screens/map/nodes/LevelButton.h"
#include "screens/map/nodes/SupportPlace.h"
#include "screens/map/UIMapUtils.h"
#include "tutorial/TutorialManager.h"
#include "ui/animation/RendererGroup.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/localization/Localization.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/TimeSpanExtensions.h"
#include "utility/Log.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;
using namespace MapTree;
using GameEngine::GameResultType;
using GameEngine::LevelNodeConfig;
using GameEngine::SupportPlaceState;

namespace
{
// The tutorial's fog hides the levels that the player is not meant to know of yet.
bool IsHiddenByFog(const GameEngine::NodeGuid& level)
{
    const TutorialManager& tutorial = *TutorialManager::Instance;
    if (!tutorial.IsFogOfWar)
        return false;

    const GameEngine::User& user = Login::RequireUser();
    const bool isNeeded = level == tutorial.ActiveNeedNodeGuid;
    const bool wasPlayed = user.FindLevel(level) != nullptr;

    const auto awaited = user.FindLevel(tutorial.NeedCompletedNodeGuid);
    if (tutorial.IsCheckCompletedLevel && awaited)
        return isNeeded && !awaited->Completed && !wasPlayed;
    return !isNeeded && !wasPlayed;
}
}

DESCRIBE(MapPanel)
{
    BASE(BasePanel);
    FIELDS(_mapTransform, _contentTransform, _visualMapTransform, _rendererGroup, _mapContentPanel);
    FIELDS(LevelButtonTemplate, SupportPlaceTemplate, _background, _episodeTitle, _episodeNumber, _episodeNumberLocal,
           _fogTr, _ref, _preLevelPanelRef);
    FIELDS(randomRewardTimer, randomRewardReady, _randomRewardCorner, _randomRewardPanel, _timeShortCutData);
    FIELDS(_energyRefillCorner, _energieGroup, _shopItemWrapper, _adsUnlockCondition, _shopPanelRef);
    FIELDS(_notResourcePanelRef);
}

const MapPanelData& MapPanel::MapPanelData() const
{
    return Utility::Require(dynamic_cast<const Game::MapPanelData*>(_panelData.Get()), "The map's MapPanelData");
}

MapContentPanel& MapPanel::MapContentPanel() const
{
    return *_mapContentPanel;
}

void MapPanel::Wake()
{
    _ref->Init(this);
    SetUpCorners();
    Bootstrap::Instance->UserUpdated.Subscribe(this, &MapPanel::OnUserUpdate);
    SetVisible(false, {}, true);
}

void MapPanel::Init()
{
    SwitchRandomRewardCorner();

    MapTreeGraph* graph = LastGraph ? LastGraph : UIMapUtils::GetActiveEpisod();
    SetMapFog(TutorialManager::Instance->IsFogOfWar ? TutorialManager::Instance->FogScale : 0);
    SetEpisode(Utility::Require(graph, "The episode to show"));
}

// Coming and going

Task<> MapPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (visible)
    {
        Owner().SetActive(true);
        Init();
    }
    else
    {
        NodesFade(false, false);
        _mapContentPanel->Enabled = false;
        if (instant)
            Owner().SetActive(false);
    }

    co_await WhenAll(PositionMap(visible, instant), ScaleMap(visible, std::move(callback), instant),
                     FadeMap(visible, instant));
}

Task<> MapPanel::FadeMap(bool visible, bool instant)
{
    // The group lets fades overlap, and the one that ends last wins. A fade at once must stop the one under way, or a
    // show at once during a hide's fade would leave the map shown but see-through. An animated one only runs beside
    // it and ends later: stopping the older fade would end the older show or hide, and the navigation that waits for
    // it, before this one has moved the map into place.
    if (instant)
        _rendererGroup->RenderersFadeReset();
    return _rendererGroup->Fade(visible, instant);
}

Task<> MapPanel::PositionMap(bool visible, bool instant)
{
    Tween::StopAll(_mapTransform.Get());
    Vector3 target = _mapTransform->LocalPosition();
    target.y = visible ? MapPanelData().showPosY : MapPanelData().hidePosY;

    if (instant)
        _mapTransform->SetLocalPosition(target);
    else
        co_await Tweens::MoveLocal(*_mapTransform, target, MapPanelData().moveTime);
}

Task<> MapPanel::ScaleMap(bool visible, Callback callback, bool instant)
{
    // A newer show or hide stops this one's scale, and then this one must not finish: it would undo the newer one.
    const int transition = ++_transitions;
    SceneObject& map = _visualMapTransform->Owner();
    Tween::StopAll(&map);
    const float scale = visible ? MapPanelData().showMapScale : MapPanelData().hideMapScale;
    const Vector3 target(scale, scale, map.LocalScale().z);

    if (!visible)
        SetInteractable(false);

    if (instant)
    {
        map.SetLocalScale(target);
    }
    else
    {
        co_await Tweens::Scale(map, target, MapPanelData().scaleTime);
        if (transition != _transitions)
            co_return;
        FinishTransition(visible, callback);
    }

    if (visible)
        SetInteractable(true);
}

void MapPanel::FinishTransition(bool visible, const Callback& callback)
{
    if (callback)
        callback();

    _mapContentPanel->Enabled = visible;
    if (!visible)
        return Owner().SetActive(false);

    NodesFade(true, false);
    if (CheckSPRewardReady())
        SPRewardReadyAction({});
}

bool MapPanel::IsNavigating() const
{
    return Navigator().IsBusy();
}

Task<bool> MapPanel::IsActiveOnceSettled()
{
    while (Navigator().IsBusy())
        co_await NextFrame();
    co_return Navigator().ActivePanel() == _ref.Get();
}

// The fog hangs from the top edge of the map.
void MapPanel::SetMapFog(float scale)
{
    const float stretch = scale < 1 ? 0 : scale;
    _fogTr->SetLocalScale({1, stretch, 1});
    _fogTr->SetLocalPosition({0, (1 - stretch) * _visualMapTransform->Size().y / 2, 0});
}

// Building an episode

void MapPanel::SetEpisode(const std::string& episodeGuid)
{
    if (MapTreeGraph* graph = UIMapUtils::FindEpisode(episodeGuid))
        SetEpisode(*graph);
}

void MapPanel::SetEpisode(MapTreeGraph& graph)
{
    PanelReset();
    ActiveGraph = &graph;
    EpisodeConfig = graph.Unwrap();

    const auto* visual = VisualIdExtensions::Get<EpisodeVisualIdWrapper>(EpisodeConfig->VisualId);
    if (visual && visual->Background)
        _background->Sprite = visual->Background;
    _episodeTitle->Text = CLocalizeDB::GetLocalizedTextValue(graph.EntityNameKey);
    _episodeNumber->Text = _episodeNumberLocal.Formatted(EpisodeConfig->Order);

    NodesInit();
    ShowNodesNextFrame();
}

// A new view hides itself in its first frame, so showing it any sooner would be undone.
Task<> MapPanel::ShowNodesNextFrame()
{
    co_await NextFrame();
    NodesFade(true, true);
}

void MapPanel::PanelReset()
{
    for (BaseMapNode* view : Views())
        view->Owner().Destroy();
    _nodes.Clear();
}

void MapPanel::NodesInit()
{
    for (const Ref<SupportPlace>& place : std::exchange(SupportPlaces, {}))
        if (place)
            place->OnCommonAnyAction.Unsubscribe(this, &MapPanel::SupportPlace_OnCommonAnyAction);
    for (const auto& child : _contentTransform->Children())
        child->Destroy();
    _nodes.Clear();
    _nodeGuids.Clear();

    ActiveGraph->GetNodeStates(Login::RequireUser(), _nodeStates);

    BaseNode* candidate = nullptr;
    const BaseNode* highlightedLevel = nullptr;
    for (const auto& [node, state] : _nodeStates)
    {
        _nodeGuids.Add(node->GUID, node);
        BaseMapNode* view = CreateView(*node, state);
        if (!view)
            continue;

        _nodes.Add(node, view);
        if (state->Highlighted())
        {
            HighLightedNode = candidate = node;
            if (dynamic_cast<LevelNode*>(node))
                highlightedLevel = node;
        }
    }

    if (highlightedLevel)
        ShowNumberAfter(*highlightedLevel);
    _mapContentPanel->Init(ActiveGraph->Nodes);
    MapShift(candidate);
    _isNeedUpdate = false;
}

BaseMapNode* MapPanel::CreateView(BaseNode& node, const std::shared_ptr<NodeState>& state)
{
    const auto create = [&](const auto& viewTemplate, auto& typedNode) {
        auto& view = viewTemplate.Instantiate(_contentTransform.Get());
        view.Init(*this, typedNode, state);
        return &view;
    };

    if (auto* decor = dynamic_cast<DecorNode*>(&node))
        return create(decor->decorObject, *decor);
    if (auto* level = dynamic_cast<LevelNode*>(&node))
        return IsHiddenByFog(level->Unwrap()->NodeGuid()) ? nullptr : create(LevelButtonTemplate, *level);
    if (auto* link = dynamic_cast<EpisodeLinkNode*>(&node))
        return create(link->LinkViewTemplate, *link);

    auto* chest = dynamic_cast<SupportPlaceNode*>(&node);
    if (!chest)
        return nullptr;
    SupportPlace* place = create(SupportPlaceTemplate, *chest);
    place->OnCommonAnyAction.Subscribe(this, &MapPanel::SupportPlace_OnCommonAnyAction);
    SupportPlaces.emplace_back(place);
    return place;
}

// Locked pins hide their numbers, all but the one that is listed next.
void MapPanel::ShowNumberAfter(const BaseNode& level)
{
    const auto& nodes = ActiveGraph->Nodes;
    auto next = std::ranges::find(nodes, &level, [](const auto& node) { return node.get(); });
    if (next == nodes.end() || ++next == nodes.end())
        return;

    if (const Ref<BaseMapNode>* view = _nodes.Find(next->get()))
        if (const Ref<LevelButton> pin = view->As<LevelButton>())
            pin->SetPinText(true);
}

void MapPanel::NodesReinit()
{
    ActiveGraph->GetNodeStates(Login::RequireUser(), _nodeStates);
    const BaseNode* highlightedLevel = nullptr;
    for (const auto& [node, state] : _nodeStates)
        if (const Ref<BaseMapNode>* view = _nodes.Find(node); view && *view)
        {
            (*view)->ReInit(state);
            if (state->Highlighted() && dynamic_cast<const LevelNode*>(node))
                highlightedLevel = node;
        }
    // Redrawn, every locked pin hides its number again; the one listed after the level to play shows it as before.
    if (highlightedLevel)
        ShowNumberAfter(*highlightedLevel);
    _isNeedUpdate = false;
}

// The views

std::vector<BaseMapNode*> MapPanel::Views() const
{
    std::vector<BaseMapNode*> views;
    for (const auto& [node, view] : _nodes)
        if (view)
            views.push_back(view.Get());
    return views;
}

void MapPanel::SetInteractable(bool interactable)
{
    _mapContentPanel->SetInteractable(interactable);
    for (BaseMapNode* view : Views())
        view->SetInteractable(interactable);
}

void MapPanel::NodesFade(bool visible, bool instant)
{
    for (BaseMapNode* view : Views())
        view->Fade(visible, instant);
}

// Runs in every frame of a drag, so it builds no list.
void MapPanel::UpdateElementScale(float contentY)
{
    for (const auto& [node, view] : _nodes)
        if (view)
            view->ScaleUpdate(contentY);
}

bool MapPanel::TryFindNode(const std::string& guid, BaseNode*& node, BaseMapNode*& view) const
{
    BaseNode* const* foundNode = _nodeGuids.Find(guid);
    node = foundNode ? *foundNode : nullptr;
    const Ref<BaseMapNode>* foundView = _nodes.Find(node);
    view = foundView ? foundView->Get() : nullptr;
    return view != nullptr;
}

bool MapPanel::TryFindEpisod(const std::string& guid, MapTreeGraph*& graph) const
{
    graph = UIMapUtils::FindEpisode(guid);
    return graph != nullptr;
}

std::string MapPanel::NameOfNode(const std::optional<std::string>& guid) const
{
    BaseNode* const* node = guid ? _nodeGuids.Find(*guid) : nullptr;
    return node ? (*node)->Name : "";
}

std::pair<float, float> MapPanel::VisibleEdges() const
{
    const float halfWidth = _visualMapTransform->Size().x / 2 * _visualMapTransform->Owner().WorldScale().x;
    const float centre = _visualMapTransform->Owner().Position().x;
    return {centre - halfWidth, centre + halfWidth};
}

// Starting a level

Task<> MapPanel::RunLevel(LevelNode* node, std::shared_ptr<GameEngine::LevelConfig> levelConfig)
{
    // Pins still take taps while the map hides: a second one would hide the map and open the hangar twice.
    if (_isStartingLevel)
        co_return;
    // A chest tapped in the same moment has put up its dialog, which takes its first taps only a moment later: the map
    // stays under it.
    if (std::ranges::any_of(SupportPlaces,
                            [](const Ref<SupportPlace>& place) { return place && place->IsOfferShown(); }))
        co_return;
    const Utility::ScopedFlag starting(_isStartingLevel);
    if (!co_await IsActiveOnceSettled())
        co_return;
    // A profile may hold no ship at all (an administrator can store one): there is nothing to fly, so the map stays.
    if (std::ranges::empty(Login::RequireUser().Inventory.Ships()))
    {
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(
            LocalizedText{"NoShipTitle"}.Value(), LocalizedText{"NoShipText"}.Value(), LocalizedText{"Ok"}.Value()));
        co_return;
    }

    const auto announced = Navigator().Announce();
    if (const auto hangar = _preLevelPanelRef->Panel())
        hangar->PrefetchPictures(levelConfig.get());
    _mapContentPanel->Enabled = false;
    co_await SetVisible(false);
    PanelReset();

    // Something else may have navigated meanwhile.
    if (!co_await IsActiveOnceSettled())
        co_return;
    SetActiveNodeConfig(std::static_pointer_cast<LevelNodeConfig>(node->Unwrap()));

    // A profile that the hangar cannot show (an item at a level that its ship or weapon does not have, say) must not
    // leave the player before a hidden map: the map comes back and says why. Damaged content stays fatal.
    if (const auto refusal =
            co_await BSExtensions::RefusalOf(_preLevelPanelRef->Panel()->Show(std::move(levelConfig), EpisodeConfig)))
    {
        co_await SetVisible(true);
        co_await BSExtensions::RunNotOpened(*refusal, "LevelNotOpenedTitle", "LevelNotOpenedText");
        co_return;
    }
    co_await Navigator().Navigate(this, _preLevelPanelRef, {.PrevHide = ExecutionType::NotExecute});
}

void MapPanel::SetActiveNodeConfig(std::shared_ptr<LevelNodeConfig> config)
{
    LastPlayingLevel = std::move(config);
    LastGraph = ActiveGraph;
    if (HighLightedNode && HighLightedNode->Unwrap() == LastPlayingLevel)
        _isPassageLevel = true;
    else
        _isReplayLevel = true;
}

// Where the map scrolls to

void MapPanel::MapShift(const BaseNode* candidate)
{
    const BaseNode* focus = ChooseFocus(candidate);
    _mapContentPanel->ShiftPosition(focus ? GetNodeShift(*focus) : 0);

    LastGraph = nullptr;
    LastPlayingResult = GameResultType::Defeat;
    _isPassageLevel = _isReplayLevel = false;
}

const BaseNode* MapPanel::ChooseFocus(const BaseNode* candidate) const
{
    if (_isReplayLevel)
        return FocusAfterReplay();
    if (_isPassageLevel)
        return candidate;

    const SupportPlace* place = CheckSPRewardReady();
    if (!place)
        place = CheckSPDropKeyReady();
    return place ? &place->PosNode() : candidate;
}

const BaseNode* MapPanel::FocusAfterReplay() const
{
    if (!LastPlayingLevel)
        return nullptr;

    std::shared_ptr<LevelNodeConfig> next;
    if (LastPlayingResult == GameResultType::Win)
        TryFindWithOrder(EpisodeConfig->Levels(), LastPlayingLevel->Order, next,
                         GameEngine::FlagNumberComprasionType::NumberGreater);

    BaseNode* const* node = _nodeGuids.Find((next ? next : LastPlayingLevel)->Guid);
    return node ? *node : nullptr;
}

float MapPanel::GetNodeShift(const BaseNode& node) const
{
    return node.Pos.y - MapPanelData().focusedCoordY;
}

SupportPlace* MapPanel::CheckSPRewardReady() const
{
    for (const Ref<SupportPlace>& place : SupportPlaces)
        if (place && place->State() == SupportPlaceState::RewardReady)
            return place.Get();
    return nullptr;
}

SupportPlace* MapPanel::CheckSPDropKeyReady() const
{
    SupportPlace* best = nullptr;
    for (const Ref<SupportPlace>& place : SupportPlaces)
        if (place && place->State() == SupportPlaceState::Open)
            if (!best || place->Info().CollectedKeys > best->Info().CollectedKeys)
                best = place.Get();
    return best;
}

void MapPanel::ShiftToSupportPlace()
{
    const BaseNode* last = nullptr;
    for (const auto& [node, state] : _nodeStates)
        if (dynamic_cast<SupportPlaceNode*>(node))
            last = node;
    if (last)
        _mapContentPanel->ShiftPosition(GetNodeShift(*last));
}
}
