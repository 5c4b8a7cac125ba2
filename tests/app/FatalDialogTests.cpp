#include "app/Bootstrap.h"
#include "app/CriticalException.h"
#include "app/desktop/LocalServer.h"
#include "app/session/Net.h"
#include "engine/async/Scheduler.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "scene-toolkit/Extensions.h"
#include "tests/app/RunningGame.h"
#include "utility/GameEngineException.h"

#include <csignal>
#include <unistd.h>

namespace Game
{
using testing::HasSubstr;

using FatalDialog = RunningGame;

namespace
{
// The game's own server, a child of this process.
pid_t ServerProcess()
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string id, name, state;
        pid_t parent = 0;
        if (stat >> id >> name >> state >> parent && parent == getpid() && name == "(ionweave-server)")
            return std::stoi(id);
    }
    return 0;
}
}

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

// A failure from before the game began, whose handler has already started to wait, has no game to restart: the game
// that then starts goes on without a dialog.
TEST_F(FatalDialog, AFailureFromBeforeTheGameShowsNoDialogInIt)
{
    CriticalException("no game yet");
    Engine::Frame::Run(0);
    SignIn();
    driver.Sleep(2);
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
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

// A request of the run that ends is still out when the game starts again, from the dialog or by logging out; its
// answer, no answer at all or a refusal of the token it carried, comes in the new run. It belongs to the run that
// asked, and the new one goes on without a dialog.
TEST_F(FatalDialog, AnAnswerForTheRunBeforeARestartShowsNoDialogAfterIt)
{
    const struct
    {
        const char* what;
        bool fromTheDialog; // or by logging out
        bool lost;          // or refused
    } cases[] = {{"restart, connection lost", true, true}, {"log-out, token refused", false, false}};
    SignIn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const pid_t server = ServerProcess();
        ASSERT_NE(server, 0);
        if (c.fromTheDialog)
        {
            CriticalException("lost track");
            driver.Press(driver.Aim("text:Ok, Restart Game"));
        }
        // The server holds its answers until the restart, when it dies, or wakes two hours on to find the token
        // expired.
        kill(server, SIGSTOP);
        bool held = true;
        const std::shared_ptr<void> wake(nullptr, [&](void*) {
            if (held)
                kill(server, SIGCONT);
        });
        if (!c.lost)
            launcher.Pass(Utility::TimeSpan::FromHours(2));
        // Asked in the frame that restarts, since every frame first waits for the requests on their way.
        std::optional<Engine::Task<WebClient::Nullable<WebClient::StringResponse>>> request;
        Engine::Scheduler::Post([&] {
            request = Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync();
            if (!c.fromTheDialog)
            {
                Login::LogOut(true);
                Engine::Scene::Reload();
            }
        });
        bool outAtTheRestart = false;
        Utility::SceneKit::AddSingleExecutionCallback(Engine::Scene::Unloading(), [&] {
            outAtTheRestart = request && !request->IsDone();
            held = false;
            c.lost ? LocalServer::Kill() : static_cast<void>(kill(server, SIGCONT));
        });
        c.fromTheDialog ? driver.Release() : driver.Step();
        if (!c.fromTheDialog)
            driver.Tap("Login/Guest");
        WaitForTheMap();
        driver.Sleep(2);
        EXPECT_TRUE(outAtTheRestart);
        EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
    }
}
}
