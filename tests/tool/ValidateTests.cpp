// ionweave-tool validate, run as a designer runs it, on copies of the content with one fault each.
#include "engine/assets/Assets.h"
#include "tests/app/Program.h"
#include "tests/server/Sandbox.h"
#include "tests/server/ShellWord.h"

#include <gmock/gmock.h>

namespace Tool
{
namespace
{
namespace fs = std::filesystem;
using testing::HasSubstr;

struct Outcome
{
    int Status = -1;
    std::string Output;
};

Outcome RunTool(const std::string& arguments, const fs::path& tool = Game::Program("ionweave-tool"),
                const std::string& prefix = "")
{
    const std::string command = prefix + Server::ShellWord(tool.string()) + " " + arguments + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (!run)
        return {};
    Outcome outcome;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
        outcome.Output.append(buffer, got);
    const int status = pclose(run);
    outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

Outcome Validate(const fs::path& content, const fs::path& tool = Game::Program("ionweave-tool"),
                 const std::string& prefix = "")
{
    return RunTool("validate --content " + Server::ShellWord(content.string()), tool, prefix);
}
}

TEST(Validate, NamesTheFileAndFieldOfEachFaultInAScreenATemplateOrTheTutorial)
{
    const Server::Sandbox sandbox;
    const fs::path content = sandbox.Folder / "content";
    fs::copy(Engine::Assets::Folder(), content, fs::copy_options::recursive);

    struct Case
    {
        std::string File, Shipped, Damaged, Problem;
    };
    const Case cases[] = {
        {"app/login.yaml", "_guestButton: Guest", "_guestButton: Gest",
         "app/login.yaml:9: _loginMethodModule._guestButton: there is no object Gest"},
        {"scenes/main.yaml", "from: map/screen", "from: map/scren", "there is no template map/scren"},
        {"episodes/shattered-lane.yaml", "    GUID: lane-2\n", "    GUID: lane-3\n",
         "episodes/shattered-lane.yaml:1: episodes/shattered-lane: Nodes: two nodes have the GUID lane-3"},
        {"episodes/shattered-lane.yaml", "decorObject: map/decor/planet-ocean", "",
         "episodes/shattered-lane.yaml:1: episodes/shattered-lane: Node decor-1 has no decorObject"},
        {"battle/weapons/ember-cannon.yaml",
         "  Barrel:", "  Barel:", "ember-cannon.yaml:5: ember-cannon: there is no object Barel to override"},
        {"battle/weapons/flare-lance.yaml", "flare-lance-base", "flare-lance-bse",
         "flare-lance.yaml:4: Sprite: expected the path of an existing sprite or sound, found "
         "'art/weapons/flare-lance-bse'"},
        {"visuals/drops.yaml", "hull: {Template: battle/effects/drop", "hull: {Template: battle/effects/drip",
         "drops.yaml:3: Template: expected the path of an existing template, found 'battle/effects/drip'"},
        {"app/settings.yaml", "LocalizedUiText: SettingMusic", "LocalizedUiText: SettingMusik",
         "app/settings.yaml:25: Text: texts/en.yaml has no text SettingMusik"},
        {"hud/hud.yaml", "Color: '#7FF0FF'", "Color: [1, 0.5]",
         "hud/hud.yaml:38: Color: expected a colour as a list of 3 or 4 numbers, found a list"},
        {"hud/hud.yaml", "Label: {Size: 38,", "Label: {Size: nan,",
         "hud/hud.yaml:38: Style.Size: expected a number, found 'nan'"},
        {"battle/board/match-point.yaml", "_TintColor: '#FFFFFF'", "_TintColour: '#FFFFFF'",
         "match-point.yaml:12: Properties: no material has the property _TintColour"},
        // An asset of a class that only the game knows.
        {"refs.yaml", "{type: NavigationManagerRef}", "{type: NavigationManagerRef, Color: red}",
         "refs.yaml:4: NavigationManagerRef has no field Color"},
        // Nothing else would say why the tutorial never starts.
        {"tutorial/steps.yaml",
         "    action: tutorial/actions/panel-opened\n    conversationData: tutorial/conversations/ambush",
         "    conversationData: tutorial/conversations/ambush", "tutorial/steps: stepList[0].action: it is not set"},
        // ...or why it fails when the entry comes up, or when a chain is walked past it.
        {"tutorial/steps.yaml",
         "    action: tutorial/actions/panel-opened\n    conversationData: tutorial/conversations/boxes\n",
         "    action: tutorial/actions/panel-opened\n", "tutorial/steps: hintList[4].conversationData: it is not set"},
        {"tutorial/steps.yaml", "  - name: ambush\n    isActive: true\n    action: tutorial/actions/panel-opened",
         "  - name: ambush\n    isActive: true\n    action: tutorial/actions/previous-step-over",
         "tutorial/steps: stepList[0].action: the first step follows on from none, so it never starts"},
        {"tutorial/steps.yaml", "  - name: salvage\n    isActive: true\n    action: tutorial/actions/won",
         "  - name: salvage\n    isActive: true\n    action: tutorial/actions/loot-box-got",
         "tutorial/steps: stepList[11].action: nothing raises tutorial/actions/loot-box-got, so the entry never "
         "starts"},
        {"tutorial/steps.yaml", "  - name: first-win\n    isActive: true\n    action: tutorial/actions/panel-opened",
         "  - name: first-win\n    isActive: true\n    action: tutorial/actions/control-used",
         "tutorial/steps: stepList[9].action: tutorial/actions/control-used lets a conversation go on, and never "
         "starts an entry"},
        {"tutorial/steps.yaml", "requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/hangar}",
         "requirement: tutorial/stages/level-1",
         "tutorial/steps: stepList[4].requirement.needPanelRef: it is not set, so no panel's opening or closing starts "
         "the entry"},
        // ...or why chains break apart: the tutorial must know which action is the end of an entry.
        {"tutorial/steps.yaml", "_previousStepEndAction: tutorial/actions/previous-step-over",
         "_previousStepEndAction: tutorial/actions/won",
         "tutorial/steps: _previousStepEndAction: it must be tutorial/actions/previous-step-over, which the game "
         "raises "
         "as an entry ends"},
        // ...or why it stops: progress is kept by name and within its own list, and an entry is placed by its level.
        {"tutorial/steps.yaml", "  - name: crew", "  - name: ambush",
         "tutorial/steps: stepList[1].name: ambush is also the name of stepList[0]"},
        {"tutorial/steps.yaml", "    isHint: true", "    isHint: false",
         "tutorial/steps: hintList[0].isHint: a step must be in stepList"},
        // ...or why a hint never shows: what starts it, and the name and mark that the game reads as written.
        {"tutorial/steps.yaml",
         "    action: tutorial/actions/panel-opened\n    conversationData: tutorial/conversations/shop",
         "    action: tutorial/actions/level-opened\n    conversationData: tutorial/conversations/shop",
         "tutorial/steps: hintList[5].action: a hint starts only on panel-opened, chest-ready, or previous-step-over "
         "with needCompletedHint"},
        {"tutorial/steps.yaml", "      needCompletedHint: tutorial/conversations/boxes-tab\n", "",
         "tutorial/steps: hintList[3].action: a hint starts only on panel-opened, chest-ready, or previous-step-over "
         "with needCompletedHint"},
        {"tutorial/conversations.yaml", "    Name: shop\n", "    Name: shops\n",
         "hintList[5].conversationData: tutorial/conversations/shop has the Name 'shops', but the entry's is 'shop'"},
        {"tutorial/conversations.yaml", "    Name: boxes-tab\n    isHaveDependensStep: true\n", "    Name: boxes-tab\n",
         "hintList[2].conversationData: tutorial/conversations/boxes-tab must have isHaveDependensStep: true, as the "
         "next entry starts on previous-step-over"},
        {"tutorial/conversations.yaml", "    Name: threat\n", "    Name: threat\n    isHaveDependensStep: true\n",
         "stepList[19].conversationData: tutorial/conversations/threat must have isHaveDependensStep: false, as the "
         "next entry does not start on previous-step-over"},
        {"tutorial/steps.yaml", "    action: tutorial/actions/asteroid-appeared\n",
         "    action: tutorial/actions/won\n",
         "tutorial/steps: stepList[10].requirement.isCheckActiveLevel: it works only with level-opened, "
         "asteroid-appeared and chain-over"},
        // ...or why it holds the player for good: a conversation with a pointer goes on only at its entry's endAction.
        {"tutorial/steps.yaml",
         "    endAction: tutorial/actions/control-used\n    conversationData: tutorial/conversations/launch\n",
         "    conversationData: tutorial/conversations/launch\n",
         "tutorial/steps: stepList[4].endAction: tutorial/conversations/launch waits with its pointer until the "
         "player does what it shows, and only control-used or path-accepted lets it go on"},
        {"tutorial/steps.yaml",
         "    endAction: tutorial/actions/control-used\n    conversationData: tutorial/conversations/cache-ready",
         "    endAction: tutorial/actions/path-accepted\n    conversationData: tutorial/conversations/cache-ready",
         "tutorial/steps: hintList[1].endAction: tutorial/conversations/cache-ready waits with its pointer until the "
         "player does what it shows, and in a hint only control-used lets it go on"},
        // A language needs more than its texts: to be offered, a code of its own, and a flag on its button.
        {"texts/all.yaml", "[texts/en, texts/de]", "[texts/en]",
         "texts/de.yaml:1: texts/de: it is not in the Languages of texts/all.yaml, so the settings do not offer it"},
        {"texts/de.yaml", "Code: de", "Code: en", "texts/all: Languages[1]: texts/de has the Code en, as texts/en has"},
        {"texts/de.yaml", "Code: de\n", "", "texts/all: Languages[1]: texts/de has no Code"},
        {"app/language-button.yaml", ", de: art/app/flag-de", "",
         "texts/all: Languages[1]: app/language-button has no flag for de in its flagLocal, so its button shows a "
         "blank square"},
        // A weapon is built from the fragments that it names, and shows as a blueprint from the fragments' side.
        {"fragments.yaml", "FragmentsFor: weapons/ember-cannon", "FragmentsFor: weapons/flare-lance",
         "weapons/ember-cannon: FragmentsPrototype: fragments/ember-cannon are the fragments of weapons/flare-lance, "
         "not of this one"},
        {"fragments.yaml", "FragmentsFor: weapons/ember-cannon", "FragmentsFor: weapons/flare-lance",
         "fragments/ember-cannon: FragmentsFor: weapons/flare-lance is built from fragments/flare-lance, not from "
         "these"},
        {"fragments.yaml", "    FragmentsFor: weapons/ember-cannon\n", "",
         "weapons/ember-cannon: FragmentsPrototype: fragments/ember-cannon are the fragments of nothing, not of this "
         "one"},
        {"weapons/ember-cannon.yaml", "FragmentsPrototype: fragments/ember-cannon\n", "",
         "fragments/ember-cannon: FragmentsFor: weapons/ember-cannon is built from no fragments, not from these"},
        // A new player starts in the first episode, which would wait for another to be finished.
        {"episodes/shattered-lane.yaml", "Order: 1\n", "Order: 1\nPrevEpisode: episodes/hive-drift\n",
         "config: FirstEpisode: episodes/shattered-lane has a PrevEpisode, so a new player's first level is locked"},
        {"episodes/unwoven-void.yaml", "PrevEpisode: episodes/hive-drift", "PrevEpisode: episodes/unwoven-void",
         "episodes/unwoven-void: PrevEpisode: it leads back to episodes/unwoven-void, so the episode never opens"},
        // The map leads on to the episode of the next Order, and the furthest level is in the one of the highest.
        {"episodes/hive-drift.yaml", "Order: 2\n", "Order: 4\n",
         "episodes/unwoven-void: Order: it must be above 4, the Order of its PrevEpisode episodes/hive-drift"},
        {"episodes/unwoven-void.yaml", "Order: 3\nPrevEpisode: episodes/hive-drift",
         "Order: 2\nPrevEpisode: episodes/shattered-lane",
         "episodes/hive-drift: Order: episodes/unwoven-void has it too"},
        // The map shows a gate only where the road reaches it: the Next of the level that it follows, or the entry.
        {"episodes/shattered-lane.yaml", "    Next: [exit, gate-forward]\n", "    Next: [exit]\n",
         "episodes/shattered-lane: gate-forward: lane-10 does not lead to it, so the map never shows it"},
        {"episodes/hive-drift.yaml", "Entries: [gate-back, hive-1]", "Entries: [hive-1]",
         "episodes/hive-drift: gate-back: entry does not lead to it, so the map never shows it"},
        // The level to play next is the one of the next Order, so one below the level before it is passed over.
        {"episodes/shattered-lane.yaml", "    Order: 65\n", "    Order: 55\n",
         "episodes/shattered-lane: lane-6a.Order: it must be above 60, the Order of its Prev lane-6"},
        // What a kill sets off runs after it, which only an action marked for that does.
        {"enemies/scripts.yaml", "    CanRunAfterDestroy: true\n", "",
         "enemies/raiders/gunship: TriggerActions[0].ActionConfigs[0]: enemies/scripts/drop-cache is set off by this "
         "one's kill, and without CanRunAfterDestroy: true it never runs"},
        // With nothing on it that feeds the ship, a board takes only what MinShapes draws, and may have nothing to fill
        // its cells with.
        {"levels/lane-1.yaml", "  MinShapes: 4\n",
         "  MinShapes: 0\n  Shapes: {RandomShapes: [[10, pieces/wildcard]]}\n",
         "levels/lane-1: BoardConfig: no piece that it draws feeds ships/kestrel, and MinShapes 0 adds none, so the "
         "board has nothing to fill its cells with"},
        {"levels/lane-1.yaml", "  MinShapes: 4\n",
         "  MinShapes: 0\n  Shapes: {RandomShapes: [[10, pieces/wildcard], [0, pieces/hull]]}\n",
         "levels/lane-1: BoardConfig: no piece that it draws feeds ships/kestrel, and MinShapes 0 adds none, so the "
         "board has nothing to fill its cells with"},
        {"levels/lane-3.yaml", "BoardConfig: boards/open\n",
         "BoardConfig: {extends: boards/open, MinShapes: 1, Shapes: {RandomShapes: [[10, pieces/wildcard], [1, "
         "pieces/red]]}}\nRequiredMatchIds: [matches/violet]\n",
         "levels/lane-3: BoardConfig: no piece that it draws feeds ships/kestrel, and MinShapes 1 adds none"},
        // A flag keeps the type of its first use in a battle, and a use of another type does nothing there.
        {"waves.yaml", "[waves, [NumberGreaterOrEquals, 1]]", "[waves, [BoolEquals, 1]]",
         "levels/lane-3: LevelGroups[1].StartCondition: the flag waves is a Bool here and a Number in "
         "LevelGroups[0].FullDestroyAction, and a battle keeps the type that it meets first, so the other uses do "
         "nothing"},
        {"filters.yaml", "Comprasions: [[boss, [BoolEquals, 1]]]", "Comprasions: [[boss, [NumberGreaterOrEquals, 1]]]",
         "levels/lane-10: ShapeGeneratorRuleConfigs[0].TaskConfigs[0].RequiredFilters[0]: the flag boss is a Number "
         "here and a Bool in "},
        // The price that each fragment offer asks, which the shop reads to show the offer at all.
        {"shop/groups/ads.yaml", "TemplateCost: [[currencies/ads, 1]]\n",
         "TemplateCost: [[currencies/ads, 1]]\nSelectedCostIndex: 1\n",
         "shop/groups/ads: SelectedCostIndex: TemplateCost has no price 1"},
        {"shop/groups/ads.yaml", "TemplateCost: [[currencies/ads, 1]]\n",
         "TemplateCost: [[currencies/ads, 1]]\nSelectedCostIndex: -1\n",
         "shop/groups/ads: SelectedCostIndex: TemplateCost has no price -1"},
        // Each box of a first win or of a chest must find a slot, and a player has four at most.
        {"rewards/levels.yaml", "      - {Guid: fragments/kestrel, Amount: 10}\n",
         "      - {Guid: fragments/kestrel, Amount: 10}\n      - {Type: Random, Amount: 5, RandomRewards: [[1, "
         "rewards/small-box]]}\n",
         "episodes/shattered-lane: lane-1.FirstClearReward: it may come to 5 loot boxes, more than the 4 slots that a "
         "player can have, so the server refuses to start"},
        {"rewards/chests.yaml", "      - {Guid: fragments/kestrel, Amount: 4}\n",
         "      - {Guid: fragments/kestrel, Amount: 4}\n      - {Type: Random, Amount: 5, RandomRewards: [[1, "
         "rewards/small-box]]}\n",
         "episodes/shattered-lane: lane-chest-1.RewardInfos[0].RewardConfig: it may come to 5 loot boxes, more than "
         "the 4 slots that a player can have, so it can never be taken"},
        // A label is one bit of a mask, and two labels on one bit are one label to every filter.
        {"labels.yaml", "kinetic: {Id: 113}", "kinetic: {Id: 210}",
         "labels/boss: Id: it gives bit 10, as labels/kinetic does, so no filter can tell the two apart"},
        // Without its episode, the condition is never met, and what it unlocks stays locked.
        {"conditions.yaml",
         "    type: EpisodeCompletedConditionPrototypeWrapper\n    Episode: episodes/shattered-lane\n",
         "    type: EpisodeCompletedConditionPrototypeWrapper\n", "conditions/first-episode: Episode: it is not set"},
        // The server sells nothing that would give nothing.
        {"shop/groups/ads.yaml", "TemplateRewardAmount: 3", "TemplateRewardAmount: 0",
         "shop/groups/ads: TemplateRewardAmount: it must be above 0"},
        // Each item of the profile that every player starts with is read as its prototype wants it.
        {"default-profile.yaml", "\"Prototype\": \"ships/kestrel\"}", "\"Prototype\": \"ships/kestrel\", \"Level\": 9}",
         "default-profile: Inventory._items[0].Level: ships/kestrel has levels 0 to 4"},
        {"default-profile.yaml", "\"Prototype\": \"ships/kestrel\"}",
         "\"Prototype\": \"ships/kestrel\", \"Level\": -1}",
         "default-profile: Inventory._items[0].Level: ships/kestrel has levels 0 to 4"},
        {"default-profile.yaml", "\"SubType\": \"StaminaCurrencyItem\"", "\"SubType\": \"CurrencyItem\"",
         "default-profile: Inventory._items[5].SubType: currencies/stamina must be held as StaminaCurrencyItem; as "
         "CurrencyItem it never refills"},
        {"default-profile.yaml", "\"SubType\": \"WeaponItem\", \"Prototype\": \"weapons/rail-driver\"",
         "\"SubType\": \"ShipItem\", \"Prototype\": \"weapons/rail-driver\"",
         "default-profile: Inventory._items[2].SubType: ShipItem cannot hold weapons/rail-driver, so reading the "
         "profile drops it"},
        {"tutorial/stages.yaml", "[episodes/shattered-lane, lane-1]", "[episodes/shattered-lane, lane-chest-1]",
         "stepList[0].requirement.needActiveNodeGuid.Node: there is no level lane-chest-1 in episodes/shattered-lane"},
        {"tutorial/stages.yaml", "needCompletedNodeGuid: [episodes/shattered-lane, lane-2]",
         "needCompletedNodeGuid: [episodes/shattered-lane, entry]",
         "stepList[12].requirement.needCompletedNodeGuid.Node: there is no level entry in episodes/shattered-lane"},
        {"tutorial/stages.yaml", "needCompletedNodeGuid: [episodes/shattered-lane, lane-2]",
         "needCompletedNodeGuid: [episodes/shattered-lane]",
         "stepList[12].requirement.needCompletedNodeGuid.Node: it is not set, and the entry waits for it"},
        // What the screens find in the data by what they hold: a mount by its slot, an enemy's look, a shelf by its
        // group's look, a tab by its screen, and the views of a battle.
        {"hangar/hangar.yaml", "WeaponMountItemPanel: {slotId: visuals/ships/left-mount}", "WeaponMountItemPanel: {}",
         "hangar/hangar.yaml: Desk: WeaponDeskPanel.weaponMountItrmList[0]: LeftSlot's slotId is not set, so the "
         "hangar fails as it draws the ship's mounts"},
        {"hangar/hangar.yaml", "[LeftSlot, CentreSlot, RightSlot]", "[LeftSlot, CentreSlot]",
         "ships/kestrel: WeaponMounts[2].WeaponSlotId: no slot of hangar/hangar has visuals/ships/right-mount, so the "
         "hangar never shows the mount and nothing can be mounted on it"},
        {"enemies/raiders.yaml", "    VisualId: visuals/enemies/raider-drone\n", "",
         "enemies/raiders.yaml:4: enemies/raiders/drone: VisualId: it is not set, so the ship is never drawn"},
        {"visuals/enemies.yaml", "raider-drone: {VisualTemplate: battle/enemies/raider-drone}", "raider-drone: {}",
         "enemies/raiders/drone: VisualId: visuals/enemies/raider-drone has no VisualTemplate, so the ship cannot "
         "be drawn"},
        {"visuals/weapons.yaml", "ember-cannon: {VisualTemplate: battle/weapons/ember-cannon, ", "ember-cannon: {",
         "visuals/weapons.yaml:4: visuals/weapons/ember-cannon: VisualTemplate: it is not set, so the weapon cannot "
         "be drawn"},
        {"visuals/drops.yaml", "hull: {Template: battle/effects/drop, ", "hull: {",
         "visuals/drops.yaml:3: visuals/drops/hull: Template: it is not set, so the drop cannot be drawn"},
        {"visuals/ships.yaml", "bastion-card, RewardDisplayTemplate: shop/rewards/card}", "bastion-card}",
         "visuals/ships.yaml:4: visuals/ships/bastion: RewardDisplayTemplate: it is not set, so the reward screens "
         "leave out whatever gives it"},
        {"shop/groups/coins.yaml", "VisualId: visuals/shop/coins", "VisualId: visuals/shop/energy",
         "shop/groups/energy: VisualId: shop/groups/coins has visuals/shop/energy too, so the shop shows one of them"},
        {"visuals/shop.yaml", "coins: {EntityNameKey: ShopGroupCoins", "coins: {EntityNameKey: ShopGroupAds",
         "shop/groups/coins: VisualId: visuals/shop/coins has the EntityNameKey ShopGroupAds, as shop/groups/ads's "
         "has, so the shop shows one of them"},
        {"shop/screen/screen.yaml", "_staminaGroup: visuals/shop/energy", "_staminaGroup: visuals/shop/ads",
         "shop/groups/energy: VisualId: no tab of shop/screen/screen shows visuals/shop/energy, so the group is never "
         "sold"},
        {"hud/hud.yaml", "NaviButton: {_panelRef: refs/boxes}", "NaviButton: {_panelRef: refs/shop}",
         "hud/hud.yaml: NaviBar: NaviBar._naviButtonList: BoxesTab leads to refs/shop, as ShopTab does, so the bar "
         "fails as it wakes and the tabs after it do nothing"},
        {"battle/core.yaml", "BoardData: battle/board/data\n", "",
         "battle/core.yaml:1: battle/core: BoardData: it is not set"},
        {"battle/core.yaml", "[episodes/shattered-lane, episodes/hive-drift, ", "[episodes/shattered-lane, ",
         "battle/core.yaml:1: battle/core: Episodes: episodes/hive-drift is not in it, so the map cannot open once a "
         "player's next level is there"},
        {"battle/core.yaml", "[episodes/shattered-lane, episodes/hive-drift, ",
         "[episodes/hive-drift, episodes/shattered-lane, ",
         "battle/core: Episodes: the first must be episodes/shattered-lane, the episode of the lowest Order, as a new "
         "player starts there"},
        // The root starts the game with every one of its references and services, and plays every sound through its
        // players; the sign-in screen takes every one of its buttons as it is made.
        {"app/root.yaml", "  AppVersions: app/versions\n", "",
         "app/root.yaml: root: Bootstrap.AppVersions: it is not set, so the game fails as it starts or when it comes "
         "to use it"},
        {"app/root.yaml", "      mMusicSource: Music\n", "",
         "app/root.yaml: Audio: AudioManager.mMusicSource: it is not set, so the game fails at the first sound that "
         "goes through it"},
        {"app/root.yaml", "[app/metrics, app/notifications]", "[app/notifications]",
         "app/root.yaml: root: Bootstrap.objectTemplateCollection.Templates: none makes a Metrics, so the game fails "
         "as a new player signs in"},
        {"app/root.yaml", "[app/metrics, app/notifications]", "[app/metrics]",
         "app/root.yaml: root: Bootstrap.objectTemplateCollection.Templates: none makes a Notifications, so no "
         "reminder is ever sent"},
        {"app/login.yaml", "    _gpgButton: PlayGames\n", "",
         "app/login.yaml: login: LoginPanel._loginMethodModule._gpgButton: it is not set, so the game fails as it "
         "starts"},
        // The account screen opens its documents in the browser, the content's own by their files.
        {"app/account.yaml", "termsOfServiceURL: app/terms.html", "termsOfServiceURL: app/term.html",
         "app/account.yaml: account: AccountPanel.termsOfServiceURL: the content has no file app/term.html, so its "
         "button opens a page that is not there"},
        {"app/account.yaml", "termsOfServiceURL: app/terms.html", "termsOfServiceURL: ''",
         "app/account.yaml: account: AccountPanel.termsOfServiceURL: it is not set, so its button opens no document"},
        // The sign-in choice turns from its first page to its second for an account.
        {"app/login.yaml", "_pages: [FirstPage, AccountPage]", "_pages: [FirstPage]",
         "app/login.yaml: login: LoginPanel._loginMethodModule._pages: it has 1 page, where the sign-in choice needs "
         "2: the first, and the one that the button for an account turns to"},
    };
    for (const Case& fault : cases)
    {
        SCOPED_TRACE(fault.File);
        const std::string shipped = Server::ReadFile(content / fault.File);
        std::string damaged = shipped;
        ASSERT_NE(damaged.find(fault.Shipped), std::string::npos);
        damaged.replace(damaged.find(fault.Shipped), fault.Shipped.size(), fault.Damaged);
        std::ofstream(content / fault.File) << damaged;

        const Outcome outcome = Validate(content);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(outcome.Output, HasSubstr(fault.Problem));
        // A fault in a template is told once, not again for every screen that uses it.
        EXPECT_EQ(outcome.Output.find(fault.Problem), outcome.Output.rfind(fault.Problem));
        std::ofstream(content / fault.File) << shipped;
    }

    // Switched off, an entry needs no action.
    const std::string steps = Server::ReadFile(content / "tutorial/steps.yaml");
    std::string switchedOff = steps;
    for (const std::string line : {"    isActive: true\n", "    action: tutorial/actions/panel-opened\n"})
        switchedOff.erase(switchedOff.find(line), line.size());
    std::ofstream(content / "tutorial/steps.yaml") << switchedOff;
    const Outcome off = Validate(content);
    EXPECT_EQ(off.Status, 0) << off.Output;
    std::ofstream(content / "tutorial/steps.yaml") << steps;

    // A document may as well be on the web, a board may feed the ship only through its shield or its built-in
    // weapon, or fill its cells with a kind that the level requires, a comic page never waits for its pointer, and a
    // chest that scatters no boxes needs no level to draw one from. A hint pays no heed to a step's test of the level
    // in play.
    const Case alsoSound[] = {
        {"tutorial/steps.yaml", "{extends: tutorial/stages/free, needPanelRef: refs/boxes}",
         "{extends: tutorial/stages/free, needPanelRef: refs/boxes, isCheckActiveLevel: true}", ""},
        {"episodes/shattered-lane.yaml",
         "[[lane-1, 1, 0], [lane-2, 1, 1], [lane-3, 1, 0]]\n    HintNode: lane-3\n    "
         "KeysCount: 1\n    LBCount: 1\n",
         "[[lane-1, 1, 0], [lane-2, 1, 0], [lane-3, 1, 0]]\n    HintNode: lane-3\n    KeysCount: 1\n    LBCount: 0\n",
         ""},
        {"tutorial/conversations.yaml", "comic-ambush, timer: 3}]\n",
         "comic-ambush, timer: 3}]\n    pointerData: {stepMoveDuration: 0.1}\n", ""},
        {"app/account.yaml", "app/privacy.html", "https://example.com/privacy", ""},
        {"levels/lane-1.yaml", "  MinShapes: 4\n",
         "  MinShapes: 0\n  Shapes: {RandomShapes: [[10, pieces/wildcard], [1, pieces/shield]]}\n", ""},
        {"levels/lane-1.yaml", "  MinShapes: 4\n",
         "  MinShapes: 0\n  Shapes: {RandomShapes: [[10, pieces/wildcard], [1, pieces/cyan]]}\n", ""},
        {"levels/lane-3.yaml", "BoardConfig: boards/open\n",
         "BoardConfig: {extends: boards/open, MinShapes: 1, Shapes: {RandomShapes: [[10, pieces/wildcard], [1, "
         "pieces/red]]}}\nRequiredMatchIds: [matches/red]\n",
         ""},
    };
    for (const Case& variant : alsoSound)
    {
        const std::string shipped = Server::ReadFile(content / variant.File);
        std::string changed = shipped;
        changed.replace(changed.find(variant.Shipped), variant.Shipped.size(), variant.Damaged);
        std::ofstream(content / variant.File) << changed;
        const Outcome outcome = Validate(content);
        EXPECT_EQ(outcome.Status, 0) << variant.Damaged << outcome.Output;
        std::ofstream(content / variant.File) << shipped;
    }

    const Outcome sound = Validate(content);
    EXPECT_EQ(sound.Status, 0) << sound.Output;
    EXPECT_THAT(sound.Output, HasSubstr("scenes and templates, no problems"));
}

// A new file that nothing uses yet is still read, so a misspelt class is named before the file is put to use.
TEST(Validate, NamesAnAssetOfAClassThatDoesNotExist)
{
    const Server::Sandbox sandbox;
    const fs::path content = sandbox.Folder / "content";
    fs::copy(Engine::Assets::Folder(), content, fs::copy_options::recursive);
    fs::create_directory(content / "pieces");
    std::ofstream(content / "pieces" / "heavy-crate.yaml") << "type: ShapeConfigWraper\nHealth: 4\n";

    const Outcome outcome = Validate(content);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_THAT(outcome.Output, HasSubstr("pieces/heavy-crate.yaml:1: unknown asset type ShapeConfigWraper"));
}

// Such as the copy that lands in content/ below a folder that was already there.
TEST(Validate, NamesAFolderWithoutContentAsSuch)
{
    const Server::Sandbox sandbox;
    const Outcome outcome = Validate(sandbox.Folder);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_THAT(outcome.Output,
                HasSubstr(sandbox.Folder.string() + " has no database.yaml, so it is not a content folder"));
}

TEST(Validate, SaysSoWhenTheCheckOfTheGamesClassesDoesNotFinishEvenUnderACallerThatIgnoresItsChildren)
{
    const Server::Sandbox sandbox;
    const fs::path tool = sandbox.Folder / "ionweave-tool";
    fs::copy_file(Game::Program("ionweave-tool"), tool);
    const Outcome alone = Validate(Engine::Assets::Folder(), tool);
    EXPECT_EQ(alone.Status, 1);
    EXPECT_THAT(alone.Output,
                HasSubstr("were not checked: " + (sandbox.Folder / "ionweave-check").string() + " is missing"));
    std::ofstream(sandbox.Folder / "ionweave-check") << "#!/bin/sh\nkill -SEGV $$\n";
    fs::permissions(sandbox.Folder / "ionweave-check", fs::perms::owner_all);

    for (const std::string prefix : {"", "env --ignore-signal=CHLD "})
    {
        SCOPED_TRACE(prefix);
        const Outcome outcome = Validate(Engine::Assets::Folder(), tool, prefix);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(outcome.Output, HasSubstr("could not be checked: ionweave-check failed"));
        // One that finishes is heard whatever the caller does with its children.
        const Outcome sound = Validate(Engine::Assets::Folder(), Game::Program("ionweave-tool"), prefix);
        EXPECT_EQ(sound.Status, 0) << sound.Output;
    }
}

// A misspelt subcommand was answered as if none had been given.
TEST(ToolProgram, NamesAWordThatIsNoSubcommandAndTheSubcommandsThatThereAre)
{
    const std::pair<std::string, std::string> mistakes[] = {
        {"valdate", "There is no subcommand 'valdate': name validate or simulate"},
        {"--frob validate", "The following argument was not expected: --frob"},
        {"", "Name a subcommand: validate or simulate"},
    };
    for (const auto& [arguments, reason] : mistakes)
    {
        const Outcome outcome = RunTool(arguments);
        EXPECT_NE(outcome.Status, 0) << arguments;
        EXPECT_THAT(outcome.Output, HasSubstr(reason)) << arguments;
    }
}
}
