#include "engine/async/Cancellation.h"
#include "engine/async/Scheduler.h"
#include "engine/platform/Clipboard.h"
#include "engine/widgets/Label.h"
#include "tests/ui/InterfaceTest.h"
#include "tools/drive/TextFaults.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/MessagePanel.h"

#include <thread>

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
    options.Choices.push_back(std::make_shared<MessagePanel::Choice>("Back the long way round, past the outer moons"));
    const auto answer = Ask(options);
    const auto width = [&](int index) {
        return The<MessagePanel>("Message").Owner().Find("Choices")->Child(index).Get<Engine::Box>()->Size().x;
    };
    EXPECT_EQ(width(0), 200);
    EXPECT_GT(width(2), 400) << "a long text widens its button";
    EXPECT_THAT([&] { Ask(options).Result(); },
                testing::ThrowsMessage<Utility::Exception>(testing::StrEq("Duplicate execution: MessagePanel")));
    EXPECT_FALSE(TakesATap("Map"));
    EXPECT_TRUE(Drive::FindVisible("Message/Copy").empty());

    Choose("Choices/Caption[1]");

    EXPECT_EQ(answer.Result(), options.Choices[1]);
    EXPECT_TRUE(TakesATap("Map"));
}

TEST_F(Dialogs, AMessageTagsOnlyTheTextsItHasAndGivesTheFrameBackItsHeight)
{
    MessagePanel& panel = The<MessagePanel>("Message");
    const auto shown = [&](const char* name) { return panel.Owner().Find(name)->Get<Engine::Label>()->Text; };
    const auto height = [&] { return panel.Owner().Find("Frame")->Get<Engine::Box>()->Size().y; };
    const float usual = height();

    Options tall = Options::Simple("", "", "Fine");
    tall.Remark = "Mind the gap";
    tall.Height = 900;
    const auto first = Ask(tall);
    EXPECT_EQ(height(), 900);
    EXPECT_EQ(shown("Title"), "<color=#F2F7FFFF></color>");
    EXPECT_EQ(shown("Description"), "");
    EXPECT_EQ(shown("Remark"), "<color=#9DB2DEFF>Mind the gap</color>");
    Choose("text:Fine");
    ASSERT_TRUE(first.IsDone());

    // A message brings its own colours, or takes the panel's, and only its own buttons.
    Engine::AssetRef<VisualPanelData> colours = &Engine::Assets::LoadText<VisualPanelData>(
        "tests/colours", "type: VisualPanelData\nTitleColor: [1, 0, 0, 1]\nDescriptionColor: [0, 1, 0, 1]");
    Options coloured = Options::Simple("Red", "Green", "Fine");
    coloured.VisualData = colours;
    const auto own = Ask(coloured);
    EXPECT_EQ(shown("Title"), "<color=#FF0000FF>Red</color>");
    EXPECT_EQ(shown("Description"), "<color=#00FF00FF>Green</color>");
    Choose("text:Fine");
    ASSERT_TRUE(own.IsDone());

    const auto second = Ask(Options::Simple("Done", "All good", "Fine"));
    driver.Step();
    EXPECT_EQ(panel.Owner().Find("Choices")->ChildCount(), 1);
    EXPECT_EQ(height(), usual);
    EXPECT_EQ(shown("Description"), "<color=#F2F7FFFF>All good</color>");
    EXPECT_EQ(shown("Remark"), "");
}

TEST_F(Dialogs, CopyingAMessageLeavesItOpen)
{
    const auto answer = Ask(Options::Simple("Trouble", "The reactor is cold", "Fine", true));
    Choose("Message/Copy");
    EXPECT_EQ(Engine::Clipboard::Text(), "Trouble\nThe reactor is cold");
    EXPECT_FALSE(answer.IsDone());
    EXPECT_FALSE(Drive::FindVisible("text:Copied").empty());
}

// A server far away may explain itself at any length: the frame shows what fits, and the copy is whole.
TEST_F(Dialogs, ADescriptionTooLongForTheFrameEndsInAnEllipsisAndIsCopiedWhole)
{
    std::string reason;
    for (int sentence = 0; sentence < 40; ++sentence)
        reason += "The gateway refused the request. ";
    const auto answer = Ask(Options::Simple("Trouble", reason, "Fine", true));
    driver.Sleep(0.5f);
    EXPECT_THAT(Drive::FindOverflowingTexts(), testing::IsEmpty());
    Choose("Message/Copy");
    EXPECT_EQ(Engine::Clipboard::Text(), "Trouble\n" + reason);
}

