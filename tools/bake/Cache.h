#pragma once

#include "tools/bake/Files.h"

#include <atomic>
#include <functional>

namespace Bake
{
// Finished pictures and sounds, named by a hash of all that went into them. It lives outside the build folder, so
// every preset and checkout shares the slow work. Any number of threads and processes may use it at once.
class Cache
{
public:
    explicit Cache(Path folder);

    // Under the XDG cache folder; empty if the user has none.
    static Path UsersFolder();

    // The file made from `ingredients`. If there is none yet, `make` writes it to the path that it is given, and may
    // keep scratch files in that path's folder.
    Path Get(std::string_view ingredients, std::string_view extension, const std::function<void(const Path&)>& make);

    // How many files were not found and had to be made.
    int MadeCount() const { return _madeCount; }

    // Deletes what no build has asked for in a month.
    void Prune() const;

private:
    Path _folder;
    std::atomic<int> _madeCount = 0;
};
}
