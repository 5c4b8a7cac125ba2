/*
 * Tests how board pieces choose their look, give up resources and report their end, and how a
 * collection adds up amounts. The fixture turns callbacks from the battle's event bus and from
 * single pieces into short strings in one list, so a test can compare the exact order across both
 * sources. A test that needs a board starts it first, then subscribes, then plays, damages or
 * replaces pieces, because the listeners need a running battle and existing pieces.
 */
#include "model/battle/shapes/ResourceCollection.h"
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
using Bot::SampleBattle;
using Utility::Format;

class Shapes : public BoardTest
{
protected:
    // Notes every piece that leaves the board, whether or not a view listens to it.
    void Watch()
    {
        // The cast lets only pieces through. A note joins the letter of the piece's first look to
        // the number of its destroy type, so a matched C reads "C 8".
        core().EventBus->Subscribe<DestroyedEvent>([this](IEventSender*, const DestroyedEventArgs& args) {
            if (const auto* shape = dynamic_cast<const Shape*>(args.DestroyedEntity))
                events.push_back(Format("{0} {1}", static_cast<char>(shape->Config->VisualIds[0].Id),
                                        static_cast<int>(args.DestroyType)));
        });
        core().EventBus->Subscribe<Board::ResourceEvent>([this](IEventSender*, const Board::ResourceEventArgs& args) {
            for (const auto& [id, value] : *args.Resources)
                events.push_back(Format("{0}={1}", static_cast<char>(id.Id), value.Amount));
        });
    }

    // A view on one piece, which notes when it yields.
    void Listen(int2 pos)
    {
        Shape& shape = At(pos);
        shape.Event.Subscribe(this, [this](Shape& sender, const Shape::ShapeEventArgs& args) {
            if (dynamic_cast<const Shape::ShapeResourceEventArgs*>(&args))
                events.push_back(Format("{0} yields", static_cast<char>(sender.Config->VisualIds[0].Id)));
        });
    }

    std::vector<std::string> events;
};

TEST(ShapeConfig, ShowsTheLookOfItsRemainingHealth)
{
    const ShapeConfig crate{.VisualIds = {VisualId(10), VisualId(20), VisualId(30)}};
    // The look sits at index health - 1, clamped to the list: 3 gives the last entry, 0 and -4
    // stay on the first, and 5 stays on the last.
    const std::pair<int, int> cases[] = {{3, 30}, {2, 20}, {1, 10}, {0, 10}, {-4, 10}, {5, 30}};
    for (const auto [health, look] : cases)
        EXPECT_EQ(crate.GetVisualId(health), VisualId(look)) << "health " << health;
    EXPECT_EQ(crate.GetVisualId(), VisualId(30));
    // With no looks there is nothing to clamp to, so both forms fall back to a default id.
    EXPECT_EQ(ShapeConfig().GetVisualId(2), VisualId());
    EXPECT_EQ(ShapeConfig().GetVisualId(), VisualId());
}

TEST(ResourceCollection, SumsByResourceInTheOrderTheyCameAndIgnoresNone)
{
    ResourceCollection resources;
    // The entry without an id is dropped with its 9, while resource 3 keeps its place despite an
    // amount of 0. The two amounts of resource 7 add up to 3.5066, printed as 3.51.
    for (const ResourceValue value : {ResourceValue{ResourceId(7), 2}, ResourceValue{ResourceId(), 9},
                                      ResourceValue{ResourceId(3), 0}, ResourceValue{ResourceId(7), 1.5066f}})
        resources.Add(value);

    std::vector<std::string> sums;
    for (const auto& [id, value] : resources)
        sums.push_back(value.ToString());
    EXPECT_THAT(sums, ElementsAre("ResourceId 7 (3.51)", "ResourceId 3 (0)"));
}

