/*
 * Checks the text that ClassName makes from a type_info for plain, templated and built-in types.
 */
#include "utility/ClassName.h"

#include <gtest/gtest.h>

namespace Utility::Inner
{
struct Crate
{
    virtual ~Crate() = default;
};

template <class T>
struct Pallet : Crate
{
};

namespace
{
TEST(ClassName, LeavesOutTheNamespaceOfTheClassButNotOfItsArguments)
{
    const Pallet<Crate> pallet;
    // Through this base reference typeid finds the dynamic type, which works because Crate has a
    // virtual member.
    const Crate& crate = pallet;
    EXPECT_EQ(ClassName(typeid(Crate)), "Crate");
    EXPECT_EQ(ClassName(typeid(crate)), "Pallet<Utility::Inner::Crate>");
    EXPECT_EQ(ClassName(typeid(int)), "int");
}
}
}