// Asked to copy without saying what, a message copies what it shows.
TEST_F(Dialogs, ACopyWithoutItsOwnTextTakesTheTitleAndTheDescription)
{
    Options options;
    options.Title = "Trouble";
    options.Description = "The reactor is cold";
    options.EnableCopy = true;
    options.Choices = {std::make_shared<MessagePanel::Choice>("Fine")};
    EXPECT_EQ(options.Choices[0]->Width, 200);
    const auto answer = Ask(options);
    Choose("Message/Copy");
    EXPECT_EQ(Engine::Clipboard::Text(), "Trouble\nThe reactor is cold");
    Choose("text:Fine");
    EXPECT_TRUE(answer.IsDone());
}

// What a ready-made message copies: its own two lines, nothing unless asked, or the report of what went wrong.
TEST_F(Dialogs, EachReadyMadeMessageCopiesWhatItShows)
{
    EXPECT_EQ(Options::Simple("Trouble", "It broke", "Fine", true).DataToCopy, "Trouble\nIt broke");
    const Options quiet = Options::Simple("Trouble", "It broke", "Fine");
    EXPECT_EQ(quiet.DataToCopy, "");
    EXPECT_FALSE(quiet.EnableCopy);
    ASSERT_EQ(quiet.Choices.size(), 1);
    EXPECT_EQ(quiet.Choices[0]->Text, "Fine");
    EXPECT_EQ(quiet.Choices[0]->Width, 200);

    MessagePanel::GenerateReport = [](const std::exception& e) { return std::string("report of ") + e.what(); };
    const Options failure = Options::Exception("Fatal", std::runtime_error("no air"), "Quit");
    MessagePanel::GenerateReport = nullptr;
    EXPECT_EQ(failure.Description, "no air");
    EXPECT_TRUE(failure.EnableCopy);
    EXPECT_EQ(failure.DataToCopy, "report of no air");
}

TEST_F(Dialogs, AMessageThatCouldNotBeSetUpDoesNotLockOutTheNext)
{
    Options broken = Options::Simple("Trouble", "", "Fine");
    broken.Choices.push_back(nullptr);
    EXPECT_THROW(Ask(broken).Result(), Utility::NullReferenceException);
    EXPECT_TRUE(Drive::FindVisible("Message").empty());
    EXPECT_FALSE(The<MessagePanel>("Message").IsRunningMessage());

    const auto answer = Ask(Options::Simple("Again", "", "Fine"));
    Choose("text:Fine");
    ASSERT_TRUE(answer.IsDone());
    EXPECT_EQ(answer.Result()->Text, "Fine");
}

// A caller that gives up leaves the box as it stands: it stays up and busy until one of its choices is tapped, and
// that tap only frees it.
TEST_F(Dialogs, AMessageWhoseCallerGaveUpStaysUntilItsChoiceIsTapped)
{
    MessagePanel& panel = The<MessagePanel>("Message");
    Engine::CancellationSource caller;
    const auto abandoned = panel.RunMessage(Options::Simple("Trouble", "", "Fine"), caller.Token());
    caller.Cancel();
    driver.Sleep(0.1f);
    ASSERT_TRUE(abandoned.IsDone());
    EXPECT_THROW(abandoned.Result(), Engine::OperationCanceledException);
    EXPECT_THROW(Ask(Options::Simple("Again", "", "Fine")).Result(), Utility::Exception);

    Choose("text:Fine");
    EXPECT_FALSE(Drive::FindVisible("Message").empty());
    const auto next = Ask(Options::Simple("Again", "", "Onward"));
    Choose("text:Onward");
    EXPECT_TRUE(next.IsDone());
    EXPECT_TRUE(Drive::FindVisible("Message").empty());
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

// The cover goes up with a request, and its answer is already posted when the frame of the tap takes it up, as a
// server on the same machine can manage: two plain taps make two requests, and the driver's double tap proves the
// cover by landing its second tap before that answer is taken up.
TEST_F(Dialogs, ADoubleTapTapsAgainBeforeEvenAnAnswerAtOnceIsTakenUp)
{
    Go("Map");
    std::optional<BusyScope> busy;
    int requests = 0;
    Engine::SceneObject& button = *The<PlainPanel>("Map").Owner().Find("Action");
    button.Get<Engine::Button>()->Clicked.Subscribe([&] {
        ++requests;
        busy.emplace();
        std::jthread([&] { Engine::Scheduler::Post([&] { busy.reset(); }); }).join();
    });
    const Engine::Vector2 action = Drive::ScreenPointOf(button);

    driver.TapAt(action);
    driver.TapAt(action);
    EXPECT_EQ(requests, 2);

    driver.Step();
    driver.DoubleTapAt(action);
    EXPECT_EQ(requests, 3);
    driver.Step();
    EXPECT_FALSE(busy);
    driver.DoubleTapAt(action);
    EXPECT_EQ(requests, 4);
    // The last answer refers to this test's own cover, so it is taken up before the test ends.
    driver.Step();
    EXPECT_FALSE(busy);
}
}
}
