/*
 * Checks the conversion between angles and turns, and LookRotation(), by where the results carry
 * the axes. Comparing turned axes rather than numbers matters because several sets of angles can
 * describe one turn.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{
float Apart(Vector3 left, Vector3 right)
{
    return glm::distance(left, right);
}

// Angles say the same turn when they carry every axis to the same place. Straight up or down, reading the pitch back
// costs a few hundredths of a degree.
void ExpectSameTurn(Quaternion left, Quaternion right, Vector3 degrees)
{
    for (const Vector3 axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)})
        EXPECT_LT(Apart(left * axis, right * axis), 1e-3f) << degrees.x << " " << degrees.y << " " << degrees.z;
}

TEST(Math, AnglesReadBackFromATurnGiveTheSameTurnAlsoLookingStraightUpOrDown)
{
    // At a pitch of 90 or 270 yaw and roll turn about the same line, so the angles read back may
    // differ from those given. A pitch of -90 must also come back within 0 to 360.
    for (const Vector3 degrees : {Vector3(0), Vector3(30, 40, 50), Vector3(300, 200, 10), Vector3(90, 0, 0),
                                  Vector3(90, 30, 60), Vector3(270, 45, 10), Vector3(-90, 0, 120)})
    {
        const Vector3 read = ToEuler(FromEuler(degrees));
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(read[axis], 0);
            EXPECT_LT(read[axis], 360);
        }
        ExpectSameTurn(FromEuler(read), FromEuler(degrees), degrees);
    }
}

TEST(Math, LookingTurnsTheForwardAxisOntoTheDirectionWhateverItIs)
{
    // The third and fourth directions run along up, and the last has no up at all, so the sideways
    // axis cannot come from a plain cross product.
    for (const auto& [forward, up] : {std::pair(Vector3(0, 0, 1), Vector3(0, 1, 0)),
                                      {Vector3(3, 0, 0), Vector3(0, 1, 0)},
                                      {Vector3(0, 5, 0), Vector3(0, 1, 0)},
                                      {Vector3(0, -1, 0), Vector3(0, 1, 0)},
                                      {Vector3(0, 0, -2), Vector3(0, 0, 1)},
                                      {Vector3(1, 1, 1), Vector3(0, 0, 0)}})
    {
        const Quaternion turn = LookRotation(forward, up);
        EXPECT_LT(Apart(turn * Vector3(0, 0, 1), Normalized(forward)), 1e-5f);
        EXPECT_NEAR(glm::length(turn), 1, 1e-5f);
    }
    // A zero direction points nowhere and gives the turn that changes nothing.
    EXPECT_EQ(LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0));
    EXPECT_LT(Apart(LookRotation({1, 0, 0}) * Vector3(0, 1, 0), {0, 1, 0}), 1e-5f) << "stays upright";
}
}
}
