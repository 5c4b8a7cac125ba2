// The driver as an engineer runs it: on a copy of the content, as a designer tries a change out before it goes into
// the game, and with the mistakes that a command line invites.
#include "engine/assets/Assets.h"
#include "tests/app/Program.h"
#include "tests/server/Sandbox.h"
#include "tests/server/ShellWord.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sys/wait.h>

namespace Game
{
namespace
{
namespace fs = std::filesystem;

// The exit status and what the driver printed on both streams.
std::pair<int, std::string> RunDrive(const std::string& arguments, const std::string& environment = "")
{
    const std::string command =
        environment + " " + Server::ShellWord(Program("ionweave-drive").string()) + " " + arguments + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (run == nullptr)
        return {-1, "popen failed"};
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
        output.append(buffer, got);
    const int status = pclose(run);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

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
        << std::quoted(
               (fs::absolute(Engine::Assets::Folder()).parent_path() / "tests/scripts/steps/sign-in.play").string())
        << "\nwait \"text:The Trial Lane\" 5\n";
    // From a shell whose TMPDIR names a folder that has since gone, too.
    const auto [status, output] =
        RunDrive(Server::ShellWord(script.string()) + " --content " + Server::ShellWord(content.string()),
                 "env TMPDIR=" + Server::ShellWord((sandbox.Folder / "gone").string()));
    EXPECT_EQ(status, 0) << output;
}

void ExpectRefused(const std::string& arguments, const std::string& reason)
{
    const auto [status, output] = RunDrive(arguments);
    EXPECT_NE(status, 0) << arguments;
    EXPECT_THAT(output, testing::HasSubstr(reason)) << arguments;
}

// Read as a file, a folder is a script of no lines, which would pass.
TEST(DriveProgram, RefusesAScriptOrAnIncludeThatIsNotOneScript)
{
    const Server::Sandbox sandbox;
    const fs::path script = sandbox.Folder / "folder.play";
    std::ofstream(script) << "include \"" << sandbox.Folder.string() << "\"\n";
    ExpectRefused(Server::ShellWord(sandbox.Folder.string()), sandbox.Folder.string() + " is a folder, not a script");
    ExpectRefused(Server::ShellWord(script.string()), sandbox.Folder.string() + " is a folder, not a script");

    // A path with blanks that was not quoted was called an unknown command.
    const fs::path unquoted = sandbox.Folder / "unquoted.play";
    std::ofstream(unquoted) << "include my steps.play\n";
    ExpectRefused(Server::ShellWord(unquoted.string()),
                  "unquoted.play:1: include takes one script; quote a path that has blanks");
}

// A size that no window has took screenshots at the design size, and one too large failed at the first of them.
TEST(DriveProgram, RefusesASizeThatNoWindowHas)
{
    const Server::Sandbox sandbox;
    const fs::path file = sandbox.Folder / "empty.play";
    std::ofstream{file};
    const std::string empty = Server::ShellWord(file.string());
    const std::pair<std::string, std::string> sizes[] = {{"0x0", "0"}, {"-5x960", "-5"}, {"540x9000", "9000"}};
    for (const auto& [size, wrong] : sizes)
        ExpectRefused(empty + " --size " + size, "--size: Value " + wrong + " not in range 90 to 8192");
    EXPECT_EQ(RunDrive(empty + " --size 540x960"), std::pair(0, std::string()));
}

// Started from a script that has closed its output, the game's log took the number of the first file opened, which is
// the data folder's lock.
TEST(DriveProgram, WithoutAnOutputItPlaysAndItsLogGoesIntoNoFile)
{
    const Server::Sandbox sandbox;
    const fs::path folder = sandbox.Folder / "data";
    const fs::path script = fs::absolute(Engine::Assets::Folder()).parent_path() / "tests/scripts/steps/sign-in.play";
    const std::string drive = Server::ShellWord(Program("ionweave-drive").string()) + " " +
                              Server::ShellWord(script.string()) + " --data-dir " + Server::ShellWord(folder.string());
    const int status = std::system(("sh -c " + Server::ShellWord("exec " + drive + " >&-")).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Server::ReadFile(folder / "lock"), "");
}
}
}
