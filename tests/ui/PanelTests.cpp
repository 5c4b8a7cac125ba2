#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/text/WorldText.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "tests/engine/widgets/WidgetFixture.h"
#include "ui/animation/RendererGroup.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/QuestionPanel.h"
#include "ui/navigation/NavigationData.h"
#include "ui/panels/FadePanel.h"
#include "ui/panels/LabelPanel.h"
#include "ui/UiTypes.h"

namespace Game
{
// A panel that lends its standard animations to the test.
class StandardMoves : public BasePanel
{
public:
    DESCRIBED(StandardMoves);
    using BasePanel::CanvasGroupeFade;
    using BasePanel::RendererGroupeFade;
    using BasePanel::TransformSlide;
};

DESCRIBE(StandardMoves)
{
    BASE(BasePanel);
}

namespace
{
constexpr float Frame = 1.f / 60;

// Frames of 1/60 s in a span, and one more for the step that ends it.
int FramesOf(float seconds)
{
    return static_cast<int>(std::lround(seconds / Frame)) + 1;
}

class Panels : public Engine::WidgetFixture
{
protected:
    Panels()
    {
        RegisterUiTypes();
        Engine::Types().Add<StandardMoves>();
    }

    ~Panels() override
    {
        Engine::Time::SetScale(1);
        FadePanel::SetVolume = nullptr;
    }

