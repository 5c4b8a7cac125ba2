/*
 * Checks the custom controls by what they leave on the screen: progress bars, a price button, a
 * button with a parameter, a graphic that passes its tint on, and a cover with a hole. The fixture
 * registers the types and builds a bar and a price from scene text, and tests that need other
 * controls show more text. A test then calls the control or taps at a point, and reads the images,
 * labels and active flags or counts the taps that were heard. Tables of cases run on one control,
 * so each case must also overwrite what the case before it left.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "tests/engine/widgets/WidgetFixture.h"
#include "ui/controls/BaseCustomButton.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/controls/InvisibleGraphics.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/UiTypes.h"

namespace Game
{
namespace
{
using Engine::Color;

// Tells how a control has tinted it.
class ShadeProbe : public Engine::Graphic
{
public:
    DESCRIBED(ShadeProbe);

    // Opens the base class's result to the tests, which compare it with the tint that the button
    // was given.
    Engine::Color Drawn() const { return FinalColor(1); }
};

DESCRIBE(ShadeProbe)
{
    BASE(Engine::Graphic);
}

// A button that hands on a number of its own.
class Choice : public BaseParameterCustomButton<int>
{
public:
    DESCRIBED(Choice);
};

DESCRIBE(Choice)
{
    // The base named here is BaseCustomButton, not the template that Choice derives from directly.
    BASE(BaseCustomButton);
}

// These must match the colours in the fixture's scene text: '#0000FF' there is Progress here,
// '#00FF00' is Complete and '#FFFFFF' is Plain.
const Color Progress{0, 0, 1, 1}, Complete{0, 1, 0, 1}, Plain{1, 1, 1, 1};
// The same holds for the price button: _defaultColor is Enough and _notResourceColor is Short.
const Color Enough{1, 1, 1, 1}, Short{1, 0, 0, 1};

class Controls : public Engine::WidgetFixture
{
protected:
    Controls()
    {
        RegisterUiTypes();
        // The test's own types have to be registered as well, before any scene text names them.
        Engine::Types().Add<ShadeProbe>();
        Engine::Types().Add<Choice>();
        Show("  Bar:\n"
             "    Box: [300, 40]\n"
             "    UIEntityProgressBar: {ProgressColor: '#0000FF', CompleteColor: '#00FF00', DefaultColor: '#FFFFFF', "
             "ProgressFillImage: Fill, ProgressText: Counts}\n"
             "    children:\n"
             "      Fill: {Image: }\n"
             "      Counts: {Label: }\n"
             "  Price:\n"
             "    Box: [300, 80]\n"
             "    Button: \n"
             "    CostCustomButton: {_defaultColor: '#FFFFFF', _notResourceColor: '#FF0000', _costObject: Cost, "
             "_button: ., _resourceImage: Icon, _costText: Amount}\n"
             "    children:\n"
             "      Cost:\n"
             "        children:\n"
             "          Icon: {Image: }\n"
             "          Amount: {Label: }");
    }

    // Makes a currency item that holds the given amount, for the upgrade cases to compare with a
    // cost.
    static std::shared_ptr<GameEngine::CurrencyItem> Holding(int quantity)
    {
        // A local subclass, because the amount is set through the item's own _quantity field. The
        // prototype is left as it is constructed, since only the amount matters here.
        struct Held : GameEngine::CurrencyItem
        {
            explicit Held(int quantity) : CurrencyItem(std::make_shared<GameEngine::CurrencyPrototype>())
            {
                _quantity = quantity;
            }
        };
        return std::make_shared<Held>(quantity);
    }
};

TEST_F(Controls, AValueBarFillsTowardsItsLimitAndNamesBoth)
{
    // The fill is the value over the limit, held between 0 and 1, while the text keeps the real
    // numbers: -2 of 10 fills nothing but reads "-2 / 10". At exactly 10 of 10 the full text
    // replaces the numbers if there is one. A limit of 0 counts as complete and shows no text, not
    // even the full text. Just short of the limit, 199 of 200, the bar still has the progress
    // colour.
    const struct
    {
        int value, limit;
        std::string fullText;
        float fill;
        Color color;
        std::string text;
    } cases[] = {
        {5, 10, "", 0.5f, Progress, "5 / 10"}, {10, 10, "Full", 1, Complete, "Full"},
        {12, 10, "", 1, Complete, "12 / 10"},  {9, 10, "Full", 0.9f, Progress, "9 / 10"},
        {3, 0, "Full", 1, Complete, ""},       {-2, 10, "", 0, Progress, "-2 / 10"},
        {0, 0, "", 1, Complete, ""},           {199, 200, "", 0.995f, Progress, "199 / 200"},
    };
    auto& bar = The<UIEntityProgressBar>("Bar");
    for (const auto& [value, limit, fullText, fill, color, text] : cases)
    {
        bar.SetProgressValue(value, limit, fullText);
        SCOPED_TRACE(std::to_string(value) + " of " + std::to_string(limit));
        EXPECT_FLOAT_EQ(The<Engine::Image>("Fill").Fill, fill);
        EXPECT_EQ(The<Engine::Image>("Fill").Color, color);
        EXPECT_EQ(The<Engine::Label>("Counts").Text, text);
    }
    // Init empties the bar and gives it the default colour, which none of the cases above uses.
    bar.Init();
    EXPECT_EQ(The<Engine::Image>("Fill").Fill, 0);
    EXPECT_EQ(The<Engine::Image>("Fill").Color, Plain);
}

// Each kind of item dresses the bar in its own pictures, and the ready mark brings the complete fill along.
TEST_F(Controls, AnItemBarWearsThePicturesOfItsKind)
{
    // Each slot gets a different picture, so a fill, mark or glow taken from the wrong kind shows
    // up by its path.
    Show("  Item:\n"
         "    Box: [300, 40]\n"
         "    UniversalItemProgressBar: {ProgressFillImage: ItemFill, ProgressText: ItemCounts, ReadyImage: Mark, "
         "ReadyGlowImage: Glow, UpReadyGO: Ready, shipBack: art/kit/icon-account, shipCompleteBack: art/kit/icon-ad, "
         "weaponBack: art/kit/circle, weaponCompleteBack: art/kit/badge, fragmentBack: art/kit/card-glow, "
         "fragmentCompleteBack: art/kit/card-halo, shipUpReady: art/kit/button-back, weaponUpReady: "
         "art/kit/button-buy, fragmentUpReady: art/kit/button-close, shipUpReadyGlow: art/kit/button-info, "
         "weaponUpReadyGlow: art/kit/button-plus, fragmentUpReadyGlow: art/kit/button-pause}\n"
         "    children:\n"
         "      ItemFill: {Image: {Sprite: art/kit/dialog-frame}}\n"
         "      ItemCounts: {Label: }\n"
         "      Ready: {children: {Mark: {Image: }, Glow: {Image: }}}");
    auto& bar = The<UniversalItemProgressBar>("Item");
    // The path of the picture that an image draws.
    const auto picture = [](const char* image) {
        // Pictures are compared by the address of the loaded sprite, which relies on the same path
        // giving the same sprite each time.
        const Engine::Sprite* drawn = The<Engine::Image>(image).Sprite.Get();
        for (const char* path :
             {"art/kit/icon-account", "art/kit/icon-ad", "art/kit/circle", "art/kit/badge", "art/kit/card-glow",
              "art/kit/card-halo", "art/kit/button-back", "art/kit/button-buy", "art/kit/button-close",
              "art/kit/button-info", "art/kit/button-plus", "art/kit/button-pause", "art/kit/dialog-frame"})
            if (Engine::Lazy<Engine::Sprite>(path).Get() == drawn)
                return std::string(path);
        // Reached when the image draws none of the listed pictures; the failed check then prints a
        // question mark instead of a path.
        return std::string("?");
    };
    const struct
    {
        EItemType type;
        const char *fill, *complete, *mark, *glow;
    } cases[] = {
        {EItemType::Ship, "art/kit/icon-account", "art/kit/icon-ad", "art/kit/button-back", "art/kit/button-info"},
        {EItemType::Weapon, "art/kit/circle", "art/kit/badge", "art/kit/button-buy", "art/kit/button-plus"},
        {EItemType::Fragment, "art/kit/card-glow", "art/kit/card-halo", "art/kit/button-close", "art/kit/button-pause"},
    };
    for (const auto& [type, fill, complete, mark, glow] : cases)
    {
        SCOPED_TRACE(fill);
        // Choosing the kind sets the plain fill, the mark and the glow together. The ready switch
        // then shows the mark and swaps in the complete fill, and switching it off has to bring
        // back the plain one.
        bar.InitByItemType(type);
        EXPECT_EQ(picture("ItemFill"), fill);
        EXPECT_EQ(picture("Mark"), mark);
        EXPECT_EQ(picture("Glow"), glow);
        bar.SetReadyImage(EswitchMode::On);
        EXPECT_TRUE(Named("Ready").IsActiveSelf());
        EXPECT_EQ(picture("ItemFill"), complete);
        bar.SetReadyImage(EswitchMode::Off);
        EXPECT_FALSE(Named("Ready").IsActiveSelf());
        EXPECT_EQ(picture("ItemFill"), fill);
    }

    // A currency keeps what it has, and without a ready mark the bar keeps its fill too.
    bar.InitByItemType(EItemType::Currency);
    // The last case was Fragment, so its plain fill is still there. A currency has no pictures of
    // its own, so neither choosing it nor completing it changes the fill.
    bar.SetComplete(EswitchMode::On);
    EXPECT_EQ(picture("ItemFill"), "art/kit/card-glow");
    bar.InitByItemType(EItemType::Weapon);
    bar.SetReadyImage(EswitchMode::On);
    // Init hides the mark that the line before it switched on.
    bar.Init();
    EXPECT_FALSE(Named("Ready").IsActiveSelf());
    Named("Ready").Destroy();
    // Gives the destroyed object a frame to go before the bar is asked to show it.
    RunFrames(1, FrameTime);
    bar.SetReadyImage(EswitchMode::On);
    // This is the weapon's plain fill; with the mark still there the same call would have brought
    // art/kit/badge.
    EXPECT_EQ(picture("ItemFill"), "art/kit/circle");
}

TEST_F(Controls, AnUpgradeButtonShowsWhileEitherSufficesAndColoursThePriceByTheCoins)
{
    using GameEngine::CanUpgradeResult;
    auto& button = The<CostCustomButton>("Price");
    // In each pair the second number is the coins, for the cost as for the holdings. The button
    // shows if CanUpgrade is set or the first currency is enough: 4 of 5 hides it even with 500
    // coins. Too few coins, 99 of 100, only turn the price to the short colour. A cost of 0 coins
    // hides the price, but where the coin holding is null the price stays and counts as short.
    const struct
    {
        CanUpgradeResult result;
        bool shown, costShown;
        Color color;
    } cases[] = {
        {{.CanUpgrade = true, .UpgradeCost = {5, 100}, .Currencies = {Holding(5), Holding(100)}}, true, true, Enough},
        {{.UpgradeCost = {5, 100}, .Currencies = {Holding(5), Holding(99)}}, true, true, Short},
        {{.UpgradeCost = {5, 100}, .Currencies = {Holding(4), Holding(500)}}, false, true, Short},
        {{.UpgradeCost = {5, 0}, .Currencies = {Holding(5), Holding(0)}}, true, false, Enough},
        // A price of a single coin is still a price.
        {{.CanUpgrade = true, .UpgradeCost = {5, 1}, .Currencies = {Holding(5), Holding(1)}}, true, true, Enough},
        {{.UpgradeCost = {5, 0}, .Currencies = {Holding(5), nullptr}}, true, true, Short},
    };
    for (const auto& [result, shown, costShown, color] : cases)
    {
        SCOPED_TRACE(&result - &cases[0].result);
        button.SwitchActive(result);
        EXPECT_EQ(Named("Price").IsActiveSelf(), shown);
        EXPECT_EQ(Named("Cost").IsActiveSelf(), costShown);
        // A hidden button's price isn't looked at, so the colour given in the third case is never
        // compared.
        if (shown)
        {
            EXPECT_EQ(The<Engine::Label>("Amount").Text, std::to_string(result.UpgradeCost.CoinsCost));
            EXPECT_EQ(The<Engine::Label>("Amount").Color, color);
        }
        // Shows the button again after a case that hid it, so that each case starts from the same
        // state.
        Named("Price").SetActive(true);
    }
    // Nothing in this test calls Init, so using SwitchActive is enough to make the button count as
    // initialised.
    EXPECT_TRUE(button.IsInit());
}

// The second Set passes no picture. It must change the amount from 30 to 7 and leave the coin
// where it is, not clear the icon.
TEST_F(Controls, APriceKeepsItsIconWhenItIsGivenNone)
{
    Engine::Lazy<Engine::Sprite> coin("art/kit/icon-coin");
    auto& button = The<CostCustomButton>("Price");
    button.Set(30, coin);
    button.Set(7);
    EXPECT_EQ(The<Engine::Image>("Icon").Sprite, coin);
    EXPECT_EQ(The<Engine::Label>("Amount").Text, "7");
}

// A tap hands on the parameter that the button has by then; a handler taken away hears no more taps.
TEST_F(Controls, AParameterButtonHandsOnWhatItHoldsAtTheTap)
{
    Show("  Pick: {Box: {At: [0, 300], Size: [200, 100]}, Button: , Choice: {button: .}}");
    auto& choice = The<Choice>("Pick");
    std::vector<int> heard;
    int plain = 0;
    // The parameter is 3 when the handlers are added and 5 by the first tap. The list must hold 5,
    // so the value is read at the tap, and calling Init again doesn't drop the handlers.
    choice.Init(3);
    const Utility::EventToken token = choice.AddHandler([&](int value) { heard.push_back(value); });
    choice.AddHandler([&] { ++plain; });
    choice.Init(5);
    // The same offset from the middle of the screen as the button's At, so the tap lands on its
    // centre.
    const Engine::Vector2 onIt = Middle + Engine::Vector2(0, 300);
    Tap(onIt);
    // The token takes away only the handler it came from. The second tap therefore still reaches
    // the plain one, which ends at 2, and the third reaches nobody.
    choice.RemoveHandler(token);
    Tap(onIt);
    choice.RemoveAllHandlers();
    Tap(onIt);
    EXPECT_THAT(heard, testing::ElementsAre(5));
    EXPECT_EQ(plain, 2);
}

TEST_F(Controls, AProxyPassesAControlsTintToEachOfItsGraphics)
{
    // Frame and Picture are listed as targets and Plain is not, so Plain shows that the tint
    // doesn't spread to its neighbours. Empty has a proxy without any targets, which must take a
    // tint without trouble.
    Show("  Card:\n"
         "    Box: [200, 200]\n"
         "    Button: {Target: Tint, DisabledTint: '#808080'}\n"
         "    children:\n"
         "      Tint: {ProxyGraphic: {_targetGraphics: [Frame, Picture], Blocks: false}}\n"
         "      Frame: {ShadeProbe: }\n"
         "      Picture: {ShadeProbe: }\n"
         "      Plain: {ShadeProbe: }\n"
         "  Empty: {Box: [10, 10], Button: {Target: Idle}, children: {Idle: {ProxyGraphic: }}}");
    The<Engine::Button>("Card").SetInteractable(false);
    The<Engine::Button>("Empty").SetInteractable(false);
    // Gives the change to the disabled tint time to finish, since the colours are compared
    // exactly; '#808080' is 128 of 255 in each channel.
    RunFrames(30, FrameTime);
    const auto shade = [](const char* name) { return The<ShadeProbe>(name).Drawn(); };
    EXPECT_EQ(shade("Frame"), Color(128 / 255.f, 128 / 255.f, 128 / 255.f, 1));
    EXPECT_EQ(shade("Picture"), shade("Frame"));
    EXPECT_EQ(shade("Plain"), Plain);

    // Passed on as given: over its time, and only to the channels asked for.
    The<ProxyGraphic>("Tint").CrossFadeColor({1, 0, 0, 0}, 1, false, false, true);
    RunFrames(30, FrameTime);
    // Green goes from about 0.5 to 0 over one second, so after half of it the value must lie well
    // inside these bounds. A jump would give 0, and a fade that never started would stay at 0.5.
    EXPECT_GT(shade("Frame").G, 0.05f);
    EXPECT_LT(shade("Frame").G, 0.45f);
    // The colour passed has an alpha of 0, but alpha was not among the channels asked for and
    // stays at 1.
    EXPECT_EQ(shade("Frame").A, 1);
}

// An invisible cover with a hole lets a finger through to what lies behind only inside the hole.
TEST_F(Controls, AHoledCoverPassesTapsOnlyThroughItsHole)
{
    // The cover is larger than Go and lies over all of it, so Go can be reached only through the
    // hole. The hole is 100 wide and centred 100 to the right, which puts it between 50 and 150
    // from the middle. Aside lies above the top edge of the cover.
    Show("  Go: {Box: {At: [0, -400], Size: [600, 300]}, Button: }\n"
         "  Aside: {Box: {At: [0, 300], Size: [200, 100]}, Button: }\n"
         "  Cover: {Box: {At: [0, -400], Size: [700, 400]}, MaskRaycastGraphic: {Rect: Hole}}\n"
         "  Hole: {Box: {At: [100, -400], Size: [100, 100]}}");
    int clicks = 0, aside = 0;
    The<Engine::Button>("Go").Clicked.Subscribe([&] { ++clicks; });
    The<Engine::Button>("Aside").Clicked.Subscribe([&] { ++aside; });
    // Beyond its own edges the cover blocks nothing.
    Tap(Middle + Engine::Vector2(0, 300));
    EXPECT_EQ(aside, 1);
    // The centre of Go and of the cover, but 50 to the left of the hole, so this tap must be
    // stopped. The next one, moved 100 to the right, hits the centre of the hole and gets through.
    const Engine::Vector2 below = Middle - Engine::Vector2(0, 400);
    Tap(below);
    EXPECT_EQ(clicks, 0);
    Tap(below + Engine::Vector2(100, 0));
    EXPECT_EQ(clicks, 1);
}
}
}
