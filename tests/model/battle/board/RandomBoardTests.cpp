#include "model/battle/board/MatchingRules.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
// The board as a view would know it: built from piece events alone.
class Mirror : public Utility::Mortal
{
public:
    explicit Mirror(Core& core)
    {
        core.EventBus->Subscribe<BaseEntity::CreatedEvent<Shape>>(this, [this](IEventSender*, const auto& args) {
            args.Entity->BaseEntityEvent.Subscribe(this, &Mirror::OnLifecycle);
            args.Entity->Event.Subscribe(this, &Mirror::OnEvent);
        });
    }

    // Full position and health.
    std::map<const Shape*, std::pair<int2, int>> Pieces;

private:
    void OnLifecycle(BaseEntity& entity, const BaseEntity::BaseEntityEventArgs& args)
    {
        auto& shape = static_cast<Shape&>(entity);
        if (args.EventType == BaseEntity::BaseEventType::Started)
            Pieces[&shape] = {shape.StartArgs.Cell->FullPos, shape.Config->Health};
        if (args.EventType != BaseEntity::BaseEventType::Destroyed)
            return;
        shape.BaseEntityEvent.Unsubscribe(this, &Mirror::OnLifecycle);
        shape.Event.Unsubscribe(this, &Mirror::OnEvent);
    }

    void OnEvent(Shape& shape, const Shape::ShapeEventArgs& args)
    {
        if (const auto* move = dynamic_cast<const Shape::MoveEventArgs*>(&args))
            Pieces.at(&shape).first = Field::MainToFull(move->NewPos);
        else if (const auto* damage = dynamic_cast<const Shape::ShapeDamageEventArgs*>(&args))
            Pieces.at(&shape).second -= damage->Amount;
        else if (dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
            Pieces.erase(&shape);
    }
};

// Boards crowded with every special piece, bombs and converters of every area, and walls.
class RandomBoards : public BoardTest, public testing::WithParamInterface<int>
{
protected:
    void Invent(int seed)
    {
        random = Utility::Generator(seed);
        setup = {};
        for (const char special : {'H', 'C', 'B', 'D'})
        {
            ShapeConfig& piece = setup.AddPiece(special, "rrgM"[random.Next(4)]);
            piece.IsBomb = special != 'C';
            piece.IsConverter = special == 'C' || special == 'D';
            piece.BombAreaInfo = AnyArea();
            piece.ConverterAreaInfo = AnyArea();
        }
        // A piece that can be dragged along the path, of a colour that the path remembers.
        setup.AddPiece('N', "rgby"[random.Next(4)]).IsMoveable = true;
        setup.RefillWith("rrrrggggbbbyy*HCBDMNov");
        // Now and then only the colour that the path last remembered may follow a wildcard.
        for (const auto& rule : setup.Common->BoardCommodConfig->MatchRules)
            if (rule->MatchId == Bot::SampleBattle::Kind('*') && random.Next(2) == 0)
            {
                rule->CanContinueIntoStoredId = true;
                rule->ListType = ListType::Whitelist;
                rule->ContinueList.clear();
            }

        const auto ability = std::make_shared<ShapeSpawnAbilityConfig>();
        ability->ResourceToTrigger = 6;
        ability->SpawnShape = setup.Pieces['H'];
        setup.SideGun->LevelData.LevelInfos[0].Ability = ability;

        const int width = random.Next(3, 8);
        const int height = random.Next(3, 8);
        Rows rows(height, std::string(width, '.'));
        for (std::string& row : rows)
            for (char& letter : row)
                letter = "..............#X"[random.Next(16)];
        setup.Lay(rows);
        for (int wall = random.Next(6); wall > 0; --wall)
        {
            const int2 cell = AnyCell();
            setup.PutWall(cell, cell + Board::NEAR_POS[random.Next(4)], wall % 2 ? '=' : '-');
        }
    }

