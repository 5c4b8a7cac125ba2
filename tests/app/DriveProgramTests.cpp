// The driver run on a copy of the content, as a designer tries a change out before it goes into the game.
#include "engine/assets/Assets.h"
#include "tests/app/Program.h"
#include "tests/server/Sandbox.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <sys/wait.h>

namespace Game
{
namespace
{
namespace fs = std::filesystem;

TEST(DriveProgram, PlaysTheContentFolderThatItIsGivenInPlaceOfTheShippedOne)
{
    const Server::Sandbox sandbox;
    const fs::path content = sandbox.Folder / "content";
    fs::copy(Engine::Assets::Folder(), content, fs::copy_options::recursive);
    const fs::path texts = content / "texts/en.yaml";
    std::string english = Server::ReadFile(texts);
    const std::string shipped = "EpisodeShatteredLane: The Shattered Lane";
    ASSERT_NE(english.find(shipped), std::string::npos);
    english.replace(english.find(shipped), shipped.size(), "EpisodeShatteredLane: The Trial Lane");
    std::ofstream(texts) << english;

    const fs::path script = sandbox.Folder / "trial.play";
    std::ofstream(script)
        << "include "
        << (fs::absolute(Engine::Assets::Folder()).parent_path() / "tests/scripts/steps/sign-in.play").string()
        << "\nwait \"text:The Trial Lane\" 5\n";
    // From a shell whose TMPDIR names a folder that has since gone, too.
    const std::string command = "env TMPDIR='" + (sandbox.Folder / "gone").string() + "' '" +
                                Program("ionweave-drive").string() + "' '" + script.string() + "' --content '" +
                                content.string() + "' 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
        output.append(buffer, got);
    const int status = pclose(run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}
}
}