TEST_F(Shapes, ThoseOfAChainYieldTheirOwnAmountsOfWhatTheyNowAre)
{
    // Red to the path; a yellow that also carries green and nothing, and a red that carries nothing of its own.
    ShapeConfig& mixed = setup.AddPiece('Y', 'y');
    mixed.ResourceValue.Amount = 3;
    mixed.AuxResourceValue = {{SampleBattle::Resource('g'), 2}, {ResourceId(), 5}};
    ShapeConfig& empty = setup.AddPiece('E', 'r');
    empty.ResourceValue = {SampleBattle::Resource('p'), 0};
    Start({"gbg", "CYE"});
    Watch();
    Listen({1, 0});
    Listen({2, 0});

    // The converter makes the yellow red, so that the path goes on through it.
    Play({{0, 0}, {1, 0}, {2, 0}});
    // The converted yellow gives its 3 as red, and 1 more from C makes 4. Its extra 2 stay green,
    // and the 5 without a resource vanish. E has a listener too, but with an amount of 0 it sends
    // no yield note.
    EXPECT_THAT(events, ElementsAre("C 8", "Y yields", "Y 8", "E 8", "r=4", "g=2", "p=0"));
}

TEST_F(Shapes, AReplacedOneYieldsNothing)
{
    Start({"rgb", "rgb"});
    Watch();
    Listen({1, 0});

    // Spawning on an occupied cell ends the old piece with type 16, Replace.
    board().SpawnShape(setup.Pieces['H'], Shape::ShapeStartArgs::InWeapon(board().Field.GetMainCell({1, 0}), nullptr));
    EXPECT_THAT(events, ElementsAre("g 16"));
    EXPECT_EQ(At({1, 0}).ToString(), Format("Shape (M:{0} H:1) -> X=3 Y=1", SampleBattle::Kind('r')));
    EXPECT_EQ(At({1, 0}).StartArgs.StartType, Shape::StartType::InWeapon);
    EXPECT_EQ(At({1, 1}).StartArgs.StartType, Shape::StartType::InCell);
}

TEST_F(Shapes, AnnounceTheirEndWithoutASourceUnlessTheSystemRemovesThem)
{
    using enum Shape::ShapeDestroySource;
    Start({"rgb"});
    Shape& piece = At({1, 0});
    std::string heard;
    core().EventBus->Subscribe<DestroyedEvent>([&](IEventSender*, const DestroyedEventArgs& args) {
        heard = Format("{0} {1}", static_cast<int>(args.DestroyType),
                       args.DestroyedEntity == &piece && !args.DestroyerSource ? "alone" : "wrong");
    });
    const std::pair<Shape::ShapeDestroySource, std::string> cases[] = {
        {Matching, "8 alone"}, {Replace, "16 alone"}, {Explode, "32 alone"}, {System, ""}};
    for (const auto& [source, expected] : cases)
    {
        // System publishes nothing, so without this the text of the Explode case would remain and
        // fail the last comparison.
        heard.clear();
        piece.NotifyDestroy(source);
        EXPECT_EQ(heard, expected) << Format("{0}", source);
    }
}

TEST_F(Shapes, TellTheirViewOfEachLossInOrder)
{
    Start({"rgb"});
    Shape& piece = At({1, 0});
    piece.Event.Subscribe(this, [this](Shape&, const Shape::ShapeEventArgs& args) {
        if (const auto* damage = dynamic_cast<const Shape::ShapeDamageEventArgs*>(&args))
            events.push_back(Format("damage {0}", damage->Amount));
        if (dynamic_cast<const Shape::ShapeResourceEventArgs*>(&args))
            events.push_back("yields");
        if (const auto* destroyed = dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
            events.push_back(Format("destroyed {0}", destroyed->DestroySource));
    });

    // A loss of 0 is not reported. The loss of 1 empties the health but does not destroy the
    // piece; that takes the call to Explode.
    piece.Damage(0);
    piece.Damage(1);
    EXPECT_EQ(piece.CurrentHealth, 0);
    board().Field.GetMainCell({1, 0})->TakeShape();
    piece.Explode();
    EXPECT_THAT(events, ElementsAre("damage 1", "yields", "destroyed Explode"));

    // The pooled object can still be read here: it has no cell any more, so its text ends without
    // a position.
    piece.DestroyToPool();
    EXPECT_EQ(piece.Cell, nullptr);
    EXPECT_EQ(piece.ToString(), Format("Shape (M:{0} H:0) -> ", SampleBattle::Kind('g')));
}
}
}
