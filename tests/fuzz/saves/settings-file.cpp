// Any bytes as the settings file in the data folder, opened as the game opens it at start-up. A file that cannot be
// read is moved aside with every byte kept, and the store starts empty and can save; one that is read is left as it
// is, and what it held is saved in a form that reads back to the same text. settings-file.dict holds its words.
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"
#include "tests/fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

std::string Saved(Engine::SettingsStore& store, const fs::path& file)
{
    // Saving writes only what changed, so a change that undoes itself makes it write.
    store.SetInt("fuzz.touched", 1);
    store.Remove("fuzz.touched");
    if (!store.Save())
        __builtin_trap();
    return Engine::ReadFileIfPresent(file).value_or("");
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fuzz::ScratchFolder folder("ionweave-fuzz-settings-file");
    for (const auto& entry : fs::directory_iterator(folder.Path))
        fs::remove(entry.path());
    const fs::path file = folder.Path / "settings.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    Engine::SettingsStore store;
    store.Open(file);
    if (const fs::path aside = store.TakeSetAside(); !aside.empty())
    {
        if (Engine::ReadFileIfPresent(aside) != bytes || fs::exists(file) || store.Has("AUDIO_MUSIC_VOLUME"))
            __builtin_trap();
        Saved(store, file);
        return 0;
    }
    if (Engine::ReadFileIfPresent(file) != bytes)
        __builtin_trap();

    const std::string written = Saved(store, file);
    store.Open(file);
    if (!store.TakeSetAside().empty() || Saved(store, file) != written)
        __builtin_trap();
    return 0;
}
