#include "utility/IWrapper.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
using testing::ElementsAre;

struct Kind : IWrapper<int>
{
    explicit Kind(int id) : Id(id) {}
    int Unwrap() override { return Id; }
    int Id;
};

using Kinds = std::vector<std::shared_ptr<Kind>>;

TEST(Wrappers, AnUnsetEntryBecomesZeroButAMissingListChangesNothing)
{
    std::vector<int> ids{9};
    Kinds kinds{std::make_shared<Kind>(4), nullptr, std::make_shared<Kind>(6)};
    Unwrap(kinds, ids);
    EXPECT_THAT(ids, ElementsAre(4, 0, 6));

    const std::optional<Kinds> missing;
    Unwrap(missing, ids);
    EXPECT_THAT(ids, ElementsAre(4, 0, 6));
    std::optional<std::vector<int>> none;
    Unwrap(missing, none);
    EXPECT_EQ(none, std::nullopt);
    std::optional<Kinds> noKinds = Kinds();
    Unwrap(noKinds, none);
    EXPECT_THAT(none, testing::Optional(ElementsAre()));

    EXPECT_EQ(UnwrapSafe(std::shared_ptr<Kind>()), 0);
}
}
}