    static float AlphaOf(const std::string& name) { return Named(name).Get<Engine::AlphaGroup>()->Alpha; }
};

// Each standard animation keeps to its own length and end, a fade on the clock it is given; the end of a fade sets the
// flags, then calls back, then puts the panel away.
TEST_F(Panels, TheStandardAnimationsEndWhereTheDataSaysAndCallBackOnce)
{
    Show("  Probe:\n"
         "    Box: [300, 300]\n"
         "    AlphaGroup: \n"
         "    StandardMoves: {_panelData: {showAlpha: 0.8, hideAlpha: 0.1, visibleInTime: 0.2, visibleOutTime: 0.6, "
         "showPos: 50, hidePos: -300}}\n"
         "    children:\n"
         "      Sheet: {Box: {Size: [10, 10], At: [7, 0]}}\n"
         "      Group: {RendererGroup: {_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}, "
         "_textList: [Line]}}\n"
         "      Line: {WorldText: {Color: '#FFFFFF00'}}");
    auto& probe = The<StandardMoves>("Probe");
    const Engine::Ref<Engine::AlphaGroup> group = Named("Probe").Get<Engine::AlphaGroup>();
    std::vector<std::string> calls;
    const auto note = [&](const char* what) {
        return [&calls, what, group] {
            calls.push_back(std::string(what) + (group->Interactable ? " open" : " shut") +
                            (Named("Probe").IsActiveSelf() ? " active" : " away"));
        };
    };

    EXPECT_TRUE(probe.CanvasGroupeFade(group, false, note("hidden"), true).IsDone());
    EXPECT_FLOAT_EQ(group->Alpha, 0.1f);
    EXPECT_FALSE(group->BlocksRaycasts);
    EXPECT_FALSE(Named("Probe").IsActiveSelf());

    // An instant show still waits its moment; a paused game does not hold a fade that runs on real time.
    probe.CanvasGroupeFade(group, true, note("shown"), true);
    RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);
    group->Alpha = 0.1f;
    Engine::Time::SetScale(0);
    const Engine::Task<> shown = probe.CanvasGroupeFade(group, true, note("faded in"), false, true);
    group->BlocksRaycasts = true;
    RunFrames(FramesOf(0.2f) - 2, Frame);
    EXPECT_FALSE(shown.IsDone());
    RunFrames(2, Frame);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);
    // On game time, even an instant show waits for the game to run again.
    group->Alpha = 0.1f;
    const Engine::Task<> held = probe.CanvasGroupeFade(group, true, {}, true);
    RunFrames(5, Frame);
    EXPECT_FALSE(held.IsDone());
    EXPECT_FLOAT_EQ(group->Alpha, 0.1f);
    Engine::Time::SetScale(1);
    RunFrames(2, Frame);
    EXPECT_TRUE(held.IsDone());
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);

    const Engine::Task<> hidden = probe.CanvasGroupeFade(group, false, note("faded out"), false);
    EXPECT_FALSE(group->Interactable || group->BlocksRaycasts);
    RunFrames(FramesOf(0.6f) - 3, Frame);
    EXPECT_FALSE(hidden.IsDone());
    RunFrames(3, Frame);
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_THAT(calls, testing::ElementsAre("hidden shut active", "shown open active", "faded in open active",
                                            "faded out shut active"));
    EXPECT_FALSE(Named("Probe").IsActiveSelf());

    // A slide moves only the height; a newer slide stops an older one, which then never calls back.
    Named("Probe").SetActive(true);
    calls.clear();
    Engine::SceneObject& sheet = Named("Sheet");
    const float x = sheet.LocalPosition().x;
    EXPECT_TRUE(probe.TransformSlide(&sheet, false, note("slid out"), true).IsDone());
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(sheet.LocalPosition().y, -300);
    probe.TransformSlide(&sheet, true, note("stopped"), false);
    RunFrames(FramesOf(0.1f), Frame);
    EXPECT_GT(sheet.LocalPosition().y, -300);
    EXPECT_LT(sheet.LocalPosition().y, 50);
    const Engine::Task<> down = probe.TransformSlide(&sheet, false, note("slid down"), false);
    RunFrames(FramesOf(0.6f) - 3, Frame);
    EXPECT_FALSE(down.IsDone());
    RunFrames(3, Frame);
    EXPECT_EQ(sheet.LocalPosition().y, -300);
    EXPECT_EQ(sheet.LocalPosition().x, x);
    probe.TransformSlide(&sheet, true, {}, false);
    RunFrames(FramesOf(0.2f), Frame);
    EXPECT_EQ(sheet.LocalPosition().y, 50);
    EXPECT_THAT(calls, testing::ElementsAre("slid out shut active", "slid down shut active"));

    probe.RendererGroupeFade(&The<RendererGroup>("Group"), true, true);
    EXPECT_EQ(The<Engine::WorldText>("Line").Color.A, 1);

    // Neither a reference that holds nothing nor one whose panel is gone is followed.
    GenericPanelRef nothing;
    probe.PreviousPanelRef = &nothing;
    probe.RebuildPanel();
}

