/*
 * Checks how C++ records are read from JSON, written, copied and compared through descriptions of
 * their fields. The classes at the top are fixtures, and their DESCRIBE blocks name the fields in
 * the order in which they are written. Reading a Fleet goes through Read, which looks up
 * subclasses by name in the shared registry. Three dialects are compared: Model writes defaults
 * and passes over unknown fields, Wire omits marked defaults and starts names in lower case, and
 * Content takes short forms but refuses unknown fields.
 */
#include "utility/json/Fields.h"
#include "utility/json/Json.h"
#include "utility/json/TypeRegistry.h"
#include "utility/time/DateTime.h"
#include "utility/time/TimeSpan.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <map>

using namespace Utility;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace
{
enum class Rank
{
    Cadet,
    Captain = 10
};
ENUM_NAMES(Rank, Cadet, Captain)

enum class Hold
{
    Empty = 0,
    Ore = 1,
    Ice = 2
};
// Ore and Ice are separate bits, and with ENUM_FLAGS on the next line they can be joined to 1 | 2
// = 3, a value that has no name of its own.
ENUM_NAMES(Hold, Empty, Ore, Ice)
ENUM_FLAGS(Hold)

struct Spot
{
    DESCRIBED(Spot);
    int X = 0;
    float Y = 0;
};

// A first base that is not described, so that reaching Vessel moves the pointer.
struct Painted
{
    virtual ~Painted() = default;
    long Paint = 0;
};

// The base through which a Fleet holds its vessels. Escort lets two vessels point to each other,
// and two that do keep each other alive until one of the pointers is cleared.
struct Vessel
{
    DESCRIBED(Vessel);
    virtual ~Vessel() = default;
    std::optional<std::string> Name;
    std::shared_ptr<Vessel> Escort;
};

struct Tanker : Painted, Vessel
{
    DESCRIBED(Tanker);
    std::int64_t Load = 0;
    // Not named in the description, so it never reaches the text; it counts how often the hook
    // after reading has run.
    int TimesRead = 0;
};

struct Fleet
{
    DESCRIBED(Fleet);
    Rank Commander = Rank::Cadet;
    Spot Home;
    std::vector<std::shared_ptr<Vessel>> Vessels;
    std::optional<std::vector<int>> Codes;
    std::map<std::string, int> Stock;
    DateTime Founded;
    TimeSpan Watch;
    std::optional<std::string> Password;
};

DESCRIBE(Spot)
{
    FIELDS(X, Y);
}

DESCRIBE(Vessel)
{
    fields.Subtypes();
    FIELDS(Name, Escort);
}

DESCRIBE(Tanker)
{
    BASE(Vessel);
    fields.Property(
        "Load", [](const Tanker& self) { return self.Load; }, [](Tanker& self, auto load) { self.Load = load; });
    fields.AfterReading([](Tanker& self) { ++self.TimesRead; });
}

DESCRIBE(Fleet)
{
    // At its default, Cadet, this field is left out by Wire but still written by Model.
    FIELD(Commander).OmitDefault();
    FIELDS(Home, Vessels, Codes, Stock);
    FIELD(Founded).OmitDefault();
    FIELD(Watch).Named("w");
    FIELD(Password).OmitDefault().Secret();
    // Runs on data that states no version and moves the old name Boss to Commander. Data of
    // version 1 skips it, so a Boss there is just an unknown field and Commander keeps its
    // default.
    fields.Migrations({[](Node& object) {
        if (const Node* old = object.Find("Boss"))
            object.Set("Commander", *old);
    }});
}

// Described, but left out of the registry.
struct Barge : Vessel
{
    DESCRIBED(Barge);
};

DESCRIBE(Barge)
{
    BASE(Vessel);
}

// Filled by a lambda that is called on the spot, which lets the registry itself be const. Spot is
// no Vessel but is registered too, so a vessel that claims to be a Spot is refused for its kind
// and not as an unknown name.
const TypeRegistry registry = [] {
    TypeRegistry types;
    types.Add<Vessel, Tanker, Spot>();
    return types;
}();

// Another class of the name of one above.
namespace Elsewhere
{
struct Spot
{
    DESCRIBED(Spot);
};

DESCRIBE(Spot) {}
}

TEST(Binding, ARegistryTakesAClassAgainButNoOtherClassOfItsName)
{
    TypeRegistry types;
    types.Add<Vessel, Spot>();
    types.Add<Spot, Vessel>();
    EXPECT_EQ(types.All().size(), 2);
    EXPECT_EQ(types.Find("Spot"), &Spot::Schema());
    EXPECT_THAT([&] { types.Add<Elsewhere::Spot>(); },
                ThrowsMessage<ArgumentException>("The type Spot is already registered"));
    EXPECT_EQ(types.Find("Spot"), &Spot::Schema());
}

Fleet Read(std::string_view text, Dialect dialect = Dialect::Model)
{
    return FromJson<Fleet>(text, dialect, [](std::string_view name) { return registry.Find(name); });
}

TEST(Binding, WritesEachDialectExactly)
{
    Fleet fleet;
    fleet.Home = {-3, 0.25f};
    EXPECT_EQ(ToJson(fleet), R"({"Version":1,"Commander":"Cadet","Home":{"X":-3,"Y":0.25},"Vessels":[],"Codes":null,)"
                             R"("Stock":{},"Founded":"0001-01-01T00:00:00","w":"00:00:00","Password":null})");
    // Commander, Founded and Password stand at their defaults and are marked for omission, so they
    // go; Codes is null as well but not marked, so it stays.
    EXPECT_EQ(ToJson(fleet, {Dialect::Wire}),
              R"({"Version":1,"home":{"x":-3,"y":0.25},"vessels":[],"codes":null,"stock":{},"w":"00:00:00"})");
    EXPECT_EQ(ToJson(std::vector<Spot>(1), {.Indented = true}), "[\n  {\n    \"X\": 0,\n    \"Y\": 0.0\n  }\n]");
}

TEST(Binding, SharedAndCyclicRecordsRoundTripInBothDialects)
{
    const auto tanker = std::make_shared<Tanker>();
    tanker->Name = "Ü \"9\"\n\x01";
    tanker->Load = std::numeric_limits<std::int64_t>::max();
    tanker->Escort = std::make_shared<Vessel>();
    // Closes the loop from tanker to escort and back. The escort also stands in the fleet's list,
    // so it is shared as well.
    tanker->Escort->Escort = tanker;
    Fleet fleet{Rank::Captain, {1, 0.1f}, {tanker, nullptr, tanker->Escort}, std::vector<int>(), {{"ore", 2}}};
    fleet.Founded = *DateTime::TryParse("2031-02-03T04:05:06.7Z");
    fleet.Watch = *TimeSpan::TryParse("-1.02:03:04.5000000");

    for (const Dialect dialect : {Dialect::Model, Dialect::Wire})
    {
        const WriteOptions options{.Dialect = dialect, .PreserveReferences = true};
        const std::string text = ToJson(fleet, options);
        const Fleet copy = Read(text, dialect);

        EXPECT_EQ(ToJson(copy, options), text);
        EXPECT_THAT(text, HasSubstr(R"({"$id":"2","SubType":"Tanker",)"));
        const auto& readTanker = dynamic_cast<Tanker&>(*copy.Vessels[0]);
        EXPECT_EQ(readTanker.Load, tanker->Load);
        EXPECT_EQ(readTanker.TimesRead, 1);
        EXPECT_EQ(copy.Vessels[2]->Escort, copy.Vessels[0]);
        // Breaks the cycle in the copy, since the two records would otherwise keep each other
        // alive.
        copy.Vessels[0]->Escort = nullptr;
    }

    EXPECT_THROW(ToJson(fleet), SerializationException) << "a cycle needs references";
    tanker->Escort = nullptr;
}

TEST(Binding, NamelessSubtypesAndUnknownReferencesReadAsNull)
{
    // Three ways to get null: no type name, an empty one, and a reference to an id that was never
    // given, where the type name beside it does not help.
    const Fleet fleet = Read(R"({"Vessels":[{},{"SubType":""},{"$ref":"9","SubType":"Tanker"}],"Unknown":1})");
    EXPECT_THAT(fleet.Vessels, testing::ElementsAre(nullptr, nullptr, nullptr));
}

TEST(Binding, MigratesOldDataOnly)
{
    EXPECT_EQ(Read(R"({"Boss":10})").Commander, Rank::Captain);
    EXPECT_EQ(Read(R"({"Version":1,"Boss":10})").Commander, Rank::Cadet);
    // Current data is read without a rewritten copy; its version is still no field.
    EXPECT_EQ(Read(R"({"Version":1,"Commander":"Captain","Version":1})", Dialect::Content).Commander, Rank::Captain);
}

TEST(Binding, ParsedTextWritesBackAsItWas)
{
    // The parsed form keeps what a plain map or number would lose: the name c twice and in order,
    // and -1.5e3 in its own spelling.
    for (const char* text : {R"({"a":[1,[2,[]],{}],"b":{"c":null,"c":true,"d":{}},"e":"x\"y\u0001"})",
                             R"([[[["a text that is longer than a short one"]]],-1.5e3,{"":[false]}])", R"("\n")", "7"})
        EXPECT_EQ(ToJson(ParseJson(text)), text);
}

