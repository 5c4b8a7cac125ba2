/*
 * Feeds rectangles in world units to a DrawList and checks the vertices, indices and batches that
 * come out. The fixture begins the list once with a fixed view, and each test adds shapes in the
 * order in which they should appear painted. Batches finishes the list before it counts, while the
 * clip and slice tests read the vertices without finishing it first.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShapes.h"
#include "engine/render/Texture.h"

#include <gmock/gmock.h>

namespace Engine
{
namespace
{
using testing::ElementsAre;

// World units are hundredths of clip space, so that the view reaches from -100 to 100.
class DrawListTest : public testing::Test
{
protected:
    DrawListTest()
    {
        _list.Begin(Matrix4(Vector4(0.01f, 0, 0, 0), {0, 0.01f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}), {200, 200});
    }

    void Add(Program program, const Rect& area) { DrawStretched(_list, {.Shared = {program}}, area); }

    // The number of quads in each batch.
    std::vector<std::size_t> Batches()
    {
        _list.Finish();
        std::vector<std::size_t> counts;
        // A quad is two triangles, so six indices.
        for (const DrawList::Batch& batch : _list.Batches())
            counts.push_back(batch.IndexCount / 6);
        return counts;
    }

    std::set<long> Columns() const
    {
        // Positions are in clip space; times 100 they are world units again, and the set drops the
        // corners that share a column.
        std::set<long> columns;
        for (const DrawList::Vertex& vertex : _list.Vertices())
            columns.insert(std::lround(vertex.Position.x * 100));
        return columns;
    }

    DrawList _list;
};

TEST_F(DrawListTest, GathersButtonsAndTheirLabelsButKeepsWhatOverlapsInOrder)
{
    for (const float x : {0.0f, 20.0f, 40.0f})
    {
        Add(Program::Plain, {x, 0, 15, 15});
        Add(Program::Text, {x + 2, 2, 10, 10});
    }
    // This square lies on the label that spans 22 to 32, so it cannot join the earlier plain batch
    // and makes a third.
    Add(Program::Plain, {20, 0, 5, 5});
    EXPECT_THAT(Batches(), ElementsAre(3, 3, 1));
}

TEST_F(DrawListTest, NeverPutsAShapeUnderOneThatLiesFarBackInTheList)
{
    Add(Program::Plain, {-50, -50, 10, 10});
    Add(Program::CrossFade, {-50, -50, 10, 10});
    for (int number = 0; number < 100; ++number)
        Add(number % 2 ? Program::Plain : Program::Text, {float(number), 0, 0.5f, 1});
    Add(Program::Plain, {-50, -50, 10, 10});
    _list.Finish();

    // With four vertices to a quad, vertex 4 starts the cross-fade and size - 4 starts the last
    // square, which covers it and so must come later among the indices.
    const auto placeOf = [&](std::size_t vertex) { return std::ranges::find(_list.Indices(), vertex); };
    EXPECT_LT(placeOf(4), placeOf(_list.Vertices().size() - 4));
}

TEST_F(DrawListTest, DropsWhatCannotBeSeen)
{
    Add(Program::Plain, {200, 0, 10, 10});
    Add(Program::Plain, {0, 0, 0, 10});
    Add(Program::Plain, {std::nanf(""), 0, 10, 10});
    DrawStretched(_list, {.Tint = Color::Clear()}, {0, 0, 10, 10});
    _list.PushClip({50, 50, 10, 10});
    Add(Program::Plain, {0, 0, 10, 10});
    EXPECT_THAT(Batches(), ElementsAre());
}

TEST_F(DrawListTest, CutsShapesAndTheirTexturesToNestedClips)
{
    _list.PushClip({10, -100, 100, 200});
    _list.PushClip({-100, -100, 130, 200});
    // The clips meet from x = 10 to 30, and the texture is cut alike: 10 / 40 = 0.25 and 30 / 40 =
    // 0.75.
    Add(Program::Plain, {0, 0, 40, 10});
    EXPECT_THAT(Columns(), ElementsAre(10, 30));
    for (const DrawList::Vertex& vertex : _list.Vertices())
        EXPECT_NEAR(vertex.Uv.x, vertex.Position.x * 100 / 40, 1e-5f);

    _list.PopClip();
    Add(Program::Plain, {0, 0, 40, 10});
    EXPECT_THAT(Columns(), ElementsAre(10, 30, 40));
    EXPECT_THAT(Batches(), ElementsAre(2));
}

TEST_F(DrawListTest, SlicesKeepTheirBorderUntilThereIsNoRoomForIt)
{
    const Sprite sprite{.Size = {40, 40}, .Border = {.Left = 6, .Right = 12}};
    DrawSliced(_list, {}, sprite, {0, 0, 90, 10});
    // The borders need 6 + 12 = 18 units where only 9 are left, so both are halved to 3 and 6 and
    // meet at -41.
    DrawSliced(_list, {}, sprite, {-50, 0, 9, 10});
    EXPECT_THAT(Columns(), ElementsAre(-50, -47, -41, 0, 6, 78, 90));
}
}
}
