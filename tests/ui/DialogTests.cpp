#include "engine/platform/Clipboard.h"
#include "tests/ui/InterfaceTest.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/MessagePanel.h"

namespace Game
{
namespace
{
using Options = MessagePanel::MessageOptions;

class Dialogs : public InterfaceTest
{
protected:
    static auto Ask(Options options) { return The<MessagePanel>("Message").RunMessage(std::move(options)); }

    void Choose(const std::string& target)
    {
        driver.Tap(target);
        driver.Sleep(0.1f);
    }
};

TEST_F(Dialogs, AMessageGivesTheVeryChoiceThatWasTappedAndAdmitsNoSecondOne)
{
    Go("Map");
    Options options = Options::Simple("Fork", "Which way?", "Onward");
    options.Choices.push_back(std::make_shared<MessagePanel::Choice>("Onward"));
    const auto answer = Ask(options);
    EXPECT_THROW(Ask(options).Result(), Utility::Exception);
    EXPECT_FALSE(TakesATap("Map"));
    EXPECT_TRUE(Drive::FindVisible("Message/Copy").empty());

    Choose("Choices/Caption[1]");

    EXPECT_EQ(answer.Result(), options.Choices[1]);
    EXPECT_TRUE(TakesATap("Map"));
}

TEST_F(Dialogs, CopyingAMessageLeavesItOpen)
{
    const auto answer = Ask(Options::Simple("Trouble", "The reactor is cold", "Fine", true));
    Choose("Message/Copy");
    EXPECT_EQ(Engine::Clipboard::Text(), "Trouble\nThe reactor is cold");
    EXPECT_FALSE(answer.IsDone());
}

TEST_F(Dialogs, AMessageThatCouldNotBeSetUpDoesNotLockOutTheNext)
{
    EXPECT_THROW(Ask({.Choices = {nullptr}}).Result(), std::exception);
    const auto answer = Ask(Options::Simple("Trouble", "", "Fine"));
    Choose("text:Fine");
    EXPECT_EQ(answer.Result()->Text, "Fine");
}

TEST_F(Dialogs, TheBusyCoverBlocksScreensButNotMessages)
{
    Go("Map");
    {
        const BusyScope busy;
        EXPECT_FALSE(TakesATap("Map"));
        const auto answer = Ask(Options::Simple("Trouble", "", "Fine"));
        Choose("text:Fine");
        EXPECT_TRUE(answer.IsDone());
        EXPECT_FALSE(TakesATap("Map"));
    }
    EXPECT_TRUE(TakesATap("Map"));
}
}
}
