/*
 * Checks the two folder arguments, picks a place for the cache and bakes the content folder into
 * the baked one. Whatever goes wrong travels as an exception to main, which prints it and returns
 * 1, so that the build stops.
 */
#include "tools/bake/Baker.h"
#include "tools/bake/Cache.h"
#include "utility/PrivateFolders.h"

#include <iostream>

namespace
{
constexpr const char* Usage = "Usage: ionweave-bake CONTENT-FOLDER BAKED-FOLDER";

// A build may run as a user without a home to write to.
Bake::Path CacheFolder(const Bake::Path& baked)
{
    const Bake::Path folder = Bake::Cache::UsersFolder();
    std::error_code error;
    Utility::CreatePrivateFolders(folder, error);
    return error ? baked / "cache" : folder;
}
}

int main(int count, char** arguments)
{
    if (count == 2 && std::string_view(arguments[1]) == "--help")
    {
        std::cout << Usage << "\nTurns SVG files into atlases and sound recipes into clips. The build runs it.\n";
        return 0;
    }
    try
    {
        // The program's own name counts too, so two folders make 3. Unlike --help, a wrong count
        // sends the usage to the error stream and fails.
        if (count != 3)
            throw std::runtime_error(Usage);
        const Bake::Path content = arguments[1];
        const Bake::Path baked = arguments[2];
        if (!std::filesystem::is_directory(content))
            throw std::runtime_error(content.string() + " is not a folder");

        Bake::Cache cache(CacheFolder(baked));
        Bake::BakeContent(content, baked, cache);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
