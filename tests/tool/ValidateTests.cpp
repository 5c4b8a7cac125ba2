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
        {"tutorial/conversations.yaml", "    Name: shop\n", "    Name: shops\n",
         "hintList[5].conversationData: tutorial/conversations/shop has the Name 'shops', but the entry's is 'shop'"},
        {"tutorial/conversations.yaml", "    Name: boxes-tab\n    isHaveDependensStep: true\n", "    Name: boxes-tab\n",
         "hintList[2].conversationData: tutorial/conversations/boxes-tab must have isHaveDependensStep: true, as the "
         "next entry starts on previous-step-over"},
        // A language needs more than its texts: to be offered, a code of its own, and a flag on its button.
        {"texts/all.yaml", "[texts/en, texts/de]", "[texts/en]",
         "texts/de.yaml:1: texts/de: it is not in the Languages of texts/all.yaml, so the settings do not offer it"},
        {"texts/de.yaml", "Code: de", "Code: en", "texts/all: Languages[1]: texts/de has the Code en, as texts/en has"},
        {"app/language-button.yaml", ", de: art/app/flag-de", "",
         "texts/all: Languages[1]: app/language-button has no flag for de in its flagLocal, so its button shows a "
         "blank square"},
        {"tutorial/stages.yaml", "[episodes/shattered-lane, lane-1]", "[episodes/shattered-lane, lane-chest-1]",
         "stepList[0].requirement.needActiveNodeGuid.Node: there is no level lane-chest-1 in episodes/shattered-lane"},
        {"tutorial/stages.yaml", "needCompletedNodeGuid: [episodes/shattered-lane, lane-2]",
         "needCompletedNodeGuid: [episodes/shattered-lane, entry]",
         "stepList[12].requirement.needCompletedNodeGuid.Node: there is no level entry in episodes/shattered-lane"},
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
    std::ofstream(sandbox.Folder / "ionweave-check") << "#!/bin/sh\nkill -SEGV $$\n";
    fs::permissions(sandbox.Folder / "ionweave-check", fs::perms::owner_all);

    for (const std::string prefix : {"", "env --ignore-signal=CHLD "})
    {
        SCOPED_TRACE(prefix);
        const Outcome outcome = Validate(Engine::Assets::Folder(), tool, prefix);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(outcome.Output, HasSubstr("could not be checked: ionweave-check failed"));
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
