#include "app/Bootstrap.h"
#include "app/CriticalException.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "tests/app/RunningGame.h"
#include "utility/GameEngineException.h"

namespace Game
{
using testing::HasSubstr;

using FatalDialog = RunningGame;

// A second for the catcher to recover in, on the game's clock; then a tall dialog whose one wide button forgets the
// player before the game starts again, and whose copy button gives the whole report.
TEST_F(FatalDialog, ComesAfterASecondOfPlayAndForgetsThePlayerBeforeTheRestart)
{
    SignIn();
    Engine::Time::SetScale(0);
    CriticalException("lost track");
    driver.Sleep(3);
    EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty()) << "the game is paused";
    Engine::Time::SetScale(1);
    driver.Sleep(0.9f);
    EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());
    driver.Sleep(0.2f);
    EXPECT_FALSE(Drive::FindVisible("text:Critical Error").empty());
    EXPECT_EQ(FatalMessage(), "lost track");

    EXPECT_EQ(driver.WaitFor("Message/Frame").Get<Engine::Box>()->Size().y, 800);
    EXPECT_EQ(driver.WaitFor("text:Ok, Restart Game").Parent()->Get<Engine::Box>()->Size().x, 500);
    driver.Tap("Message/Copy");
    const std::string report = Engine::Clipboard::Text();
    EXPECT_TRUE(report.starts_with("-----MESSAGE-----\nlost track\n\n-----STACK TRACE-----\n")) << report;
    EXPECT_THAT(report, HasSubstr("-----PROFILE-----\n{"));

    bool signedInAtRestart = true;
    const auto restart = Engine::Scene::Unloading().Subscribe([&] { signedInAtRestart = Login::User != nullptr; });
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    Engine::Scene::Unloading().Unsubscribe(restart);
    EXPECT_FALSE(signedInAtRestart);
}

// The model's fatal failures, and any other failure that reaches the top, become the game's fatal error with the
// message that says most: a wrapped failure tells its cause.
TEST_F(FatalDialog, ItsMessageIsThatOfTheFailureThatCausedIt)
{
    EXPECT_EQ(CriticalException::GenerateReport(std::runtime_error("early")), std::nullopt) << "no game to report on";
    SignIn();
    const auto critical = [](std::exception_ptr failure) {
        CriticalException fatal = CriticalException::From(failure);
        fatal.SetHandled();
        return std::string(fatal.what());
    };
    try
    {
        GameEngine::GameEngineException::ThrowAsCrytical(GameEngine::GameEngineException("No moves are left"));
        ADD_FAILURE() << "the model's fatal hook returned";
    }
    catch (const CriticalException& fatal)
    {
        const CriticalException copy = fatal;
        copy.SetIsHandled(true);
        EXPECT_TRUE(fatal.IsHandled()) << "a copy marks the one that was thrown";
        EXPECT_STREQ(fatal.what(), "No moves are left");
        EXPECT_THROW(std::rethrow_exception(fatal.InnerException()), GameEngine::GameEngineException);
    }

    EXPECT_EQ(critical(std::make_exception_ptr(std::runtime_error("plain"))), "plain");
    try
    {
        try
        {
            throw std::runtime_error("the cause");
        }
        catch (...)
        {
            std::throw_with_nested(std::runtime_error("the wrapper"));
        }
    }
    catch (...)
    {
        EXPECT_EQ(critical(std::current_exception()), "the cause");
    }
    driver.Sleep(1.5f);
    EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());
}

// The restart tears down the battle of the run that failed; a failure raised on the way belongs to that run, and the
// new one starts without a dialog.
TEST_F(FatalDialog, AFailureInTheTeardownOfARestartShowsNoDialogAfterIt)
{
    SignIn();
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    Bootstrap::Instance->CoreDestroyEvent.Subscribe([](const TutorialArgs&) {
        GameEngine::GameEngineException::ThrowAsCrytical(GameEngine::GameEngineException("Torn apart"));
    });
    driver.AllowError("Torn apart");

    CriticalException("lost track");
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    driver.Sleep(2);
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
}
}