// A group shows over the time that a panel takes to hide, and hides over the time that it takes to show.
TEST_F(Panels, ARendererGroupMovesAllItsSpritesAsOneAndThenItsTextsInTurn)
{
    Add("  Group:\n"
        "    RendererGroup: {_panelData: {showAlpha: 1, hideAlpha: 0, visibleInTime: 0.2, visibleOutTime: 0.5}, "
        "_rendererList: [Faint, Full], _textList: [One, Two, Three]}\n"
        "    children:\n"
        "      Faint: {SpriteRenderer: {Color: '#FFFFFF33'}}\n"
        "      Full: {SpriteRenderer: {Color: '#FFFFFFFF'}}\n"
        "      One: {WorldText: {Color: '#FFFFFF00'}}\n"
        "      Two: {WorldText: {Color: '#FFFFFF00'}}\n"
        "      Three: {WorldText: {Color: '#FFFFFF00'}}");
    auto& group = The<RendererGroup>("Group");
    const auto sprite = [](const char* name) { return The<Engine::SpriteRenderer>(name).Color.A; };
    const auto text = [](const char* name) { return The<Engine::WorldText>(name).Color.A; };

    const Engine::Task<> shown = group.Fade(true);
    RunFrames(1, Frame);
    // Both start from the first one's alpha, so the opaque one drops to it.
    EXPECT_EQ(sprite("Faint"), sprite("Full"));
    EXPECT_LT(sprite("Full"), 0.3f);

    RunFrames(FramesOf(0.5f) - 1, Frame);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(sprite("Faint"), 1);
    EXPECT_EQ(text("Three"), 0);

    // Each text waits for the one before it.
    RunFrames(FramesOf(1.0f), Frame);
    EXPECT_EQ(text("Two"), 1);
    EXPECT_LT(text("Three"), 0.2f);
    RunFrames(FramesOf(0.5f) - 6, Frame);
    EXPECT_LT(text("Three"), 1);
    RunFrames(6, Frame);
    EXPECT_EQ(text("Three"), 1);

    const Engine::Task<> hidden = group.Fade(false);
    RunFrames(FramesOf(0.2f) - 2, Frame);
    EXPECT_FALSE(hidden.IsDone());
    RunFrames(2, Frame);
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_EQ(sprite("Full"), 0);

    group.Fade(true, true);
    for (const char* name : {"One", "Two", "Three"})
        EXPECT_EQ(text(name), 1) << name;
    group.Fade(false, true);
    EXPECT_EQ(sprite("Faint"), 0);
    EXPECT_EQ(text("Three"), 0);

    // One renderer or a list of them, with the same pairing of alphas and times.
    auto* const faint = &The<Engine::SpriteRenderer>("Faint");
    auto* const full = &The<Engine::SpriteRenderer>("Full");
    const Engine::Task<> one = group.FadeRendedrer(true, faint);
    const Engine::Task<> list = group.FadeRendedrer(true, std::vector<RendererGroup::RendererRef>{full});
    RunFrames(FramesOf(0.5f), Frame);
    EXPECT_TRUE(one.IsDone() && list.IsDone());
    EXPECT_EQ(sprite("Faint"), 1);
    EXPECT_EQ(sprite("Full"), 1);

    // Icons added later do not count among those that it woke with; a removal takes the first of its kind.
    group.AddSpriteRenderer(faint);
    EXPECT_EQ(group.RendererElementCount(), 3);
    EXPECT_EQ(group.staticElementCount, 2);
    group.RemoveSpriteRenderer(faint);
    EXPECT_EQ(group.GetSpriteRenderer(0).Get(), full);
    EXPECT_EQ(group.GetSpriteRenderer(1).Get(), faint);

    group.RemoveSpriteRenderer(0);
    EXPECT_EQ(group.GetSpriteRenderer(0).Get(), faint);
    EXPECT_EQ(group.RendererElementCount(), 1);

    // A group that wakes without renderers keeps the count that it was given.
    Add("  Texts: {RendererGroup: {staticElementCount: 4}}");
    EXPECT_EQ(The<RendererGroup>("Texts").staticElementCount, 4);
}

// With no renderers a fade is over at once, texts or none; a group that goes away stops what it started.
TEST_F(Panels, ARendererGroupWithoutRenderersIsDoneAtOnceAndOneThatGoesStopsItsFades)
{
    Add("  Empty: {RendererGroup: {_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}}}\n"
        "  Words:\n"
        "    RendererGroup: {_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}, _textList: [Word]}\n"
        "    children:\n"
        "      Word: {WorldText: {Color: '#FFFFFF00'}}\n"
        "  Group:\n"
        "    RendererGroup: {_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}, "
        "_rendererList: [Sprite], _textList: [Line]}\n"
        "    children:\n"
        "      Sprite: {SpriteRenderer: {Color: '#FFFFFF00'}}\n"
        "      Line: {WorldText: {Color: '#FFFFFF00'}}");
    EXPECT_TRUE(The<RendererGroup>("Empty").Fade(true).IsDone());
    EXPECT_TRUE(The<RendererGroup>("Words").Fade(true).IsDone());
    RunFrames(FramesOf(0.25f), Frame);
    EXPECT_GT(The<Engine::WorldText>("Word").Color.A, 0);

    const Engine::Task<> shown = The<RendererGroup>("Group").Fade(true);
    RunFrames(FramesOf(0.5f) + FramesOf(0.25f), Frame);
    ASSERT_TRUE(shown.IsDone());
    The<RendererGroup>("Group").Remove();
    RunFrames(1, Frame);
    const float alpha = The<Engine::WorldText>("Line").Color.A;
    EXPECT_GT(alpha, 0);
    RunFrames(FramesOf(0.5f), Frame);
    EXPECT_EQ(The<Engine::WorldText>("Line").Color.A, alpha);
}

