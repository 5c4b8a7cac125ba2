// Any bytes as the stored session in the data folder, where a desktop without a keyring keeps it: read through the
// protected store, and taken as the session that the sign-in restores. The store gives the file's bytes as they are.
// A session that cannot be understood is moved aside with every byte kept; one that is understood is kept again in a
// form that reads back to the same text. session-file.dict holds the record's member names.
#include "app/desktop/ProtectedStore.h"
#include "app/Environment.h"
#include "backend-client/model/Account.h"
#include "engine/platform/AtomicFile.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

constexpr const char* Key = "LoginDataKey";

struct Folder : Fuzz::ScratchFolder
{
    Folder() : ScratchFolder("ionweave-fuzz-session-file") { Game::Environment::Current().DataFolder = Path; }
};

std::string Written(const WebClient::AuthenticationResponse& session)
{
    return Utility::ToJson(session, {.Dialect = Utility::Dialect::Wire});
}

WebClient::AuthenticationResponse Read(const std::string& text)
{
    return Utility::FromJson<WebClient::AuthenticationResponse>(text, Utility::Dialect::Wire);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    for (const auto& entry : fs::directory_iterator(folder.Path))
        fs::remove(entry.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder.Path / Key, std::ios::binary) << bytes;

    const Game::ProtectedStore store(folder.Path);
    if (!store.Has(Key) || store.Read(Key) != bytes)
        __builtin_trap();
    // An empty one is no session, as the sign-in sees it.
    if (bytes.empty())
        return 0;
    std::string written;
    try
    {
        written = Written(Read(bytes));
    }
    catch (const std::exception&)
    {
        // What the sign-in does with a session that it cannot read.
        const fs::path aside = store.SetAside(Key);
        if (store.Has(Key) || Engine::ReadFileIfPresent(aside) != bytes)
            __builtin_trap();
        return 0;
    }
    store.Write(Key, written);
    if (Written(Read(store.Read(Key).value())) != written)
        __builtin_trap();
    return 0;
}
