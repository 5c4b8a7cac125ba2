#pragma once

#include "engine/assets/Asset.h"
#include "utility/Event.h"
#include "utility/json/Node.h"
#include "utility/json/TypeRegistry.h"

#include <filesystem>

namespace Engine
{
class ContentReader;

// The asset and component classes that content can name.
Utility::TypeRegistry& Types();

// The store of everything that is loaded from content/. It needs no graphics. Wrong content throws
// SerializationException with the file, the line and the field, and leaves the store as it was; so does an asset whose
// activation fails, with whatever error that throws.
class Assets
{
public:
    // By default the content/ folder of the checkout that the running program was built in.
    static const std::filesystem::path& Folder();
    static void SetFolder(std::filesystem::path folder);
    // Another folder to look in when a path is not found: for test content that builds on the game's.
    static void AddFolder(std::filesystem::path folder);
    // In the order in which they are searched.
    static const std::vector<std::filesystem::path>& Folders();
    // From now on, the files that are parsed are kept in that file for the next run (DocumentCache), which
    // SaveParsedFiles writes if it has changed. Empty keeps none, as at first.
    static void KeepParsedFiles(const std::filesystem::path& file);
    static void SaveParsedFiles();

    // Loads it, and all that it refers to, on the first call. "pieces/crate" is the file pieces/crate.yaml, or the
    // entry crate under `assets:` in pieces.yaml.
    template <class T>
    static T& Load(const std::string& path)
    {
        return dynamic_cast<T&>(Load(path, T::Schema()));
    }
    static Asset& Load(const std::string& path, const Utility::RecordType& expected);

    // Makes an asset from text, as if it were the file at that path.
    template <class T>
    static T& LoadText(const std::string& path, std::string_view yaml)
    {
        SetDocument(path, yaml);
        return Load<T>(path);
    }
    // The same for a file of any kind, which is read when something refers to it.
    static void SetDocument(const std::string& path, std::string_view yaml);

    // The paths of the assets, or of the templates and scenes, under a folder or in a file of several: by file, in
    // sorted order, and a file's entries in their own order. A file holds assets if it has `type`, `extends` or
    // `assets` at its top.
    static std::vector<std::string> ListAssets(const std::string& folder = {});
    static std::vector<std::string> ListTemplates(const std::string& folder = {});
    // Everything loaded so far, inline assets included, in the order of activation.
    static const std::vector<Asset*>& Loaded();

    // A parsed file, or an entry of one.
    static const Utility::Node& Document(const std::string& path);
    static const Utility::Node* FindDocument(const std::string& path);
    static bool HasDocument(const std::string& path);
    // Whether there is a source file for that sprite or sound.
    static bool HasResource(const std::string& path);

    // For tools and tests: deactivates and forgets everything. The memory stays valid.
    static void Clear();
    static Utility::Event<>& Cleared();

private:
    friend class ContentReader;
    friend class SceneBuilder;

    // Runs `read`; when the outermost of these ends, runs the hooks of the assets that were read within it.
    static void Batch(const std::function<void()>& read);
    // Those that a whole batch has read, in the order read, which then count as loaded; all or none.
    static void Activate(const std::vector<Asset*>& finished);
    static Asset& Resolve(const Utility::Node& reference, const Utility::RecordType& expected, ContentReader& referrer);
    static Asset& Read(const Utility::Node& node, const std::string& path, const Utility::RecordType& expected,
                       ContentReader& referrer);
};
}