// A new fade runs beside the one under way, which goes on setting the alphas until its own end: a quick show during a
// slow hide, or a show at once, is undone by the hide. Those that need the newer one to win stop the older first.
TEST_F(Panels, ARendererGroupLetsItsFadesOverlap)
{
    Add("  Group:\n"
        "    RendererGroup: {_panelData: {showAlpha: 1, hideAlpha: 0, visibleInTime: 0.5, visibleOutTime: 0.2}, "
        "_rendererList: [Sprite]}\n"
        "    children:\n"
        "      Sprite: {SpriteRenderer: }");
    auto& group = The<RendererGroup>("Group");
    const auto alpha = [] { return The<Engine::SpriteRenderer>("Sprite").Color.A; };

    const Engine::Task<> hidden = group.Fade(false);
    RunFrames(FramesOf(0.1f), Frame);
    const Engine::Task<> shown = group.Fade(true);
    RunFrames(FramesOf(0.2f) + 1, Frame);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(hidden.IsDone());
    EXPECT_LT(alpha(), 1);
    RunFrames(FramesOf(0.2f), Frame);
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_EQ(alpha(), 0);

    group.Fade(true, true);
    group.Fade(false);
    group.Fade(true, true);
    EXPECT_EQ(alpha(), 1);
    RunFrames(1, Frame);
    EXPECT_LT(alpha(), 1);
}

// A support place adds its icons to the group while the map fades in; they come in with the rest, and one taken out
// is left where it was.
TEST_F(Panels, ARendererGroupFadesWhatItHoldsAtEachStep)
{
    Add("  Group:\n"
        "    RendererGroup: {_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}, "
        "_rendererList: [Place, Gone]}\n"
        "    children:\n"
        "      Place: {SpriteRenderer: {Color: '#FFFFFF00'}}\n"
        "      Gone: {SpriteRenderer: {Color: '#FFFFFF00'}}\n"
        "      Icon: {SpriteRenderer: {Color: '#FFFFFF00'}}");
    auto& group = The<RendererGroup>("Group");
    const auto alpha = [](const char* name) { return The<Engine::SpriteRenderer>(name).Color.A; };
    group.Fade(true);
    RunFrames(FramesOf(0.25f), Frame);
    group.AddSpriteRenderer(&The<Engine::SpriteRenderer>("Icon"));
    group.RemoveSpriteRenderer(1);
    const float left = alpha("Gone");
    RunFrames(1, Frame);
    EXPECT_EQ(alpha("Icon"), alpha("Place"));
    EXPECT_GT(alpha("Icon"), left);
    RunFrames(FramesOf(0.25f), Frame);
    EXPECT_EQ(alpha("Icon"), 1);
    EXPECT_EQ(alpha("Gone"), left);
}

// The rule store outlives scenes: a navigator that wakes forgets the rules that the panels of an earlier scene left,
// so that the panels of its own scene, waking after it, add theirs only once.
TEST_F(Panels, ANavigatorThatWakesForgetsTheRulesOfAnEarlierScene)
{
    auto& rules = Engine::Assets::LoadText<NavigationData>("tests/rules", "type: NavigationData");
    auto& screen = Engine::Assets::LoadText<GenericPanelRef>("tests/screen", "type: GenericPanelRef");
    int earlier = 0, later = 0;
    rules.AddRule(&screen, [&](RuleContext&) { ++earlier; });
    Add("  Navigator: {NavigationManager: {_ref: {}, _hudRef: {}, _navigationData: tests/rules}}");
    rules.AddRule(&screen, [&](RuleContext&) { ++later; });
    RuleContext request;
    request.EventArgs.NewPanelRef = &screen;
    rules.Execute(request);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 1);
}

