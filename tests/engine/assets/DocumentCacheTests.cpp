/*
 * Checks the cache that keeps parsed YAML documents in a file between runs. Most tests follow one
 * cycle: a first DocumentCache parses and saves, a second one opens the same path, and its nodes
 * are compared with what ParseYaml gives for the same text. Several tests also compare the saved
 * file byte for byte, which requires that the same documents give the same bytes each time. The
 * last test goes through Assets instead and changes its process-wide folders, which it has to
 * undo.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/assets/DocumentCache.h"
#include "engine/assets/Yaml.h"
#include "utility/json/SerializationException.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace Engine;
using testing::ThrowsMessage;
using Utility::Node;
namespace fs = std::filesystem;

namespace
{
// Every field, the file's interned name and each line included.
void ExpectSame(const Node& read, const Node& parsed, const std::string& where)
{
    // An ASSERT leaves only the current call, so a difference deep in the tree ends that branch
    // while its siblings are still compared.
    ASSERT_EQ(read.Type, parsed.Type) << where;
    EXPECT_EQ(read.Text, parsed.Text) << where;
    EXPECT_EQ(read.Where.File, parsed.Where.File) << where;
    EXPECT_EQ(read.Where.Line, parsed.Where.Line) << where;
    // Has to stop here on a difference, since the loop indexes both lists by the size of the first
    // and could run past the end of the second.
    ASSERT_EQ(read.Items.size(), parsed.Items.size()) << where;
    for (std::size_t index = 0; index < read.Items.size(); ++index)
        ExpectSame(read.Items[index], parsed.Items[index], where + "[" + std::to_string(index) + "]");
    ASSERT_EQ(read.Members.size(), parsed.Members.size()) << where;
    for (std::size_t index = 0; index < read.Members.size(); ++index)
    {
        EXPECT_EQ(read.Members[index].Name, parsed.Members[index].Name) << where;
        ExpectSame(read.Members[index].Value, parsed.Members[index].Value, where + "." + read.Members[index].Name);
    }
}

std::string Contents(const fs::path& file)
{
    // Binary mode keeps each byte, which the offsets and whole-file comparisons below depend on. A
    // file that cannot be opened gives an empty string.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

struct Card : Asset
{
    DESCRIBED(Card);
    int Number = 0;
};

DESCRIBE(Card)
{
    BASE(Asset);
    FIELDS(Number);
}

class DocumentCacheTest : public testing::Test
{
protected:
    ~DocumentCacheTest() override { fs::remove_all(_folder); }

    // The process id keeps test programs that run at the same time out of each other's folder.
    // Nothing creates the folder here, so saving has to work when it does not exist yet.
    const fs::path _folder = fs::temp_directory_path() / ("ionweave-documents-" + std::to_string(getpid()));
    const fs::path _file = _folder / "kept.bin";
    // Holds plain and quoted text, a list, mappings and a key without a value. The damage test
    // looks for the word Deck in the saved bytes, so it must stay.
    const std::string _text = "title: Deck\ncards: [{name: ace, value: 1}, {name: 'two', value: 2}]\nempty:\n";
};

TEST_F(DocumentCacheTest, EveryContentFileReadsBackAsItWasParsedAndARunThatParsesNothingNewWritesNothing)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(Assets::Folder()))
        if (entry.path().extension() == ".yaml")
            files.emplace_back(entry.path().lexically_relative(Assets::Folder()).string(), Contents(entry.path()));
    // Without this, a wrong or empty content folder would let the comparisons below pass without
    // comparing anything.
    ASSERT_GT(files.size(), 100u);

    DocumentCache first(_file);
    for (const auto& [name, text] : files)
        first.Parse(text, name);
    first.Save();
    ASSERT_TRUE(fs::exists(_file));

    DocumentCache second(_file);
    for (const auto& [name, text] : files)
        ExpectSame(second.Parse(text, name), ParseYaml(text, name), name);
    // With the file gone, any write by Save would show. All texts were found in the cache, so
    // there is nothing new to keep and the file must stay away.
    fs::remove(_file);
    second.Save();
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(DocumentCacheTest, AChangedFileIsParsedAnewAndADamagedOneIsReportedAsTheParserReportsIt)
{
    DocumentCache first(_file);
    first.Parse(_text, "deck.yaml");
    first.Save();

    DocumentCache second(_file);
    const std::string changed = "title: Hand\n";
    // The name is the same but the text is not, so an entry found by name alone would wrongly give
    // the title Deck.
    ExpectSame(second.Parse(changed, "deck.yaml"), ParseYaml(changed, "deck.yaml"), "changed");
    const std::string damaged = "title: [Hand\n";
    // Turns an outcome into text, so that the cache and the parser can be compared by their exact
    // message.
    const auto error = [&](auto parse) {
        try
        {
            parse();
        }
        catch (const Utility::SerializationException& thrown)
        {
            return std::string(thrown.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(error([&] { second.Parse(damaged, "deck.yaml"); }), error([&] { ParseYaml(damaged, "deck.yaml"); }));
    // Under another name, the same text is another file's.
    EXPECT_EQ(second.Parse(_text, "other.yaml").Where.File, Utility::InternFileName("other.yaml"));
}

TEST_F(DocumentCacheTest, ADamagedCacheIsIgnoredAndWrittenAnew)
{
    DocumentCache first(_file);
    first.Parse(_text, "deck.yaml");
    first.Save();
    const std::string sound = Contents(_file);

    // In the offset used below, the first 4 is the length before the program, the next two are the
    // count and the length before the name, and 9 is the length of deck.yaml.
    std::string wrongKind = sound;
    // The first node's kind follows the magic, the program, the count, the name, the hash, the size and the node's
    // length.
    wrongKind[8 + 4 + DocumentCache::ThisProgram().size() + 4 + 4 + 9 + 8 + 8 + 4] = char(99);
    // Damage that still reads as a node, but another one.
    std::string otherText = sound;
    // Both words have four letters, so every length and offset still fits and only a check of the
    // content itself can notice the change.
    otherText.replace(otherText.find("Deck"), 4, "Dock");
    // In turn: an empty file, another magic, a file cut in half, a program length of 0x7FFFFFFF
    // when read as little-endian, a byte too many, an unknown node kind and the changed title. The
    // huge length must not lead to a read or an allocation of that size.
    for (const std::string& damage :
         {std::string(), std::string("IWDOCS0\n") + sound.substr(8), sound.substr(0, sound.size() / 2),
          sound.substr(0, 8) + std::string("\xff\xff\xff\x7f") + sound.substr(12), sound + "x", wrongKind, otherText})
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the cache opens it.
        std::ofstream(_file, std::ios::binary | std::ios::trunc) << damage;
        DocumentCache second(_file);
        ExpectSame(second.Parse(_text, "deck.yaml"), ParseYaml(_text, "deck.yaml"), "after damage");
        second.Save();
        EXPECT_EQ(Contents(_file), sound);
    }
}

// A link to a device that never ends, or a pipe that nobody writes, is not read: the cache starts empty and its file
// is written anew in their place.
TEST_F(DocumentCacheTest, ADeviceOrAPipeInTheCachesPlaceIsPassedOverAndReplaced)
{
    DocumentCache first(_file);
    first.Parse(_text, "deck.yaml");
    first.Save();
    const std::string sound = Contents(_file);

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", _file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(_file.c_str(), 0600), 0); }}};
    for (const auto& [name, make] : cases)
    {
        SCOPED_TRACE(name);
        // Removes a link itself and not the device behind it, and clears the regular file that the
        // case before has left.
        fs::remove(_file);
        make();
        DocumentCache second(_file);
        ExpectSame(second.Parse(_text, "deck.yaml"), ParseYaml(_text, "deck.yaml"), name);
        second.Save();
        // symlink_status does not follow links, so this holds only if the entry itself was
        // replaced, and not if something was written through it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_file)));
        EXPECT_EQ(Contents(_file), sound);
    }
}

// Another build's parser may have read the same text otherwise.
TEST_F(DocumentCacheTest, ACacheOfAnotherBuildIsNotUsedAndOneThatCannotTellKeepsNothing)
{
    // The second argument takes the place of ThisProgram, which lets one test program act as two
    // builds.
    DocumentCache older(_file, "older build");
    older.Parse(_text, "deck.yaml");
    older.Save();
    const std::string olders = Contents(_file);

    DocumentCache ours(_file, "this build");
    ours.Parse(_text, "deck.yaml");
    ours.Save();
    const std::string written = Contents(_file);
    EXPECT_NE(written, olders);
    EXPECT_NE(written.find("this build"), std::string::npos);
    // The other build's entries are dropped as a whole; the new file is not a mixture of both.
    EXPECT_EQ(written.find("older build"), std::string::npos);

    fs::remove(_file);
    DocumentCache unknown(_file, "");
    ExpectSame(unknown.Parse(_text, "deck.yaml"), ParseYaml(_text, "deck.yaml"), "unknown build");
    unknown.Save();
    EXPECT_FALSE(fs::exists(_file));
    // An empty identity turns saving off, as just shown, so the real one must not be empty or no
    // run would ever keep a cache.
    EXPECT_FALSE(DocumentCache::ThisProgram().empty());
}

// A program ended while it wrote its draft, by a signal or a power cut, cannot clear it away itself.
TEST_F(DocumentCacheTest, TheNextWriterClearsAwayTheDraftsOfEndedProgramsAndLeavesThoseOfRunningOnes)
{
    const pid_t ended = fork();
    // The child leaves by _exit, which runs none of the exit handlers and flushes none of the
    // buffers copied from the test program. Waiting for it matters as well: until then the ended
    // child still holds its process id.
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Must follow the name that the cache gives its drafts, with the writer's process id between
    // the file name and .new.
    const auto draftOf = [&](pid_t writer) { return fs::path(_file.string() + "." + std::to_string(writer) + ".new"); };
    fs::create_directories(_folder);
    // The parent is the process that started this program, so it stands for a writer that is still
    // running.
    for (const pid_t writer : {ended, getppid()})
        std::ofstream(draftOf(writer)) << "half a cache";

    DocumentCache cache(_file);
    cache.Parse(_text, "deck.yaml");
    cache.Save();
    EXPECT_TRUE(fs::exists(_file));
    EXPECT_FALSE(fs::exists(draftOf(ended)));
    EXPECT_TRUE(fs::exists(draftOf(getppid())));
}

TEST_F(DocumentCacheTest, AFileAddedAfterALoadIsFoundByTheNext)
{
    // The type registry lasts as long as the process, so a repeated run of this test finds Card
    // already there.
    if (!Types().Find("Card"))
        Types().Add<Card>();
    fs::create_directories(_folder / "ionweave-test-cards");
    std::ofstream(_folder / "ionweave-test-cards/ace.yaml") << "type: Card\nNumber: 1\n";
    Assets::AddFolder(_folder);
    EXPECT_EQ(Assets::Load<Card>("ionweave-test-cards/ace").Number, 1);

    // Written after the folder was added and after a load from it, so a list of files made at
    // either moment would miss it.
    std::ofstream(_folder / "ionweave-test-cards/two.yaml") << "type: Card\nNumber: 2\n";
    EXPECT_EQ(Assets::Load<Card>("ionweave-test-cards/two").Number, 2);
    EXPECT_THAT([] { Assets::Load<Card>("ionweave-test-cards/three"); },
                ThrowsMessage<Utility::SerializationException>(
                    testing::HasSubstr("there is no asset ionweave-test-cards/three")));

    // Assets are shared by the whole process, and the fixture is about to delete this folder, so
    // neither the cards nor the folder may stay behind.
    Assets::Clear();
    Assets::SetFolder(Assets::Folders().front());
}
}
