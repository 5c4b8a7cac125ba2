#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tests/engine/widgets/WidgetFixture.h"
#include "tests/utility/LineCollector.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tools/drive/TextFaults.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/localization/LocalizationStoredSettings.h"
#include "ui/localization/LocalizedUiText.h"
#include "ui/panels/SettingsPanel.h"
#include "ui/text/TimeSpanExtensions.h"
#include "ui/UiTypes.h"

namespace Game
{
namespace
{
class Texts : public Engine::WidgetFixture
{
protected:
    Texts()
    {
        RegisterUiTypes();
        Engine::Assets::SetDocument(
            "texts/en", "type: Language\nCode: en\nTexts: {Hi: 'Hello {0}', Bye: Bye, Blank: '', Only: Only here, "
                        "Pair: 'Hello {0} and {1}', Open: 'Hello {0', Go: Launch now}");
        Engine::Assets::SetDocument(
            "texts/de",
            "type: Language\nCode: de\nTexts: {Hi: 'Hallo {0}', Bye: Tschüss, Blank: '', Go: Jetzt starten}");
        Engine::Assets::LoadText<LocalizeDBWrapper>(
            "words/all", "type: LocalizeDBWrapper\nLanguages: [texts/en, texts/de]\n"
                         "Objects: [{Key: Hi, Local: Hi}, {Key: Bye, Local: Bye}, {Key: "
                         "Lost}, {Key: Blank, Local: Blank}, {Key: Only, Local: Only}, {Key: Pair, Local: Pair}, "
                         "{Key: Open, Local: Open}]");
        Localization::SetCurrentLanguage(Localization::AvailableLanguages().front());
    }
};

TEST_F(Texts, AKeyIsLookedUpInTheLanguageOfTheMoment)
{
    auto view = CLocalizeDB::Get();
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Bye"), "Bye");
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().back());
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Bye"), "Tschüss");
    // A text that this language lacks is shown in the first one.
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Only"), "Only here");
    EXPECT_EQ(std::ranges::distance(view), 6);

    // An entry without a text counts as missing.
    for (const std::string key : {"Lost", "Nowhere"})
    {
        LocalizedText found{"x"};
        EXPECT_FALSE(CLocalizeDB::TryGetLocalizedTextAsset(key, found));
        EXPECT_FALSE(found);
        EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue(key), "");
        EXPECT_EQ(CLocalizeDB::GetLocalizedTextValueWithNoLocal(key), "<color=#FF00FFFF>NotLocal</color>");
    }

    // A view reads the table that is installed when it is walked, and the table is the one that was handed over.
    const auto one = std::make_shared<CLocalizeDB::Table>();
    one->Add("Bye", LocalizedText{"Bye"});
    CLocalizeDB::Init(one);
    EXPECT_EQ(std::ranges::distance(view), 1);
    one->Add("Hi", LocalizedText{"Hi"});
    EXPECT_EQ(std::ranges::distance(view), 2);
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Hi"), "Hallo {0}");
    EXPECT_EQ(&CLocalizeDB::DatabaseReadOnly(), one.get());

    // A text met in a walk stays whole while the walk adds texts, which moves the table's entries.
    std::vector<std::string> met;
    for (const LocalizedText& text : view)
    {
        for (int i = 0; i < 40 && met.empty(); ++i)
            one->Add("Extra" + std::to_string(i), LocalizedText{"Extra" + std::to_string(i)});
        met.push_back(text.Key);
    }
    EXPECT_EQ(met.front(), "Bye");
    EXPECT_EQ(met.size(), 42);
}