// A fade changes only the alpha of what it fades.
TEST_F(Panels, ARendererGroupKeepsTheColoursOfItsSpritesAndTexts)
{
    Add("  Tinted:\n"
        "    RendererGroup: {_panelData: {showAlpha: 0.5, hideAlpha: 0.1, visibleInTime: 0.2, visibleOutTime: 0.4}, "
        "_rendererList: [Red, Green], _textList: [Word]}\n"
        "    children:\n"
        "      Red: {SpriteRenderer: {Color: '#FF000033'}}\n"
        "      Green: {SpriteRenderer: {Color: '#00FF00FF'}}\n"
        "      Word: {WorldText: {Color: '#0000FFFF'}}");
    const Engine::Task<> shown = The<RendererGroup>("Tinted").Fade(true);
    RunFrames(FramesOf(0.4f), Frame);
    ASSERT_TRUE(shown.IsDone());
    EXPECT_EQ(The<Engine::SpriteRenderer>("Red").Color, Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(The<Engine::SpriteRenderer>("Green").Color, Engine::Color(0, 1, 0, 0.5f));
    The<RendererGroup>("Tinted").Fade(false, true);
    EXPECT_EQ(The<Engine::WorldText>("Word").Color, Engine::Color(0, 0, 1, 0.1f));
}

// The cover comes over its show time and goes over its hide time, of either only the share of the distance left, and
// the music follows it down and up.
TEST_F(Panels, ACoverFadesInProportionToWhatIsLeftAndPullsItsGroupDown)
{
    std::vector<std::pair<Engine::MixerGroup, float>> volumes;
    FadePanel::SetVolume = [&](Engine::MixerGroup group, float volume) { volumes.emplace_back(group, volume); };
    Show("  Cover:\n"
         "    Box: [100, 100]\n"
         "    AlphaGroup: \n"
         "    FadePanel: {_ref: {}, _canvasGroup: ., _panelData: {visibleInTime: 1, visibleOutTime: 2}, "
         "MuteAudio: true, AudioGroup: Music}");
    auto& cover = The<FadePanel>("Cover");
    EXPECT_FALSE(Named("Cover").IsActiveSelf());
    EXPECT_TRUE(cover.SetVisible(false).IsDone());

    volumes.clear();
    const Engine::Task<> shown = cover.SetVisible(true);
    RunFrames(FramesOf(0.5f), Frame);
    EXPECT_TRUE(Named("Cover").IsActiveSelf());
    EXPECT_TRUE(Named("Cover").Get<Engine::AlphaGroup>()->BlocksRaycasts);
    EXPECT_NEAR(AlphaOf("Cover"), 0.5f, 0.05f);
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().first, Engine::MixerGroup::Music);
    EXPECT_NEAR(volumes.back().second, 0.5f, 0.05f);

    // Turned back half way, it is gone after half its hide time: twice the time that it came for.
    const Engine::Task<> hidden = cover.SetVisible(false);
    RunFrames(2 * FramesOf(0.5f) - 3, Frame);
    EXPECT_FALSE(hidden.IsDone());
    RunFrames(3, Frame);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_FALSE(Named("Cover").IsActiveSelf());
    EXPECT_EQ(volumes.back().second, 1);

    // At once it leaves the volume alone, and a hide from there takes the whole time.
    const std::size_t heard = volumes.size();
    cover.SetVisible(true, {}, true);
    EXPECT_EQ(AlphaOf("Cover"), 1);
    EXPECT_EQ(volumes.size(), heard);
    const Engine::Task<> fromFull = cover.SetVisible(false);
    RunFrames(FramesOf(2) - 4, Frame);
    EXPECT_FALSE(fromFull.IsDone());
    RunFrames(4, Frame);
    EXPECT_TRUE(fromFull.IsDone());
    EXPECT_EQ(volumes.back().second, 1);
    EXPECT_FALSE(Named("Cover").Get<Engine::AlphaGroup>()->BlocksRaycasts);

    // An instant show stops a hide under way; without its flag the cover leaves the volume alone.
    cover.MuteAudio = false;
    volumes.clear();
    cover.SetVisible(true, {}, true);
    cover.SetVisible(false);
    RunFrames(FramesOf(0.25f), Frame);
    cover.SetVisible(true, {}, true);
    RunFrames(FramesOf(1), Frame);
    EXPECT_EQ(AlphaOf("Cover"), 1);
    EXPECT_TRUE(Named("Cover").IsActiveSelf());
    EXPECT_TRUE(volumes.empty());
}

