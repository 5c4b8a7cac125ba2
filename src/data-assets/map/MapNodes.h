#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/math/Vector.h"
#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "utility/IWrapper.h"

namespace Game
{
class DecorElement;
class EpisodeLink;
class LevelConfigWrapper;
class RewardConfigWrapper;
}

// The nodes of an episode's map. They name each other by GUIDs, which need only be unique within the episode.
namespace MapTree
{
class MapTreeGraph;

class BaseNode : public Utility::IWrapper<std::shared_ptr<GameEngine::BaseNodeConfig>>, public Utility::IValidate
{
public:
    DESCRIBED(BaseNode);

    BaseNode() = default;
    // A kind may hold a reference into its own record.
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;

    // A level's is shown on the map.
    std::string Name;
    std::string GUID;
    // Where the designer's graph editor draws it; the game does not read it.
    Engine::Vector2 Position{0, 0};
    // Where its view stands in the map's content.
    Engine::Vector2 Pos{0, 0};

    // Whether the map's scrolling must be able to reach it.
    virtual bool UseInScroll() const { return true; }

    // Refills its one record.
    std::shared_ptr<GameEngine::BaseNodeConfig> Unwrap() final;
    bool Validate(std::string&) override { return false; }

protected:
    // Fills the fields of the kind, in the record that Config gives.
    virtual void Fill() = 0;
    bool Require(bool holds, std::string_view problem, std::string& sb) const;

    template <class Record>
    Record& Config()
    {
        if (!_config)
            _config = std::make_shared<Record>();
        return static_cast<Record&>(*_config);
    }

private:
    std::shared_ptr<GameEngine::BaseNodeConfig> _config;
};

class EntryNode final : public BaseNode
{
public:
    DESCRIBED(EntryNode);

    // The nodes with which the episode begins. The list is the record's own, so an edit shows there at once; the same
    // holds for a level's Next and a chest's LevelNodes.
    std::vector<std::string>& Entries = Config<GameEngine::EntryNodeConfig>().Entries;

private:
    void Fill() override;
};

class ExitNode final : public BaseNode
{
public:
    DESCRIBED(ExitNode);

    // The last level.
    std::optional<std::string> Exit;

    bool Validate(std::string& sb) override;

private:
    void Fill() override;
};

class LevelNode final : public BaseNode, public GameEngine::IOrderable
{
public:
    DESCRIBED(LevelNode);

    std::optional<std::string> Prev;
    std::vector<std::string>& Next = Config<GameEngine::LevelNodeConfig>().Next;
    // It is not unwrapped with the episode, but when the level is started.
    Engine::AssetRef<Game::LevelConfigWrapper> LevelConfig;
    Engine::AssetRef<Game::RewardConfigWrapper> FirstClearReward;
    Engine::AssetRef<Game::RewardConfigWrapper> ClearReward;
    std::string MetricId;

    bool Validate(std::string& sb) override;

private:
    void Fill() override;
};

class DecorNode final : public BaseNode
{
public:
    DESCRIBED(DecorNode);

    Engine::Template<Game::DecorElement> decorObject;

    bool UseInScroll() const override { return false; }
    bool Validate(std::string& sb) override;

private:
    void Fill() override;
};

// A gate to another episode.
class EpisodeLinkNode final : public BaseNode
{
public:
    DESCRIBED(EpisodeLinkNode);

    std::optional<std::string> Prev;
    Engine::AssetRef<MapTreeGraph> EpisodeLink;
    bool IsBackward = false;
    // It is drawn as part of the main road.
    bool Highlight = false;
    Engine::Template<Game::EpisodeLink> LinkViewTemplate;

    bool Validate(std::string& sb) override;

private:
    void Fill() override;
};

// A timed chest, tied to a group of levels. GameEngine::SupportPlaceNodeConfig says what each field means.
class SupportPlaceNode final : public BaseNode
{
public:
    DESCRIBED(SupportPlaceNode);

    struct RewardInfoWrapper
    {
        DESCRIBED(RewardInfoWrapper);

        Engine::AssetRef<Game::RewardConfigWrapper> RewardConfig;
        int FastOpenCrystalsCost = 0;

        GameEngine::SupportPlaceNodeConfig::RewardInfo Unwrap() const;
    };

    std::vector<GameEngine::LevelNodeProbability>& LevelNodes = Config<GameEngine::SupportPlaceNodeConfig>().LevelNodes;
    std::optional<std::string> HintNode;
    int KeysCount = 0;
    float OpenTime = 0;
    float CostIncrementMult = 0;
    int CostCycleMax = 0;
    float CostFixMult = 0;
    float CostFixPow = 0;
    int LBCount = 0;
    std::vector<RewardInfoWrapper> RewardInfos;
    std::string MetricId;

    bool Validate(std::string& sb) override;

private:
    void Fill() override;
};
}
