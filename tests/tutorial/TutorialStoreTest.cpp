#include "tutorial/steps/TutorialStore.h"
#include "app/session/Net.h"
#include "backend-client/client/ApiClient.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"

namespace Game
{
using namespace testing;
using TutorialStoreTest = RunningGame;

// Only the server's word for a player without a record, as it stands, makes a new one, which is stored at once; any
// other refusal leaves the player without the tutorial.
TEST_F(TutorialStoreTest, OnlyAPlayerWithoutARecordIsGivenANewOne)
{
    SignIn();
    for (const std::string message : {"NotFound", "notfound", "Database down"})
    {
        SCOPED_TRACE(message);
        const ScriptedServer server(
            {ScriptedServer::Answer(200, R"({"data": null, "succeeded": false, "message": ")" + message + R"("})"),
             ScriptedServer::Answer(200, R"({"succeeded": true})")});
        Net::Instance().UserProfileApi->AsynchronousClient = std::make_shared<WebClient::ApiClient>(server.Url());
        driver.AllowError(message);
        TutorialData fresh;
        fresh.tutorialProgressList = {{"a", false}};

        const auto stored = Await(TutorialStore::GetTutorialDataAsync(fresh, {}));
        if (message != "NotFound")
        {
            EXPECT_FALSE(stored.has_value());
            EXPECT_EQ(server.Requests().size(), 1u);
            continue;
        }
        ASSERT_TRUE(stored.has_value());
        EXPECT_FALSE(stored->tutorialProgressList.At("a"));
        ASSERT_EQ(server.Requests().size(), 2u);
        EXPECT_THAT(server.Requests()[1], StartsWith("POST /api/UserProfile/setTutorialData "));
        EXPECT_THAT(server.Requests()[1], HasSubstr(R"("{\"isComplete\":false,)"));
    }
}
}