// A label shows over the time that a panel takes to hide, also while the game is paused, and empties at once.
TEST_F(Panels, ALabelFadesInDuringAPauseAndVanishesAtOnce)
{
    Show("  Caption:\n"
         "    Box: [300, 60]\n"
         "    AlphaGroup: \n"
         "    LabelPanel: {_labelText: Text, _ref: {}, _canvasGroup: ., "
         "_panelData: {showAlpha: 1, visibleInTime: 0.2, visibleOutTime: 0.6}}\n"
         "    children:\n"
         "      Text: {Label: }");
    auto& label = The<LabelPanel>("Caption");
    EXPECT_EQ(AlphaOf("Caption"), 0);
    EXPECT_FALSE(Named("Caption").Get<Engine::AlphaGroup>()->BlocksRaycasts);

    Engine::Time::SetScale(0);
    label.SetLabel("Warp");
    RunFrames(FramesOf(0.3f), Frame);
    EXPECT_GT(AlphaOf("Caption"), 0.1f);
    EXPECT_LT(AlphaOf("Caption"), 0.95f);
    RunFrames(FramesOf(0.3f), Frame);
    EXPECT_EQ(AlphaOf("Caption"), 1);
    EXPECT_EQ(The<Engine::Label>("Text").Text, "Warp");

    int called = 0;
    const Engine::Task<> hidden = label.SetVisible(false, [&] { called += 1; });
    EXPECT_EQ(The<Engine::Label>("Text").Text, "");
    RunFrames(FramesOf(0.2f), Frame);
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_EQ(AlphaOf("Caption"), 0);
    EXPECT_TRUE(Named("Caption").IsActiveSelf());

    // A fade that a newer one stops never calls back; an instant one calls back at once.
    label.SetVisible(true, [&] { called += 10; });
    RunFrames(3, Frame);
    label.SetVisible(false, [&] { called += 100; }, true);
    EXPECT_EQ(AlphaOf("Caption"), 0);
    RunFrames(FramesOf(0.6f), Frame);
    EXPECT_EQ(AlphaOf("Caption"), 0);
    EXPECT_EQ(called, 101);

    // A plain panel reference hands the panel out only as what it is.
    GenericPanelRef reference;
    reference.Init(&label);
    LabelPanel* asLabel = nullptr;
    EXPECT_TRUE(reference.TryGetPanel(asLabel));
    EXPECT_EQ(asLabel, &label);
    QuestionPanel* asQuestion = nullptr;
    EXPECT_FALSE(reference.TryGetPanel(asQuestion));
}