// A key listed twice abandons the new table with an error; the texts go on being found in the one in use.
TEST_F(Texts, AKeyListedTwiceLeavesTheTableInUse)
{
    std::vector<std::string> logged;
    Utility::Log::LOGGERS.push_back(std::make_shared<Utility::LineCollector>(logged));
    Engine::Assets::LoadText<LocalizeDBWrapper>(
        "words/twice",
        "type: LocalizeDBWrapper\nLanguages: [texts/en]\nObjects: [{Key: Bye, Local: Hi}, {Key: Bye, Local: Bye}]");
    Utility::Log::LOGGERS.pop_back();

    EXPECT_THAT(logged, testing::ElementsAre("words/twice.yaml:1: the text key Bye stands twice"));
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Bye"), "Bye");
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Hi"), "Hello {0}");

    // An entry without a text is no entry, so its key may stand again.
    Engine::Assets::LoadText<LocalizeDBWrapper>(
        "words/once", "type: LocalizeDBWrapper\nLanguages: [texts/en]\nObjects: [{Key: Bye, Local: Hi}, {Key: Bye}]");
    EXPECT_EQ(logged.size(), 1);
    EXPECT_EQ(CLocalizeDB::GetLocalizedTextValue("Bye"), "Hello {0}");
}

TEST_F(Texts, AnInterfaceTextFillsItsArgumentsAndFollowsTheLanguage)
{
    Show("  Greeting: {Box: [400, 60], Label: , LocalizedUiText: {Text: Hi, FormatArgs: [Ada]}}\n"
         "  Empty: {Box: [400, 60], Label: , LocalizedUiText: {Text: Blank, FormatArgs: [Ada]}}");
    EXPECT_EQ(The<Engine::Label>("Greeting").Text, "Hello Ada");
    EXPECT_EQ(The<Engine::Label>("Empty").Text, "");

    Localization::SetCurrentLanguage(Localization::AvailableLanguages().back());
    EXPECT_EQ(The<Engine::Label>("Greeting").Text, "Hallo Ada");
    The<LocalizedUiText>("Greeting").SetFormatArgs({});
    EXPECT_EQ(The<Engine::Label>("Greeting").Text, "Hallo {0}");

    // One that is switched off catches up when it is switched on again.
    Named("Greeting").SetActive(false);
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().front());
    EXPECT_EQ(The<Engine::Label>("Greeting").Text, "Hallo {0}");
    Named("Greeting").SetActive(true);
    EXPECT_EQ(The<Engine::Label>("Greeting").Text, "Hello {0}");

    // A translation that asks for more than it is given, or that is not a format at all, is shown as it stands.
    Show("  Pair: {Box: [400, 60], Label: , LocalizedUiText: {Text: Pair, FormatArgs: [Ada]}}\n"
         "  Open: {Box: [400, 60], Label: , LocalizedUiText: {Text: Open, FormatArgs: [Ada]}}");
    EXPECT_EQ(The<Engine::Label>("Pair").Text, "Hello {0} and {1}");
    EXPECT_EQ(The<Engine::Label>("Open").Text, "Hello {0");
    // So is one that the code fills in.
    EXPECT_EQ(LocalizedText{"Hi"}.Formatted("Ada"), "Hello Ada");
    EXPECT_EQ(LocalizedText{"Open"}.Formatted("Ada"), "Hello {0");

    // Without a text to show it leaves its label as it is.
    Show("  Fixed: {Box: [400, 60], Label: {Text: Keep}, LocalizedUiText: {FormatArgs: [Ada]}}");
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().back());
    EXPECT_FALSE(The<LocalizedUiText>("Fixed").Refresh());
    EXPECT_EQ(The<Engine::Label>("Fixed").Text, "Keep");
}

// A box that grows with its words always fits them, so a screenshot looks at where it ends: a longer translation
// must not run out of the button or row that holds it.
TEST_F(Texts, AScreenshotFindsAGrownTextThatRunsOutOfItsParent)
{
    Show("  Button:\n    Box: [300, 80]\n    Row: {Spacing: 8}\n    children:\n"
         "      Caption: {Label: {Text: 'Launch', Size: 30}, FitText: }\n"
         "      Price: {Box: [60, 40]}\n"
         "  Wide:\n    Box: [300, 80]\n    Row: {}\n    children:\n"
         "      Caption: {Label: {Text: 'Launch at once, Captain, launch', Size: 30}, FitText: }");
    EXPECT_THAT(Drive::FindOverflowingTexts(),
                testing::ElementsAre(testing::HasSubstr("Wide/Caption: \"Launch at once, Captain, launch\" runs out of "
                                                        "its parent, which is 300 wide")));
}

