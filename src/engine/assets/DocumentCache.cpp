#include "engine/assets/DocumentCache.h"

#include "engine/assets/Yaml.h"
#include "utility/Bytes.h"
#include "utility/Errors.h"
#include "utility/PrivateFolders.h"
#include "utility/StableHash.h"
#include "utility/UserFolders.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine
{
namespace
{
using Utility::Node;

// Then the program that wrote it, the number of files, and for each its name, the hash and size of its text, its node,
// and the hash of that.
constexpr std::string_view Magic = "IWDOCS3\n";
// Deeper than the parser allows.
constexpr int MaxDepth = 200;

void AppendText(std::string& bytes, std::string_view text)
{
    Utility::AppendBytes(bytes, std::uint32_t(text.size()));
    bytes.append(text);
}

// A program that was ended while it wrote its draft of the file, by a signal or a power cut, left the draft behind.
// Each draft names its writer, so those of programs that no longer run can go.
void RemoveDraftsOfEndedWriters(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".";
    constexpr std::string_view Suffix = ".new";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.size() <= prefix.size() + Suffix.size() || !name.starts_with(prefix) || !name.ends_with(Suffix))
            continue;
        const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - Suffix.size());
        pid_t writer = 0;
        const auto [last, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
        if (fault == std::errc() && last == digits.data() + digits.size() && writer > 0 && kill(writer, 0) != 0 &&
            errno == ESRCH)
            std::filesystem::remove(entry->path(), error);
    }
}

// Each field of the node as it stands; false if a part of it names another file, which is not kept.
bool Write(const Node& node, const char* file, std::string& bytes)
{
    if (node.Where.File && node.Where.File != file)
        return false;
    Utility::AppendBytes(bytes, static_cast<std::uint8_t>(node.Type));
    Utility::AppendBytes(bytes, static_cast<std::uint8_t>(node.Where.File != nullptr));
    Utility::AppendBytes(bytes, std::int32_t(node.Where.Line));
    AppendText(bytes, node.Text);
    Utility::AppendBytes(bytes, std::uint32_t(node.Items.size()));
    for (const Node& item : node.Items)
        if (!Write(item, file, bytes))
            return false;
    Utility::AppendBytes(bytes, std::uint32_t(node.Members.size()));
    for (const Node::Member& member : node.Members)
    {
        AppendText(bytes, member.Name);
        if (!Write(member.Value, file, bytes))
            return false;
    }
    return true;
}

class DocumentReader : public Utility::BytesReader
{
public:
    explicit DocumentReader(std::string_view bytes) : BytesReader(bytes, "the document cache") {}

    std::string_view Text()
    {
        const auto size = Take<std::uint32_t>();
        return {Take(size), size};
    }

    Node Read(const char* file, int depth = 0)
    {
        if (depth > MaxDepth)
            throw Utility::FormatException("the document cache is nested too deeply");
        Node node;
        const auto type = Take<std::uint8_t>();
        if (type > static_cast<std::uint8_t>(Node::Kind::Object))
            throw Utility::FormatException("the document cache holds an unknown kind of node");
        node.Type = static_cast<Node::Kind>(type);
        node.Where.File = Take<std::uint8_t>() ? file : nullptr;
        node.Where.Line = Take<std::int32_t>();
        node.Text = Text();
        // Each node takes more than one byte, which bounds what a damaged count can ask for.
        const auto items = Take<std::uint32_t>();
        node.Items.reserve(std::min<std::size_t>(items, Left()));
        for (std::uint32_t index = 0; index < items; ++index)
            node.Items.push_back(Read(file, depth + 1));
        const auto members = Take<std::uint32_t>();
        node.Members.reserve(std::min<std::size_t>(members, Left()));
        for (std::uint32_t index = 0; index < members; ++index)
        {
            std::string name(Text());
            node.Members.push_back({std::move(name), Read(file, depth + 1)});
        }
        return node;
    }
};
}

DocumentCache::DocumentCache(std::filesystem::path file, std::string program)
    : _file(std::move(file)), _program(std::move(program))
{
}

std::string DocumentCache::ThisProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto size = error ? 0 : std::filesystem::file_size(self, error);
    const auto time = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(self, error);
    return error ? std::string() : std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