// A question takes taps only once it has faded in; a tap runs its action first, then closes it and clears its price.
TEST_F(Panels, AQuestionRunsItsActionBeforeItClosesAndClearsItsPrice)
{
    Show("  Question:\n"
         "    Box: [600, 400]\n"
         "    AlphaGroup: \n"
         "    QuestionPanel: {_ref: {}, _canvasGroup: ., _acceptButton: Accept, _declineButton: Decline, "
         "_costGO: Cost, _costImage: Icon, _costText: Amount, _headerText: Title, _descriptionText: Description, "
         "_panelData: {showAlpha: 1, visibleInTime: 0.5, visibleOutTime: 0.5}}\n"
         "    children:\n"
         "      Title: {Label: }\n"
         "      Description: {Label: }\n"
         "      Accept: {Box: [200, 100], Image: , Button: }\n"
         "      Decline: {Box: {Size: [200, 100], At: [0, -150]}, Image: , Button: }\n"
         "      Cost: {children: {Icon: {Image: }, Amount: {Label: }}}");
    auto& question = The<QuestionPanel>("Question");
    EXPECT_FALSE(Named("Question").IsActiveSelf());
    EXPECT_FALSE(Named("Cost").IsActiveSelf());

    std::vector<std::string> heard;
    question.SetText("Open it?", "It costs crystals.");
    question.SetPanel([&] { heard.push_back("declined"); },
                      [&] { heard.push_back(Named("Question").IsActiveSelf() ? "accepted while open" : "late"); });
    question.SetCost(5, Engine::Lazy<Engine::Sprite>("art/kit/icon-coin"));
    EXPECT_TRUE(Named("Cost").IsActiveSelf());
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 5");

    question.SetVisible(true);
    RunFrames(5, Frame);
    Tap(Middle);
    EXPECT_TRUE(heard.empty());
    RunFrames(FramesOf(0.5f), Frame);
    Tap(Middle);
    EXPECT_EQ(heard, std::vector<std::string>{"accepted while open"});
    EXPECT_FALSE(Named("Question").IsActiveSelf());
    EXPECT_FALSE(Named("Cost").IsActiveSelf());
    EXPECT_FALSE(The<Engine::Image>("Icon").Sprite);

    // A live price follows its slot every frame, also past a fixed price given after it.
    Named("Question").SetActive(true);
    question.SetCost(GameEngine::LBSlotStateInfo::Empty(), 9, {});
    RunFrames(1, Frame);
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 0");
    question.SetCost(5, {});
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 5");
    RunFrames(1, Frame);
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 0");

    // Hidden, the live price stops; shown again it stays fixed unless asked to follow its slot.
    question.SwitchActiveCostGO(false, true);
    EXPECT_FALSE(Named("Cost").IsActiveSelf());
    question.SetCost(7, {});
    question.SwitchActiveCostGO(true, false);
    RunFrames(1, Frame);
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 7");
    question.SwitchActiveCostGO(true, true);
    RunFrames(1, Frame);
    EXPECT_EQ(The<Engine::Label>("Amount").Text, " 0");

    // A second set-up replaces the first one's actions.
    question.SetPanel([&] { heard.push_back("declined again"); }, {});
    question.SetVisible(true, {}, true);
    RunFrames(2, Frame);
    Tap(Middle - Engine::Vector2(0, 150));
    EXPECT_EQ(heard, (std::vector<std::string>{"accepted while open", "declined again"}));
    EXPECT_FALSE(Named("Question").IsActiveSelf());
    // It gave no accept action, so the first one's is gone too: accepting only closes.
    question.SetVisible(true, {}, true);
    RunFrames(2, Frame);
    Tap(Middle);
    EXPECT_EQ(heard, (std::vector<std::string>{"accepted while open", "declined again"}));
    EXPECT_FALSE(Named("Question").IsActiveSelf());
}

