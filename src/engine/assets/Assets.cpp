/*
 * Turns content paths into asset objects: it finds and parses documents, merges in what they
 * extend, creates an object of the registered type and fills its fields. Load opens a batch, in
 * which Resolve takes a loaded asset or has Read make one, and the reader comes back to Resolve
 * for the assets that its fields refer to. When the outermost batch ends, the after-reading hooks
 * run for all that was read, and then the assets are activated. One Store holds the state that all
 * of this shares.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/ContentFolders.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/DocumentCache.h"
#include "engine/assets/Yaml.h"
#include "utility/json/Fields.h"
#include "utility/json/SerializationException.h"

#include <fstream>
#include <map>
#include <sstream>

namespace Engine
{
namespace
{
using Utility::Node;
using Utility::RecordType;
namespace fs = std::filesystem;

// Nothing else detects a cycle of `extends`. A chain of 16 links is accepted, and a 17th fails.
constexpr int MaxExtendsDepth = 16;
// An asset written inline may extend the file that holds it, and each copy then holds another. The game's deepest
// chain of assets, each within or named by the one before, is about ten long.
constexpr int MaxNesting = 100;

struct Store
{
    ContentFolders Files;
    // An empty entry records that nothing was found, so the path is not searched for again until
    // Clear or SetDocument.
    std::map<std::string, std::optional<Node>> Documents;
    // Inline assets are not in here, since no reference can name them.
    std::map<std::string, Asset*> ByPath;
    std::vector<Asset*> Loaded;
    // Never emptied, not even by Clear or after a failed load, so pointers to assets stay valid.
    std::vector<std::shared_ptr<Asset>> Owned;
    std::vector<Asset*> Unfinished; // read in this batch, each after what it refers to
    int BatchDepth = 0;
    int Nesting = 0; // assets being read, each within the one before
    std::unique_ptr<DocumentCache> Parsed;
    Utility::Event<> Cleared;
};

Store& State()
{
    // Never destroyed, so that assets can still be used while other static objects are torn down
    // at exit.
    static auto* const store = new Store;
    return *store;
}

std::optional<Node> ReadDocument(const std::string& path)
{
    if (const auto file = State().Files.Find(path + ".yaml"))
    {
        std::ifstream stream(*file);
        if (!stream)
            throw Utility::SerializationException("Cannot read " + file->string());
        std::ostringstream text;
        text << stream.rdbuf();
        if (DocumentCache* parsed = State().Parsed.get())
            return parsed->Parse(text.view(), path + ".yaml");
        return ParseYaml(text.view(), path + ".yaml");
    }

    // The part before the last slash is itself looked up as a document, so collections may nest:
    // "a/b/c" can be entry c of a/b.yaml, or of entry b within a.yaml.
    const std::size_t slash = path.rfind('/');
    const Node* collection = slash != path.npos ? Assets::FindDocument(path.substr(0, slash)) : nullptr;
    const Node* entries = collection ? collection->Find("assets") : nullptr;
    const Node* found = entries ? entries->Find(path.substr(slash + 1)) : nullptr;
    if (!found)
        return std::nullopt;

    // An entry with nothing written after its name becomes an empty object, so that it can take
    // the collection's type and be read with defaults.
    Node entry = found->IsNull() ? Node::MakeObject(found->Where) : *found;
    // The collection's type is only a default. An entry that extends another asset does not get
    // it, because as a field of its own it would override the type of that base.
    if (const Node* type = collection->Find("type");
        type && entry.IsObject() && !entry.Find("type") && !entry.Find("extends"))
        entry.Set("type", *type);
    return entry;
}

bool HoldsAssets(const Node& document)
{
    return document.Find("type") || document.Find("extends") || document.Find("assets");
}

// The asset's own fields over those of the assets that it extends.
Node Flatten(const Node& node, ContentReader& reader, int depth = 0)
{
    if (!node.IsObject())
        reader.FailExpected(node, "an asset or its path");
    const Node* extends = node.Find("extends");
    if (!extends)
        return node;

    const Node* base = Assets::FindDocument(extends->Text);
    if (!base || depth == MaxExtendsDepth)
        reader.Fail(*extends, base ? "the asset extends itself" : "there is no asset " + extends->Text);
    // The base is flattened first, down its whole chain, so the nearest asset wins. With {a: 1, b:
    // 2} as base, an asset that sets b to 3 ends up with a as 1 and b as 3.
    Node merged = Flatten(*base, reader, depth + 1);
    // Keeps the place of the extending asset rather than the base's, since Read takes the asset's
    // Place from it.
    merged.Where = node.Where;
    for (const auto& [name, value] : node.Members)
        if (name != "extends")
            merged.Set(name, value);
    return merged;
}

// So that loading its path reads it anew.
void Forget(const Asset* asset)
{
    std::erase_if(State().ByPath, [&](const auto& entry) { return entry.second == asset; });
    std::erase(State().Unfinished, asset);
}

// The full object and its Asset part may lie at different addresses, and the hooks of a record
// type need the full one.
std::pair<void*, const RecordType*> Whole(Asset& asset)
{
    const auto [whole, type] = Asset::Schema().Actual(&asset);
    return {const_cast<void*>(whole), type};
}
}

DESCRIBE(Asset) {}

void ThrowUnsetAsset(const char* field)
{
    Utility::ThrowNullReference(field ? field : "An asset reference");
}

Utility::TypeRegistry& Types()
{
    static auto* const types = new Utility::TypeRegistry;
    return *types;
}

const fs::path& Assets::Folder()
{
    return State().Files.Folders.front();
}

void Assets::SetFolder(fs::path folder)
{
    // Replaces the whole list, so folders from earlier AddFolder calls are dropped. Documents
    // already looked up stay cached.
    State().Files.Folders = {std::move(folder)};
}

void Assets::KeepParsedFiles(const fs::path& file)
{
    if (file.empty())
        State().Parsed.reset();
    else if (!State().Parsed || State().Parsed->File() != file)
        State().Parsed = std::make_unique<DocumentCache>(file);
}

void Assets::SaveParsedFiles()
{
    if (State().Parsed)
        State().Parsed->Save();
}

void Assets::AddFolder(fs::path folder)
{
    State().Files.Folders.push_back(std::move(folder));
}

const std::vector<fs::path>& Assets::Folders()
{
    return State().Files.Folders;
}

Asset& Assets::Load(const std::string& path, const RecordType& expected)
{
    Asset* asset = nullptr;
    ContentReader reader(path);
    // Wrapping the path in a text node sends it down the same route as a reference in content,
    // type check included.
    Batch([&] { asset = &Resolve(Node::MakeText(path), expected, reader); });
    return *asset;
}

void Assets::Batch(const std::function<void()>& read)
{
    Store& store = State();
    // Marks where this batch's own assets begin, so that a failure forgets these and keeps what an
    // enclosing batch had read before.
    const std::size_t firstNew = store.Owned.size();
    if (++store.BatchDepth == 1)
        store.Files.StartListing();
    try
    {
        read();
        // Counts by index because a hook may load more assets. That nested batch appends to
        // Unfinished, which can move its elements, and this loop then reaches the new ones too.
        if (store.BatchDepth == 1)
            for (std::size_t i = 0; i < store.Unfinished.size(); ++i)
            {
                const auto [whole, type] = Whole(*store.Unfinished[i]);
                type->RunAfterReading(whole);
            }
    }
    catch (...)
    {
        if (--store.BatchDepth == 0)
            store.Files.StopListing();
        for (std::size_t i = firstNew; i < store.Owned.size(); ++i)
            Forget(store.Owned[i].get());
        throw;
    }

    // A nested batch leaves its assets in Unfinished for the outermost one, as those around them
    // may be only half read.
    if (--store.BatchDepth > 0)
        return;
    store.Files.StopListing();
    // Unfinished is emptied first, so that a Load called from an Activate starts a batch of its
    // own with a clean list.
    Activate(std::exchange(store.Unfinished, {}));
}

// If the third of these throws, the second and then the first are deactivated, the third is not,
// and all of them are forgotten.
void Assets::Activate(const std::vector<Asset*>& finished)
{
    Store& store = State();
    for (std::size_t i = 0; i < finished.size(); ++i)
        try
        {
            finished[i]->Activate();
            store.Loaded.push_back(finished[i]);
        }
        catch (...)
        {
            // As with a fault in reading, the next load meets the fault again rather than an asset that never became
            // whole; what this batch activated before it is undone.
            while (i-- > 0)
            {
                std::erase(store.Loaded, finished[i]);
                finished[i]->Deactivate();
            }
            for (const Asset* asset : finished)
                Forget(asset);
            throw;
        }
}

Asset& Assets::Resolve(const Node& reference, const RecordType& expected, ContentReader& referrer)
{
    Asset* asset = nullptr;
    if (!reference.IsText())
        asset = &Read(reference, {}, expected, referrer);
    else if (const auto loaded = State().ByPath.find(reference.Text); loaded != State().ByPath.end())
        asset = loaded->second;
    else if (const Node* document = FindDocument(reference.Text))
        asset = &Read(*document, reference.Text, expected, referrer);
    else
        referrer.Fail(reference, "there is no asset " + reference.Text);

    // Checked for every route, because an asset already loaded through one field may be of the
    // wrong type for another.
    if (const RecordType& type = *Whole(*asset).second; !type.IsA(expected))
        referrer.Fail(reference, "expected " + expected.Name() + ", but " + asset->Path() + " is " + type.Name());
    return *asset;
}

Asset& Assets::Read(const Node& written, const std::string& path, const RecordType& expected, ContentReader& referrer)
{
    // Declared before the count is raised, so that each increase is undone on every way out,
    // including the failure just below.
    struct Leave
    {
        ~Leave() { --State().Nesting; }
    } const leave;
    if (++State().Nesting > MaxNesting)
        referrer.Fail(written, "more than " + std::to_string(MaxNesting) +
                                   " assets lie within each other here: one contains itself");

    // Most assets extend none, and are read as they were written rather than from a copy.
    std::optional<Node> merged;
    if (!written.IsObject() || written.Find("extends"))
        merged = Flatten(written, referrer);
    const Node& node = merged ? *merged : written;
    // Without a `type`, the asset takes the type that the referring field expects.
    const Node* typeName = node.Find("type");
    const RecordType* type = typeName ? Types().Find(typeName->Text) : &expected;
    if (!type)
        referrer.Fail(*typeName, "unknown asset type " + typeName->Text);
    if (!type->IsA(Asset::Schema()))
        referrer.Fail(typeName ? *typeName : node,
                      type->Name() + " is no asset: no BASE in its DESCRIBE leads to Asset");
    if (!type->CanCreate())
        referrer.Fail(node, type->Name() + " is abstract: name the asset's type");

    const std::shared_ptr<void> whole = type->Create();
    Asset& asset = *static_cast<Asset*>(type->Upcast(whole.get(), Asset::Schema()));
    // An inline asset is named after its holder and field, and is not entered in ByPath.
    asset._path = path.empty() ? referrer.Subject() + "." + referrer.Path() : path;
    asset._place = node.Where.ToString();
    // This shared pointer owns the whole object but points at its Asset part. It is stored before
    // the fields are read, so that Batch can find and forget the asset if reading fails.
    State().Owned.emplace_back(whole, &asset);
    // Known before it is read, because something that it refers to may refer back.
    if (!path.empty())
        State().ByPath.emplace(path, &asset);

    ContentReader reader(asset._path);
    reader.ReadTop(*type, whole.get(), node);
    // Added only after its fields are read, so what it refers to comes first. In a cycle, where A
    // refers to B and B back to A, B receives the half-read A and is finished before it.
    State().Unfinished.push_back(&asset);
    return asset;
}

void Assets::SetDocument(const std::string& path, std::string_view yaml)
{
    // Takes the place of any file at that path, but an asset already loaded from there stays as it
    // is until Clear.
    State().Documents[path] = ParseYaml(yaml, path + ".yaml");
}

const Node* Assets::FindDocument(const std::string& path)
{
    auto found = State().Documents.find(path);
    // ReadDocument may come back here for a collection and add entries. Map elements do not move
    // when others are added, so nodes handed out earlier remain valid while further assets are
    // read.
    if (found == State().Documents.end())
        found = State().Documents.emplace(path, ReadDocument(path)).first;
    return found->second ? &*found->second : nullptr;
}

const Node& Assets::Document(const std::string& path)
{
    if (const Node* document = FindDocument(path))
        return *document;
    throw Utility::SerializationException("There is no file " + (Folder() / path).string() + ".yaml");
}

bool Assets::HasDocument(const std::string& path)
{
    // The file is looked for first, which avoids parsing it; only entries of a collection need the
    // second look.
    return State().Files.Find(path + ".yaml") || FindDocument(path);
}

bool Assets::HasResource(const std::string& path)
{
    ContentFolders& files = State().Files;
    return files.Find(path + ".svg") || files.Find(path + ".sox") || files.Find(path + ".score");
}

std::vector<std::string> Assets::ListAssets(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const std::string& path : State().Files.ListDocuments(folder))
    {
        const Node& document = Document(path);
        if (const Node* entries = document.Find("assets"))
            for (const Node::Member& entry : entries->Members)
                paths.push_back(path + "/" + entry.Name);
        else if (HoldsAssets(document))
            paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> Assets::ListTemplates(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const std::string& path : State().Files.ListDocuments(folder))
        if (!HoldsAssets(Document(path)))
            paths.push_back(path);
    return paths;
}

const std::vector<Asset*>& Assets::Loaded()
{
    return State().Loaded;
}

void Assets::Clear()
{
    Store& store = State();
    // In reverse order of activation, so that an asset is deactivated before those that were
    // activated ahead of it.
    for (; !store.Loaded.empty(); store.Loaded.pop_back())
        store.Loaded.back()->Deactivate();
    store.ByPath.clear();
    store.Documents.clear();
    // Comes last, when listeners find the store already empty.
    store.Cleared.Invoke();
}

Utility::Event<>& Assets::Cleared()
{
    return State().Cleared;
}
}
