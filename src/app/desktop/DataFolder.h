#pragma once

#include <filesystem>

namespace Game
{
// The claim of one running game on its data folder. Two games in one folder would overwrite each other's session.
class DataFolder
{
public:
    // The "ionweave" folder in the user's data home.
    static std::filesystem::path Default();

    // Creates the folder. Throws if another game holds it.
    explicit DataFolder(const std::filesystem::path& folder);
    DataFolder(const DataFolder&) = delete;
    ~DataFolder();

private:
    int _lock = -1;
};
}