TEST(Binding, PopulatingKeepsAbsentMembers)
{
    // The text gives X alone, so Y stays 2 and Commander stays Captain: populating writes into the
    // given object and does not start from defaults.
    Fleet fleet{Rank::Captain, {1, 2}};
    PopulateFromJson(R"({"Home":{"X":5}})", fleet);
    EXPECT_EQ(fleet.Commander, Rank::Captain);
    EXPECT_EQ(ToJson(fleet.Home), R"({"X":5,"Y":2.0})");
}

// The one who forgot to register a class is told which one.
TEST(Binding, AnUnregisteredSubclassIsNamedWhenItIsWritten)
{
    Fleet fleet;
    fleet.Vessels.push_back(std::make_shared<Barge>());
    EXPECT_THAT([&] { ToJson(fleet); },
                ThrowsMessage<SerializationException>("Barge, a subclass of Vessel, is not registered"));
}

TEST(Binding, BadTextIsAnErrorThatSaysWhere)
{
    // Messages are matched in part, and those about a field give the path to it. The same bad X is
    // tried with and without a version, since data without one is migrated first and must still
    // report Home.X. The number 4294967306 is 2^32 + 10, which cut to 32 bits would pass as
    // Captain, and 2147483648 is one more than an int can hold.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty"},
        {R"({"Home":{"X":1)", "Invalid JSON"},
        {"{} {}", "Invalid JSON"},
        {"{\"Password\":\"\xC3\x28\"}", "Invalid JSON"},
        {std::string(100'000, '['), "too deep"},
        {"[]", "expected an object, found a list"},
        {R"({"Version":2})", "data version 2"},
        {R"({"Version":"one"})", "Version: expected a whole number"},
        {R"({"Version":1,"Home":{"X":"one"}})", "Home.X: expected a whole number"},
        {R"({"Home":{"X":"one"}})", "Home.X: expected a whole number"},
        {R"({"Home":{"X":2147483648}})", "Home.X: expected a whole number"},
        {R"({"Home":{"Y":1e99}})", "Home.Y: expected a number"},
        {R"({"Codes":[1,null]})", "Codes[1]: expected a whole number"},
        {R"({"Commander":"Admiral"})", "Commander: expected one of Cadet, Captain"},
        {R"({"Commander":4294967306})", "Commander: the number does not fit"},
        {R"({"Founded":"yesterday"})", "Founded: expected a date"},
        {R"({"w":"soon"})", "w: expected a duration such as 01:30:00"},
        {R"({"w":90})", "w: expected a duration such as 01:30:00"},
        {R"({"Vessels":[{"SubType":"Raft"}]})", "Vessels[0]: unknown type Raft"},
        {R"({"Vessels":[{"SubType":"Spot"}]})", "Vessels[0]: expected Vessel, found Spot"},
        {R"({"Vessels":[5]})", "Vessels[0]: expected an object"},
        {R"({"Vessels":[{"SubType":5}]})", "Vessels[0]: expected the name of a type"},
        {R"({"Vessels":[{"$id":"1","SubType":"Vessel"},{"$id":"1","SubType":"Vessel"}]})", "the id 1 is used twice"},
        {R"({"Codes":5})", "Codes: expected a list"},
        {R"({"Home":{"X":5.5}})", "Home.X: expected a whole number"},
        {R"({"Commander":"Cadet, Admiral"})", "Commander: expected one of Cadet, Captain"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { Read(text); }, ThrowsMessage<SerializationException>(HasSubstr(message)));
}

TEST(Binding, ScalarsKeepTheirWholeRangeAndTheirValueAndRefuseOtherKinds)
{
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(ToJson(most), "18446744073709551615");
    EXPECT_EQ(FromJson<std::uint64_t>(ToJson(most)), most);
    EXPECT_EQ(FromJson<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // A number with a zero fraction counts as whole, while 5.5 is refused for an int.
    EXPECT_EQ(FromJson<int>("5.0"), 5);
    for (const char* text : {"1", R"("true")", "null"})
        EXPECT_THAT([&] { FromJson<bool>(text); },
                    ThrowsMessage<SerializationException>(HasSubstr("expected true or false")))
            << text;
    EXPECT_EQ((FromJson<std::array<unsigned char, 2>>("[255,0]")), (std::array<unsigned char, 2>{255, 0}));
    for (const auto& [text, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"-1", "expected a whole number from 0 to 18446744073709551615"},
             {"18446744073709551616", "expected a whole number from 0 to 18446744073709551615"},
             {"[256,0]", "[0]: expected a whole number from 0 to 255"},
             {"[1,2,3]", "expected a list of 2 values"}})
    {
        const auto read = [&] {
            if (text[0] == '[')
                FromJson<std::array<unsigned char, 2>>(text);
            else
                FromJson<std::uint64_t>(text);
        };
        EXPECT_THAT(read, ThrowsMessage<SerializationException>(HasSubstr(message))) << text;
    }

    // JSON has no numbers for these, so they are written as the texts that the reader takes back.
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(FromJson<double>(ToJson(value)), value);
    EXPECT_EQ(ToJson(std::numeric_limits<double>::quiet_NaN()), R"("NaN")");
    EXPECT_TRUE(std::isnan(FromJson<double>(R"("NaN")")));
    EXPECT_EQ(ToJson(std::vector<double>{1, 0.1, 1e300}), "[1.0,0.1,1e+300]");
    EXPECT_EQ(FromJson<double>(ToJson(0.1 + 0.2)), 0.1 + 0.2);
    // A number too small for its type is as near to 0 as it can be; one too large is told with the range.
    EXPECT_EQ(FromJson<float>("1e-50"), 0.0f);
    EXPECT_EQ(FromJson<float>("-1.4e-46"), 0.0f);
    EXPECT_EQ(FromJson<double>("1e-400"), 0.0);
    EXPECT_EQ(FromJson<double>("-1e-5000"), 0.0);
    // This is 1e-61 spelled without an exponent, so the size of the number shows only in its
    // digits.
    EXPECT_EQ(FromJson<float>("0." + std::string(60, '0') + "1"), 0.0f);
    // The smallest float above zero must survive, so rounding to 0 is for values that lie nearer
    // to 0 than to this one.
    EXPECT_EQ(FromJson<float>("1.401298e-45"), std::numeric_limits<float>::denorm_min());
    EXPECT_THAT([] { FromJson<float>("1e39"); }, ThrowsMessage<SerializationException>(HasSubstr(
                                                     "expected a number from -3.4028235e+38 to 3.4028235e+38")));
}

TEST(Binding, EnumerationNamesAreReadInAnyCaseAndJoinedByCommas)
{
    EXPECT_EQ(Read(R"({"Commander":"captain"})").Commander, Rank::Captain);
    // The values are joined as bits, 0 | 10 = 10. Model allows this for an enumeration without the
    // flags mark, while Content and Wire refuse it.
    EXPECT_EQ(Read(R"({"Commander":"Cadet, Captain"})").Commander, Rank::Captain);
    EXPECT_EQ(Read(R"({"Commander":10})").Commander, Rank::Captain);
}

TEST(Binding, TextThatIsNotUtf8IsWrittenSoThatItCanBeRead)
{
    // Each bad byte gets a mark of its own: one for FF and three for the encoded surrogate ED A0
    // 80, while the valid letter after them is kept.
    EXPECT_EQ(FromJson<std::string>(ToJson(std::string("a\xFF\xED\xA0\x80é"))), "a\uFFFD\uFFFD\uFFFD\uFFFDé");
    EXPECT_EQ(ToJson(std::string("tab\tquote\" back\\slash\x01\x7F")), R"("tab\tquote\" back\\slash\u0001)"
                                                                       "\x7F\"");

    // What takes the most room: each byte six times, or three times.
    std::string expected = "\"";
    // Builds the expected text from both ends: the escape goes in just behind the opening quote
    // and the replacement goes to the end, which gives 40 * 6 + 40 * 3 = 360 bytes after that
    // quote.
    for (int i = 0; i < 40; ++i)
        expected.insert(1, "\\u0001").append("\xEF\xBF\xBD");
    EXPECT_EQ(ToJson(std::string(40, '\x01') + std::string(40, '\xFF')), expected + "\"");

    // Long plain runs are looked at eight bytes at a time: each byte, wherever it falls, is still seen.
    for (int byte = 0; byte < 256; ++byte)
        for (std::size_t at = 0; at < 17; ++at)
        {
            // Seventeen bytes make two runs of eight and one left over, so the odd byte visits
            // each place in both runs and in the remainder.
            std::string text(17, 'x');
            text[at] = static_cast<char>(byte);
            std::string expected = text;
            // Between plain letters, a single byte from 80 hex up is never a whole UTF-8
            // character, so it comes back as the replacement mark; the lower ones, even 0, come
            // back unchanged.
            if (byte >= 0x80)
                expected.replace(at, 1, "\uFFFD");
            EXPECT_EQ(FromJson<std::string>(ToJson(text)), expected) << byte << " at " << at;
        }
}

TEST(Binding, TextsAndNamesAreQuotedExactly)
{
    using namespace std::string_literals;
    // What each kind of byte becomes, alone and where a long plain run is looked at in pieces.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"plain / text", R"("plain / text")"},
        {"\"\\", R"("\"\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\0\x01\x0B\x1F"s, R"("\u0000\u0001\u000b\u001f")"},
        {"\x7F", "\"\x7F\""},
        {"é€😀\U0010FFFF", "\"é€😀\U0010FFFF\""},
        {"\x80\xBF\xC0\xC1\xF5\xFF", "\"" + std::string(6 * 3, '*') + "\""},             // never a lead
        {"\xC0\x80\xE0\x80\x80\xF0\x80\x80\x80", "\"" + std::string(9 * 3, '*') + "\""}, // overlong
        {"\xED\xA0\x80\xF4\x90\x80\x80", "\"" + std::string(7 * 3, '*') + "\""},         // surrogate, beyond U+10FFFF
        {"\xE2\x82x\xE2\x82", "\"******x******\""},                                      // cut short
        {"0123456789\"abcdefgh\\ijklmnop\nqrstuvwxyzé0123456789\x01", R"("0123456789\"abcdefgh\\ijklmnop\nqrstuvwxyz)"
                                                                      "é0123456789\\u0001\""},
    };
    // In the table three asterisks stand for one replacement mark, which takes three bytes in
    // UTF-8, so 6 * 3 means six bad bytes. The loop ends because the mark itself holds no
    // asterisk.
    const auto replaced = [](std::string text) {
        for (std::size_t at; (at = text.find("***")) != text.npos;)
            text.replace(at, 3, "\uFFFD");
        return text;
    };
    for (const auto& [text, quoted] : cases)
    {
        EXPECT_EQ(ToJson(text), replaced(quoted)) << testing::PrintToString(text);
        EXPECT_EQ(ToJson(std::map<std::string, int>{{text, 1}}), "{" + replaced(quoted) + ":1}")
            << testing::PrintToString(text);
    }
}

TEST(Binding, ContentTakesShortFormsAndRefusesUnknownFields)
{
    // Home is a list in field order, and the class is named by type instead of SubType. A vessel
    // without a type name becomes a plain Vessel here, where Model gives null.
    const Fleet fleet = Read(R"({"Home":[4,0.5],"Vessels":[{"type":"Tanker","Load":7},{}]})", Dialect::Content);
    EXPECT_EQ(fleet.Home.X, 4);
    EXPECT_EQ(dynamic_cast<Tanker&>(*fleet.Vessels[0]).Load, 7);
    EXPECT_NE(fleet.Vessels[1], nullptr);
    EXPECT_THAT([] { Read(R"({"Home":{"Z":1}})", Dialect::Content); },
                ThrowsMessage<SerializationException>(HasSubstr("Spot has no field Z")));

    // A number in content must name a member; model JSON keeps one that names none, as it was written.
    EXPECT_EQ(Read(R"({"Commander":10})", Dialect::Content).Commander, Rank::Captain);
    EXPECT_THAT(
        [] { Read(R"({"Commander":3})", Dialect::Content); },
        ThrowsMessage<SerializationException>(HasSubstr("Commander: expected one of Cadet, Captain, found a number")));
    EXPECT_EQ(Read(R"({"Commander":3})").Commander, Rank(3));
}

// Flags may come as one text or as a list of names. The refused cases match the message without
// its first letter, because the field is Commander in Content and commander in Wire.
TEST(Binding, ContentAndWireJoinNamesOnlyForFlags)
{
    EXPECT_EQ(FromJson<Hold>(R"("Ore, Ice")", Dialect::Content), Hold(3));
    EXPECT_EQ(FromJson<Hold>(R"(["Ore","Ice"])", Dialect::Content), Hold(3));
    EXPECT_EQ(FromJson<Hold>(R"("Ore, Ice")", Dialect::Wire), Hold(3));
    // Two names of a plain enumeration are a mistake, not the member whose value their bits happen to make.
    for (const auto& [text, dialect] : {std::pair{R"({"Commander":"Cadet, Captain"})", Dialect::Content},
                                        std::pair{R"({"Commander":["Captain"]})", Dialect::Content},
                                        std::pair{R"({"commander":"Cadet, Captain"})", Dialect::Wire}})
        EXPECT_THAT([&] { Read(text, dialect); },
                    ThrowsMessage<SerializationException>(HasSubstr("ommander: expected one of Cadet, Captain, found")))
            << text;
}

TEST(Binding, CopiesComparesHashesAndPrintsByFields)
{
    // The class is no part of the type ValueType, so it is up to the caller to pass objects that
    // really are Spots.
    const ValueType& type = TypeOf<Spot>();
    const Spot spot{7, 1.5f};
    Spot copy;
    EXPECT_FALSE(type.Equals(&spot, &copy));

    CopyContext context;
    type.Copy(&copy, &spot, context);
    EXPECT_TRUE(type.Equals(&spot, &copy));
    EXPECT_EQ(type.Hash(&spot), type.Hash(&copy));
    EXPECT_EQ(type.ToText(&spot), "class Spot {\n  X: 7\n  Y: 1.5\n}\n");
}
}
