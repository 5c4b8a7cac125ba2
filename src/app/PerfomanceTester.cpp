/*
 * Describes the fields of the load-test asset and of its nested records to the content system.
 */
#include "app/PerfomanceTester.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(PerfomanceTester)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    // The lists nest: a whole run holds users, and a user holds single requests, so each of these
    // records has its own description below.
    FIELDS(Settings, GuestTokens, Results);
}

DESCRIBE(PerfomanceTester::SettingsData)
{
    FIELDS(Server, ConcurentUsers, TimeBetweenUsers, TestsPerUser, TimeBetweenTests, NodeGuidWrapper, LevelPlayTime);
}

DESCRIBE(PerfomanceTester::AuthData)
{
    FIELDS(AccesToken, RefreshToken, UserId);
}

DESCRIBE(PerfomanceTester::TestResult)
{
    FIELDS(Request, Succeed, Length, DateTime, Message);
}

DESCRIBE(PerfomanceTester::UserResult)
{
    FIELDS(TestResults);
}

DESCRIBE(PerfomanceTester::WholeRunResult)
{
    FIELDS(UsersCount, StartTime, CompleteTime, UserResults);
}
}
