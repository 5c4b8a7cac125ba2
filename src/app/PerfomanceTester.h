#pragma once

#include "data-assets/map/MapTreeGraph.h"

namespace Game
{
// The plan and the results of a load test of the backend, for whoever runs one. The game itself does not read it.
class PerfomanceTester : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(PerfomanceTester);

    // Times are in seconds.
    struct SettingsData
    {
        DESCRIBED(SettingsData);

        std::string Server;
        int ConcurentUsers = 0;
        double TimeBetweenUsers = 0;
        int TestsPerUser = 0;
        double TimeBetweenTests = 0;
        // The level that each user plays.
        MapTree::NodeGuidWrapper NodeGuidWrapper;
        double LevelPlayTime = 0;
    };

    struct AuthData
    {
        DESCRIBED(AuthData);

        std::string AccesToken;
        std::string RefreshToken;
        std::string UserId;
    };

    enum class Request
    {
        Unknown,
        AuthGuest,
        StartSession,
        StartLevel,
        CompleteLevel
    };

    struct TestResult
    {
        DESCRIBED(TestResult);

        PerfomanceTester::Request Request = PerfomanceTester::Request::Unknown;
        bool Succeed = false;
        std::int64_t Length = 0;
        std::int64_t DateTime = 0;
        std::string Message;
    };

    struct UserResult
    {
        DESCRIBED(UserResult);

        std::vector<TestResult> TestResults;
    };

    struct WholeRunResult
    {
        DESCRIBED(WholeRunResult);

        int UsersCount = 0;
        std::int64_t StartTime = 0;
        std::int64_t CompleteTime = 0;
        std::vector<UserResult> UserResults;
    };

    // Of a run that is going on.
    struct Progress
    {
        int CompletedSteps = 0;
        bool Completed = false;
        std::string Error;
    };

    SettingsData Settings;
    std::vector<AuthData> GuestTokens;
    std::vector<WholeRunResult> Results;
};
ENUM_NAMES(PerfomanceTester::Request, Unknown, AuthGuest, StartSession, StartLevel, CompleteLevel)
}