    AreaInfo AnyArea() { return {static_cast<AreaType>(random.Next(11)), random.Next(4)}; }
    int2 AnyCell() { return {random.Next(setup.Board().Size.x), random.Next(setup.Board().Size.y)}; }

    // Every cell with its piece, and the very marks that they carry.
    auto Snapshot() const
    {
        std::vector<std::pair<const Entity*, std::set<Entity::ModifierPtr>>> entities;
        for (const Cell* cell : board().Field.FullCellsBottom())
            for (const Entity* entity : std::array<const Entity*, 2>{cell, cell->Shape})
                if (entity)
                    entities.push_back({entity, {entity->Modifiers.begin(), entity->Modifiers.end()}});
        return std::tuple(entities, path(), board().MatchPath->StoredMatchIds(), board().MatchPath->CurrentMatchId());
    }

    // Wanders over the board, a cell or a straight swipe at a time. A touch that is refused, and every cell that is
    // taken back, must leave things as they were when the path last had that shape.
    void Doodle()
    {
        // Each start of the present path as it was when first drawn, the shortest first.
        std::vector<std::pair<std::vector<int2>, decltype(Snapshot())>> known{{{}, Snapshot()}};
        const auto initial = known.front().second;
        int2 finger = AnyCell();
        for (int touch = 0; touch < 12; ++touch)
        {
            board().PointerEnter(1, board().Field.GetMainCellSafe(finger));
            const std::vector<int2> now = path();
            std::erase_if(known, [&](const auto& entry) {
                return entry.first.size() > now.size() ||
                       !std::equal(entry.first.begin(), entry.first.end(), now.begin());
            });
            if (known.back().first == now)
                ASSERT_TRUE(Snapshot() == known.back().second) << "back to " << now.size();
            else
                known.push_back({now, Snapshot()});
            const int2 step = MatchingRules::AROUND_POSITIONS[random.Next(8)];
            const int reach = random.Next(4) == 0 ? random.Next(2, 4) : 1;
            finger = now.empty() ? AnyCell() : now.back() + step * reach;
        }
        board().CancelMathc();
        // A cleared path keeps the id it was last judged against; nothing reads it before the next start.
        auto cleared = Snapshot();
        std::get<3>(cleared) = std::get<3>(initial);
        ASSERT_TRUE(cleared == initial);
    }

    void ExpectSound(const Mirror& mirror)
    {
        decltype(mirror.Pieces) pieces;
        for (const Cell* cell : board().Field.FullCellsBottom())
            if (cell->Shape)
                pieces[cell->Shape] = {cell->FullPos, cell->Shape->CurrentHealth};
        ASSERT_TRUE(pieces == mirror.Pieces);
        ASSERT_EQ(Marks(), Rows(setup.Board().Size.y, std::string(setup.Board().Size.x, '.')));
        board().CheckBoard();
        ASSERT_THAT(logged, IsEmpty());
    }

    Utility::Generator random;
};

constexpr int BoardsPerBatch = 100;

TEST_P(RandomBoards, StaySoundWhateverIsDrawnOnThem)
{
    for (int seed = GetParam() * BoardsPerBatch; seed < (GetParam() + 1) * BoardsPerBatch; ++seed)
    {
        SCOPED_TRACE(seed);
        Invent(seed);
        battle.emplace(setup, seed);
        const Mirror mirror(core());
        battle->Start();

        for (int move = 0; move < 4; ++move)
        {
            ASSERT_NO_FATAL_FAILURE(Doodle());
            const Bot::Path chosen = move % 2 ? Bot::FindGoodPath(core()) : Bot::FindRandomPath(core(), random);
            ASSERT_EQ(!chosen.empty(), board().IsHaveAnyMove());
            Draw(chosen);
            ASSERT_EQ(path(), chosen);
            battle->Release();
            ASSERT_NO_FATAL_FAILURE(ExpectSound(mirror));
        }
        // The next board's battle tears this one down with the finger still on it.
        Draw(Bot::FindRandomPath(core(), random));
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, RandomBoards, testing::Range(0, 20));
}
}
