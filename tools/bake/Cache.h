#pragma once

#include "tools/bake/Files.h"

#include <atomic>
#include <functional>

namespace Bake
{
// Finished pictures and sounds, named by a hash of all that went into them, the baker's own code included. It lives
// outside the build folder, so every checkout shares the slow work. What a build of the baker makes itself lies in a
// folder of that build's own, and only the few builds used last keep theirs. Any number of threads and processes may
// use it at once.
class Cache
{
public:
    // What is made by one build of the baker is never handed to another, which may make it differently: `baker` stands
    // for the build, and by default it is the running program itself.
    explicit Cache(Path folder, std::string baker = ThisBaker());

    // A hash of the running program's bytes. Builds from the same code in any checkout have the same bytes.
    static std::string ThisBaker();

    // Under the XDG cache folder; empty if the user has none.
    static Path UsersFolder();

    // The file made from `ingredients`. If there is none yet, `make` writes it to the path that it is given, and may
    // keep scratch files in that path's folder.
    Path Get(std::string_view ingredients, std::string_view extension, const std::function<void(const Path&)>& make);
    // The same for a file that another program makes, where `ingredients` hold all that it is given, its command line
    // included. Every build of the baker shares these.
    Path GetFromProgram(std::string_view ingredients, std::string_view extension,
                        const std::function<void(const Path&)>& make);

    // How many files were not found and had to be made.
    int MadeCount() const { return _madeCount; }

    // Deletes what no build has asked for in a month, and the own files of all but the builds used last.
    void Prune() const;

    // How many builds of the baker keep their own files: one for each preset, and a few to go back to.
    static constexpr std::size_t KeptBuilds = 8;

private:
    Path Find(const Path& folder, std::string_view key, std::string_view extension,
              const std::function<void(const Path&)>& make);

    Path _folder;
    Path _own;
    std::atomic<int> _madeCount = 0;
};
}