std::filesystem::path DocumentCache::InUsersFolder(const std::string& name)
{
    // Each program that plays the game (the game itself, its driver, its tests) has a file of its own, so that they
    // do not throw out each other's.
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    const std::string file = name + (program.empty() ? "" : "-" + program) + ".bin";
    const std::filesystem::path folder = Utility::UserCacheFolder();
    return folder.empty() ? folder : folder / "documents" / file;
}

void DocumentCache::Read()
{
    _read = true;
    // Only a plain file: a device such as /dev/zero would be read without end, and a pipe would hold the start.
    std::error_code error;
    if (!std::filesystem::is_regular_file(_file, error))
        return;
    std::ifstream stream(_file, std::ios::binary);
    if (!stream)
        return;
    std::ostringstream whole;
    whole << stream.rdbuf();
    try
    {
        DocumentReader reader(whole.view());
        if (std::string_view(reader.Take(Magic.size()), Magic.size()) != Magic || reader.Text() != _program)
            return;
        for (auto count = reader.Take<std::uint32_t>(); count > 0; --count)
        {
            std::string name(reader.Text());
            Kept kept;
            kept.Hash = reader.Take<std::uint64_t>();
            kept.Size = reader.Take<std::uint64_t>();
            kept.Bytes = reader.Text();
            kept.Check = reader.Take<std::uint64_t>();
            _kept.insert_or_assign(std::move(name), std::move(kept));
        }
        if (!reader.AtEnd())
            _kept.clear();
    }
    catch (const Utility::FormatException&)
    {
        _kept.clear();
    }
}

std::optional<Node> DocumentCache::FindKept(const std::string& name, std::uint64_t hash, std::size_t size,
                                            const char* file)
{
    const auto found = _kept.find(name);
    if (found == _kept.end() || found->second.Hash != hash || found->second.Size != size)
        return std::nullopt;
    try
    {
        // Damage that still reads as a node would otherwise change the content unseen.
        if (Utility::StableHash(found->second.Bytes) != found->second.Check)
            throw Utility::FormatException("the document cache is damaged");
        DocumentReader reader(found->second.Bytes);
        Node node = reader.Read(file);
        if (reader.AtEnd())
            return node;
    }
    catch (const Utility::FormatException&)
    {
    }
    _kept.erase(found);
    _changed = true;
    return std::nullopt;
}

Node DocumentCache::Parse(std::string_view text, const std::string& name)
{
    if (_file.empty() || _program.empty())
        return ParseYaml(text, name);
    if (!_read)
        Read();

    const std::uint64_t hash = Utility::StableHash(text);
    const char* file = Utility::InternFileName(name);
    if (std::optional<Node> kept = FindKept(name, hash, text.size(), file))
        return std::move(*kept);

    Node node = ParseYaml(text, name);
    if (Kept kept{.Hash = hash, .Size = text.size()}; Write(node, file, kept.Bytes))
    {
        kept.Check = Utility::StableHash(kept.Bytes);
        _kept.insert_or_assign(name, std::move(kept));
        _changed = true;
    }
    return node;
}

void DocumentCache::Save()
{
    if (!std::exchange(_changed, false) || _file.empty() || _program.empty())
        return;
    std::string bytes(Magic);
    AppendText(bytes, _program);
    Utility::AppendBytes(bytes, std::uint32_t(_kept.size()));
    for (const auto& [name, kept] : _kept)
    {
        AppendText(bytes, name);
        Utility::AppendBytes(bytes, kept.Hash);
        Utility::AppendBytes(bytes, std::uint64_t(kept.Size));
        AppendText(bytes, kept.Bytes);
        Utility::AppendBytes(bytes, kept.Check);
    }

    // Another program of the game may be writing it too: each writes a whole file of its own and puts it in place.
    std::error_code ignored;
    Utility::CreatePrivateFolders(_file.parent_path(), ignored);
    RemoveDraftsOfEndedWriters(_file);
    std::filesystem::path draft = _file;
    draft += "." + std::to_string(getpid()) + ".new";
    if (std::ofstream stream(draft, std::ios::binary | std::ios::trunc); !(stream << bytes && stream.flush()))
    {
        std::filesystem::remove(draft, ignored);
        return;
    }
    std::filesystem::rename(draft, _file, ignored);
    if (ignored)
        std::filesystem::remove(draft, ignored);
}
}
