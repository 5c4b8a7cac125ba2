/*
 * Describes the kinds of map node and fills their records for the model. Unwrap calls the kind's
 * Fill, which gets its typed record from Config, and then adds the GUID and name that all kinds
 * share. Each node keeps one record and fills it again on later calls. The Validate methods report
 * missing links and return true when they find a problem.
 */
#include "data-assets/map/MapNodes.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/RewardConfigWrapper.h"

namespace MapTree
{
DESCRIBE(BaseNode)
{
    FIELDS(Name, GUID, Position, Pos);
}

std::shared_ptr<GameEngine::BaseNodeConfig> BaseNode::Unwrap()
{
    // Must come first: for a kind without a shared list, this is what creates the record that the
    // next lines write to.
    Fill();
    _config->Guid = GUID;
    _config->Name = Name;
    return _config;
}

bool BaseNode::Require(bool holds, std::string_view problem, std::string& sb) const
{
    // Turns a condition that should hold into a result that tells of a problem. For a node with
    // the GUID "n7" and no exit, the text is "Node n7 has no Exit" and the result is true.
    return !holds && Game::Report(sb, "Node " + GUID + " " + std::string(problem));
}

DESCRIBE(EntryNode)
{
    BASE(BaseNode);
    // Refers to the list inside the record, so Fill has nothing to copy.
    SHARED_FIELD(Entries);
}

void EntryNode::Fill()
{
    Config<GameEngine::EntryNodeConfig>();
}

DESCRIBE(ExitNode)
{
    BASE(BaseNode);
    FIELD(Exit);
}

void ExitNode::Fill()
{
    auto& config = Config<GameEngine::ExitNodeConfig>();
    // An unset Exit leaves the record's value as it was; Validate reports the lack.
    if (Exit)
        config.Exit = Exit;
}

bool ExitNode::Validate(std::string& sb)
{
    return Require(Exit.has_value(), "has no Exit", sb);
}

DESCRIBE(LevelNode)
{
    BASE(BaseNode);
    FIELD(Prev);
    SHARED_FIELD(Next);
    FIELDS(Order, LevelConfig, FirstClearReward, ClearReward, MetricId);
}

void LevelNode::Fill()
{
    auto& config = Config<GameEngine::LevelNodeConfig>();
    // Next is not copied, being the record's own list.
    if (Prev)
        config.Prev = Prev;
    config.Order = Order;
    // Both rewards are optional, and an unset one leaves its field in the record alone.
    if (FirstClearReward)
        config.FirstClearReward = FirstClearReward->GetConfig();
    if (ClearReward)
        config.ClearReward = ClearReward->GetConfig();
    config.MetricId = MetricId;
}

bool LevelNode::Validate(std::string& sb)
{
    bool found = Require(Prev.has_value(), "has no Prev", sb);
    // Unlike ||, this still runs the check when a problem was found before, so a node that lacks
    // both gets two messages.
    found |= Require(bool(LevelConfig), "has no LevelConfig", sb);
    return found;
}

DESCRIBE(DecorNode)
{
    BASE(BaseNode);
    FIELD(decorObject);
}

void DecorNode::Fill()
{
    // Creates the record, which Unwrap needs even though this kind has no fields of its own to
    // add.
    Config<GameEngine::DecorNodeConfig>();
}

// The map builds a view of every node, and cannot build one of nothing.
bool DecorNode::Validate(std::string& sb)
{
    return Require(bool(decorObject), "has no decorObject", sb);
}

DESCRIBE(EpisodeLinkNode)
{
    BASE(BaseNode);
    FIELDS(Prev, EpisodeLink, IsBackward, Highlight, LinkViewTemplate);
}

void EpisodeLinkNode::Fill()
{
    auto& config = Config<GameEngine::EpisodeLinkNodeConfig>();
    config.Prev = Prev;
    // The other episode is kept as a GUID and not unwrapped, so two episodes can link to each
    // other without an endless round.
    config.EpisodeLink = Game::GetGuidSafe(EpisodeLink);
}

bool EpisodeLinkNode::Validate(std::string& sb)
{
    bool found = Require(Prev.has_value(), "has no Prev", sb);
    found |= Require(bool(EpisodeLink), "has no EpisodeLink", sb);
    found |= Require(bool(LinkViewTemplate), "has no LinkViewTemplate", sb);
    return found;
}

DESCRIBE(SupportPlaceNode::RewardInfoWrapper)
{
    FIELDS(RewardConfig, FastOpenCrystalsCost);
}

GameEngine::SupportPlaceNodeConfig::RewardInfo SupportPlaceNode::RewardInfoWrapper::Unwrap() const
{
    return {Utility::UnwrapSafe(RewardConfig), FastOpenCrystalsCost};
}

DESCRIBE(SupportPlaceNode)
{
    BASE(BaseNode);
    SHARED_FIELD(LevelNodes);
    FIELDS(HintNode, KeysCount, OpenTime, CostIncrementMult, CostCycleMax, CostFixMult, CostFixPow, LBCount,
           RewardInfos, MetricId);
}

void SupportPlaceNode::Fill()
{
    // LevelNodes needs no line below, as it is the record's own list.
    auto& config = Config<GameEngine::SupportPlaceNodeConfig>();
    config.HintNode = HintNode;
    config.KeysCount = KeysCount;
    config.OpenTime = OpenTime;
    config.CostIncrementMult = CostIncrementMult;
    config.CostCycleMax = CostCycleMax;
    config.CostFixMult = CostFixMult;
    config.CostFixPow = CostFixPow;
    config.LBCount = LBCount;
    Utility::Unwrap(RewardInfos, config.RewardInfos);
    config.MetricId = MetricId;
}

bool SupportPlaceNode::Validate(std::string& sb)
{
    bool found = Require(HintNode.has_value(), "has no HintNode", sb);
    // The signed size allows a plain comparison with the int. Three levels for four keys are
    // reported, while four for four pass, and so does an empty list when KeysCount is 0.
    found |= Require(std::ssize(LevelNodes) >= KeysCount, "has fewer LevelNodes than KeysCount", sb);
    return found;
}
}