// A label is held to its box down as well as across: a line more than the box has room for is found.
TEST_F(Texts, AScreenshotFindsALabelTooTallForItsBox)
{
    Show("  Tall: {Box: [300, 40], Label: {Text: 'Launch at once, Captain, launch', Size: 30}}\n"
         "  Short: {Box: [300, 40], Label: {Text: 'Launch', Size: 30}}");
    EXPECT_THAT(Drive::FindOverflowingTexts(),
                testing::ElementsAre(testing::HasSubstr("Tall: \"Launch at once, Captain, launch\" takes ")));
}

// A text among the sprites that has a box is held to it, as a label is; one without a box stands at its point.
TEST_F(Texts, AScreenshotHoldsATextAmongTheSpritesToItsBox)
{
    Add("  Wide: {WorldText: {Text: '25a', Box: [60, 56], Style: {Size: 44, Wrap: false}}}\n"
        "  Shrunk: {WorldText: {Text: '25a', Box: [60, 56], Style: {Size: 44, MinSize: 20, Wrap: false}}}\n"
        "  Free: {WorldText: {Text: 'Launch at once, Captain, launch', Style: {Size: 44}}}");
    RunFrames(1, FrameTime);
    EXPECT_THAT(Drive::FindOverflowingTexts(), testing::ElementsAre(testing::HasSubstr("Wide: \"25a\" takes ")));
}

// A screenshot also names what a player cannot read: a letter that no typeface has, a key or the mark of a missing
// text in place of the words, and words of the first language where the language of the moment has its own.
TEST_F(Texts, AScreenshotNamesTheTextsThatAPlayerCannotRead)
{
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().back());
    Show("  Boxed: {Box: [400, 60], Label: {Text: 'Go \u0E01 now'}}\n"
         "  Key: {Box: [400, 60], Label: {Text: Pair}}\n"
         "  Mark: {Box: [400, 60], Label: {Text: 'NotLocal'}}\n"
         "  Left: {Box: [400, 60], Label: {Text: 'Launch now'}}\n"
         "  Own: {Box: [400, 60], Label: {Text: 'Jetzt starten, Bye'}}");
    using testing::ElementsAre;
    using testing::HasSubstr;
    EXPECT_THAT(Drive::FindMissingGlyphs(),
                ElementsAre(HasSubstr("Boxed: \"Go \u0E01 now\" shows a box for the character at byte 3")));
    EXPECT_THAT(Drive::FindUntranslatedTexts(),
                testing::UnorderedElementsAre(HasSubstr("Key: \"Pair\" is not translated"),
                                              HasSubstr("Mark: \"NotLocal\" is not translated")));
    EXPECT_THAT(Drive::FindTextsLeftInTheFirstLanguage(), ElementsAre(HasSubstr("Left: \"Launch now\" is in en (Go)")));
}