// The cover and its spinner go on separately, but off together.
TEST_F(Panels, TheBusyCoverLeavesASpinnerThatRunsAloneAndStopsItWhenItGoes)
{
    Show("  Cover:\n"
         "    Box: [720, 1280]\n"
         "    Image: \n"
         "    DarkCanvasBusy: {_ref: {}, _busyBar: Spinner, _text: Note}\n"
         "    children:\n"
         "      Note: {Label: }\n"
         "  Spinner:\n"
         "    Box: [88, 88]\n"
         "    BusyBar: {stepAngle: 90, rotateTime: 0.25, delayTime: 0.25, imageTr: Wheel}\n"
         "    children:\n"
         "      Wheel: {Box: stretch, Image: }");
    auto& cover = The<DarkCanvasBusy>("Cover");
    const auto turn = [] { return Named("Wheel").LocalRotation(); };
    const Engine::Quaternion still = turn();
    EXPECT_FALSE(Named("Cover").IsActiveSelf());
    EXPECT_FALSE(Named("Spinner").IsActiveSelf());

    cover.RunBusyBar(EswitchMode::On);
    EXPECT_FALSE(Named("Cover").IsActiveSelf());
    // After its delay, a quarter turn clockwise in each step, each going on from the last.
    const auto near = [&](float degrees) { return std::abs(glm::dot(turn(), Engine::FromEuler({0, 0, degrees}))); };
    RunFrames(14, Frame);
    EXPECT_EQ(turn(), still);
    RunFrames(16, Frame);
    EXPECT_GT(near(-90), 0.995f);
    RunFrames(15, Frame);
    EXPECT_GT(near(-180), 0.995f);

    cover.SwitchActive(EswitchMode::On, false, "Saving");
    EXPECT_TRUE(Named("Cover").IsActiveSelf());
    EXPECT_EQ(The<Engine::Label>("Note").Text, "Saving");
    const Engine::Quaternion before = turn();
    RunFrames(5, Frame);
    EXPECT_NE(turn(), before);

    cover.SwitchActive(EswitchMode::Off, false, "Saved");
    EXPECT_FALSE(Named("Cover").IsActiveSelf());
    EXPECT_FALSE(Named("Spinner").IsActiveSelf());
    EXPECT_EQ(The<Engine::Label>("Note").Text, "");
    EXPECT_EQ(turn(), still);

    // With its spinner, the cover starts it afresh.
    cover.SwitchActive(EswitchMode::On, true);
    EXPECT_TRUE(Named("Spinner").IsActiveSelf());
    RunFrames(14, Frame);
    EXPECT_EQ(turn(), still);
    RunFrames(16, Frame);
    EXPECT_GT(near(-90), 0.995f);
}
}

// A show that comes while the panel is still fading out takes over: the fade-out's caller goes on, and the panel is
// not put away under the new show.
TEST_F(Panels, AShowDuringAFadeOutKeepsThePanelUp)
{
    Show("  Probe:\n"
         "    Box: [300, 300]\n"
         "    AlphaGroup: \n"
         "    StandardMoves: {_panelData: {showAlpha: 1, hideAlpha: 0, visibleInTime: 0.2, visibleOutTime: 0.6}}");
    auto& probe = The<StandardMoves>("Probe");
    const Engine::Ref<Engine::AlphaGroup> group = Named("Probe").Get<Engine::AlphaGroup>();
    probe.CanvasGroupeFade(group, true, {}, true);
    RunFrames(2, Frame);

    int hiddenCalls = 0;
    const Engine::Task<> hiding = probe.CanvasGroupeFade(group, false, [&] { ++hiddenCalls; }, false);
    RunFrames(FramesOf(0.2f), Frame);
    const Engine::Task<> showing = probe.CanvasGroupeFade(group, true, {}, false);
    RunFrames(1, Frame);
    EXPECT_TRUE(hiding.IsDone());
    RunFrames(FramesOf(0.6f), Frame);
    EXPECT_TRUE(showing.IsDone());
    EXPECT_EQ(hiddenCalls, 0);
    EXPECT_TRUE(Named("Probe").IsActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha, 1);
    EXPECT_TRUE(group->Interactable && group->BlocksRaycasts);
}
}
