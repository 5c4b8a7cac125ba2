#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/board/BoardConfig.h"

namespace Game
{
class ResourceIdWrapper;
class ShapeConfigWrapper;

// Written [weight, piece].
using RandomShapeConfigWrapper =
    Utility::ProbabilityValueWrapper<Engine::AssetRef<ShapeConfigWrapper>, std::shared_ptr<GameEngine::ShapeConfig>>;

// The kinds of piece that a board's palette is chosen from. Several boards may share one.
class RandomShapeConfigList : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(RandomShapeConfigList);

    std::vector<RandomShapeConfigWrapper> RandomShapes;
};

struct InitialCellDataWrapper
{
    DESCRIBED(InitialCellDataWrapper);

    // Unset leaves the cell to the random fill.
    Engine::AssetRef<ShapeConfigWrapper> ShapeConfig;
    int PalleteIndex = 0;
    bool TryConvert = false;

    GameEngine::InitialCellData Unwrap() const;
    // The piece counts by which asset it is, as in the equality.
    bool operator==(const InitialCellDataWrapper&) const = default;
    int GetHashCode() const;
};

struct PalleteWrapper
{
    DESCRIBED(PalleteWrapper);

    int Index = 0;
    Engine::AssetRef<ResourceIdWrapper> ResourceId;

    GameEngine::Pallete Unwrap() const;
};

// One level's board. Content usually draws it as text, from which Size and InitialCellData follow: see BoardLayout.h.
class BoardConfigWrapper : public PlainAsset<GameEngine::BoardConfig>
{
public:
    DESCRIBED(BoardConfigWrapper);

    using int2 = Utility::int2;

    // In main cells.
    int2 Size;
    int MinShapes = 0;
    Engine::AssetRef<RandomShapeConfigList> Shapes;
    // Empty, or one entry for each cell of the full grid.
    std::vector<InitialCellDataWrapper> InitialCellData;
    std::vector<PalleteWrapper> StaticPallete;

    // The full grid has a cell for every wall and corner too: main cell (x, y) is its (2x + 1, 2y + 1).
    int2 FullSize() const { return MainToFull(Size); }
    int GetMainLinearPos(int2 pos) const { return pos.x + pos.y * Size.x; }
    int2 GetMainGridPos(int index) const { return GridPos(index, Size.x); }
    int GetFullLinearPos(int2 pos) const { return pos.x + pos.y * FullSize().x; }
    int2 GetFullGridPos(int index) const { return GridPos(index, FullSize().x); }
    int LinearMainToFull(int index) const { return GetFullLinearPos(MainToFull(GetMainGridPos(index))); }
    int LinearFullToMain(int index) const;

private:
    static int2 MainToFull(int2 pos) { return {2 * pos.x + 1, 2 * pos.y + 1}; }
    static int2 GridPos(int index, int width);

    void Fill(Config& config) override;
};
}

template <>
struct std::hash<Game::InitialCellDataWrapper>
{
    std::size_t operator()(const Game::InitialCellDataWrapper& cell) const
    {
        return static_cast<unsigned>(cell.GetHashCode());
    }
};