// A countdown's units are texts of the language of the moment, put in as they stand.
TEST_F(Texts, ACountdownTakesItsUnitsFromTheLanguage)
{
    const auto& units = Engine::Assets::LoadText<CommonTimerShortCutData>(
        "units", "type: CommonTimerShortCutData\ndayShortCutLocal: Bye\nhourShortCutLocal: Blank\n"
                 "minuteShortCutLocal: Hi\nsecondShortCutLocal: Bye");
    const auto timer = [&](double seconds) {
        return TimeSpanExtensions::TimerVisualisation(Utility::TimeSpan::FromSeconds(seconds), 80, units);
    };
    EXPECT_EQ(timer(93'784), "<mspace=80>01</mspace>Bye:<mspace=80>02</mspace>");
    EXPECT_EQ(timer(187), "<mspace=80>03</mspace>Hello {0}:<mspace=80>07</mspace>Bye");
    EXPECT_EQ(timer(59), "<mspace=80>59</mspace>Bye");

    Localization::SetCurrentLanguage(Localization::AvailableLanguages().back());
    EXPECT_EQ(timer(3'720), "<mspace=80>01</mspace>:<mspace=80>02</mspace>Hallo {0}");
}
}
}

namespace Game
{
namespace
{
// The settings screen's language chooser, over the game's own texts.
class LanguageChoice : public testing::Test
{
protected:
    LanguageChoice()
    {
        RegisterGameTypes();
        Engine::Assets::AddFolder("tests/ui/content");
        Engine::Scene::Load("settings-screen");
        driver.Step();
    }

    ~LanguageChoice() override { Localization::SetCurrentLanguage(Localization::AvailableLanguages().front()); }

    static Engine::SceneObject& Named(const std::string& name) { return *Engine::Scene::Root().Find(name); }
    static SettingsPanel& Settings() { return *Named("Settings").Get<SettingsPanel>(); }

    Drive::Driver driver;
};

// A stored code that the game does not offer is passed over, and restoring the language stores nothing: only the
// player's choice does.
TEST(LanguageStore, RestoresOnlyALanguageOnOfferAndStoresOnlyAChoice)
{
    RegisterGameTypes();
    Engine::Assets::AddFolder("tests/ui/content");
    Engine::SettingsStore& store = Engine::SettingsStore::Instance();
    store.SetString("GameLanguage", "xx");
    LocalizationStoredSettings::UnsavedLanguage = "de";
    Engine::Scene::Load("settings-screen");
    Drive::Driver driver;
    driver.Step();
    LocalizationStoredSettings::UnsavedLanguage.clear();
    ASSERT_TRUE(Localization::CurrentLanguage());
    EXPECT_EQ(Localization::CurrentLanguage()->Code, "de");
    EXPECT_EQ(store.GetString("GameLanguage"), "xx");

    Localization::SetCurrentLanguage(Localization::AvailableLanguages().front());
    EXPECT_EQ(store.GetString("GameLanguage"), "en");

    // What the next start finds: a stored language on offer goes before the desktop's.
    store.SetString("GameLanguage", "de");
    LocalizationStoredSettings::UnsavedLanguage = "en";
    Engine::Scene::Root().Find("Language")->Get<LocalizationStoredSettings>()->LoadLanguage();
    LocalizationStoredSettings::UnsavedLanguage.clear();
    EXPECT_EQ(Localization::CurrentLanguage()->Code, "de");
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().front());
    store.Remove("GameLanguage");
}

TEST_F(LanguageChoice, TheListOffersEachLanguageByItsOwnNameAndClosesOnAChoice)
{
    EXPECT_FALSE(Named("Settings").IsActiveSelf());
    EXPECT_FALSE(Named("Languages").IsActiveSelf());
    EXPECT_EQ(Named("Shadow").Get<Engine::Image>()->Color, Engine::Color::Black());

    Settings().SetVisible(true);
    driver.Sleep(0.1f);
    driver.Tap("Choose");
    driver.Sleep(0.1f);
    ASSERT_TRUE(Named("Languages").IsActiveSelf());
    const Engine::SceneObject& choices = Named("Choices");
    ASSERT_EQ(choices.ChildCount(), 2);
    for (const auto [index, name, flag] :
         {std::tuple{0, "English", "art/app/flag-en"}, std::tuple{1, "Deutsch", "art/app/flag-de"}})
    {
        EXPECT_EQ(Drive::TextWithin(choices.Child(index)), name);
        EXPECT_EQ(choices.Child(index).Find("Icon")->Get<Engine::Image>()->Sprite.Path(), flag);
    }

    driver.TapAt(Drive::ScreenPointOf(choices.Child(1)));
    driver.Sleep(0.1f);
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::AvailableLanguages().at(1));
    EXPECT_FALSE(Named("Languages").IsActiveSelf());

    // The list is made once, however often the screen comes back.
    Settings().SetVisible(false, {}, true);
    Settings().SetVisible(true, {}, true);
    driver.Sleep(0.1f);
    EXPECT_EQ(choices.ChildCount(), 2);

    // A language that the game does not offer gives the first one.
    const Language stranger;
    Settings().SetLanguage(&stranger);
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::AvailableLanguages().at(0));
}
}
}
