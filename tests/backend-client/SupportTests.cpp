/*
 * Checks the parts that the API classes lean on: settings and how two sets of them merge, the map
 * with several values per key, the conversion of parameters into text, the choice of media types,
 * the JSON codec, cookies and the rewriting of a header. None of the tests talks to a server; they
 * call the helpers directly and compare results or the exact words of an error. Besides the
 * merging of null configurations, which returns the global instance, they work on objects of their
 * own. Configuration feeds several of the others, for example the date format that ClientUtils
 * reads from it.
 */
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"
#include "backend-client/client/Cookie.h"

using namespace WebClient;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using Utility::DateTime;

namespace
{
// A refused argument: the error's own text and the name of the argument it carries.
template <class Error>
auto RefusesArgument(const std::string& name, testing::Matcher<const char*> message)
{
    // Both conditions must hold for the same exception, so an error with the right words but the
    // wrong argument name is still a failure. Error has to derive from ArgumentException, because
    // ParamName is read as a member of that class.
    return testing::Throws<Error>(testing::AllOf(testing::Property(&Error::what, message),
                                                 testing::Field(&Utility::ArgumentException::ParamName, name)));
}
}

// The setters are checked in pairs of a good and a bad value, and after a refusal the old state is
// read back to show that nothing was lost.
TEST(Configuration, StartsFromItsDefaultsAndRefusesMissingTables)
{
    Configuration configuration;
    EXPECT_EQ(configuration.Timeout, 100'000);
    EXPECT_EQ(configuration.DateTimeFormat(), "o");
    EXPECT_EQ(configuration.BasePath, configuration.Servers().front().Url);
    EXPECT_THAT(configuration.Servers(), ElementsAre(testing::Field(&ServerEntry::Description, "MainProductionServer"),
                                                     testing::Field(&ServerEntry::Description, "BackProductionServer"),
                                                     testing::Field(&ServerEntry::Description, "TestServer"),
                                                     testing::Field(&ServerEntry::Description, "LocalTestServer")));
    // Four servers have the indexes 0 to 3, so 4 is the first that is refused. The count in the
    // message follows the current list, as a later test with a single server shows.
    EXPECT_THAT([&] { configuration.GetServerUrl(4); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    StrEq("Invalid index 4 when selecting the server. Must be less than 4.")));

    // An empty format does not stay empty; it brings back the default.
    configuration.SetDateTimeFormat("");
    EXPECT_EQ(configuration.DateTimeFormat(), "o");
    const std::string folder = testing::TempDir() + "ionweave-configuration";
    // Setting the path also creates the folder and adds the closing slash, which callers can rely
    // on when they append a file name.
    configuration.SetTempFolderPath(folder);
    EXPECT_EQ(configuration.TempFolderPath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A folder that cannot be made is the file system's error, and the old folder stays.
    EXPECT_THROW(configuration.SetTempFolderPath("/proc/self/ionweave"), std::filesystem::filesystem_error);
    EXPECT_EQ(configuration.TempFolderPath(), folder + "/");
    // The folder is real and outlives the configuration, so the test removes it itself.
    std::filesystem::remove(folder);

    // These entries go in before the refusals so that the checks after the loop can tell whether a
    // refused call emptied a table.
    configuration.AddApiKey("kept", "1");
    configuration.AddApiKeyPrefix("kept", "Bearer");
    const std::pair<std::function<void()>, std::string> refusals[] = {
        {[&] { configuration.SetApiKey(nullptr); }, "ApiKey collection may not be null."},
        {[&] { configuration.SetApiKeyPrefix(nullptr); }, "ApiKeyPrefix collection may not be null."},
        {[&] { configuration.SetServers(std::nullopt); }, "Servers may not be null."},
        {[&] { configuration.GetServerUrl(-1); }, "Invalid index -1 when selecting the server. Must be less than 4."}};
    for (const auto& [refused, message] : refusals)
        EXPECT_THAT(refused, ThrowsMessage<Utility::InvalidOperationException>(StrEq(message)));
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("kept"), "Bearer 1");
    EXPECT_THAT(configuration.Servers(), testing::SizeIs(4));
    // The three null tables are wrong as well, yet the base path is the argument named: it is
    // checked first, then the headers, then the keys. A path made of a space and a tab counts as
    // no path.
    EXPECT_THAT([] { Configuration(nullptr, nullptr, nullptr, Text(" \t")); },
                RefusesArgument<Utility::ArgumentException>("basePath", StrEq("The provided basePath is invalid.")));
    EXPECT_THAT([] { Configuration(nullptr, nullptr, nullptr, Text("https://a")); },
                RefusesArgument<Utility::ArgumentNullException>("defaultHeaders", testing::EndsWith("defaultHeaders")));
    // With the headers supplied, the check moves on to the next null table. The prefixes are null
    // too but are not the ones reported.
    EXPECT_THAT([] { Configuration(std::make_shared<TextTable>(), nullptr, nullptr, Text("https://a")); },
                RefusesArgument<Utility::ArgumentNullException>("apiKey", testing::EndsWith("apiKey")));
}

TEST(Configuration, DescribesTheClientInFiveLines)
{
    const std::string report = Configuration::ToDebugReport();
    EXPECT_THAT(report, StartsWith("C++ SDK (WebClient) Debug Report:\n    OS: "));
    EXPECT_THAT(report, EndsWith("\n    Version of the API: 1.0\n    SDK Package Version: 1.0.0\n"));
    // Counting line ends also catches a stray line break inside a value such as the name of the
    // system, which the checks on the start and end of the report would let through.
    EXPECT_EQ(std::ranges::count(report, '\n'), 5);
}

// A name without an entry gives nothing at all, whereas an entry whose key is null still gets its
// prefix and the space after it. The steps go through no entry, key alone, prefix with key, and
// prefix with a null key.
TEST(Configuration, PrefixesAKeyEvenWhenThereIsNone)
{
    Configuration configuration;
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), std::nullopt);
    configuration.AddApiKey("a", "key");
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "key");
    configuration.AddApiKeyPrefix("a", "Bearer");
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "Bearer key");
    // Adding under a name that is already there replaces the value, here with null.
    configuration.AddApiKey("a", std::nullopt);
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "Bearer ");
}

// Where both sides have a value the second one's is taken; where the second has none the first
// one's stays. The result is separate from both, so later changes to them do not reach it.
TEST(Configuration, MergesIntoACopyInWhichTheSecondWins)
{
    const auto first = std::make_shared<Configuration>();
    const auto second = std::make_shared<Configuration>();
    first->Timeout = 5;
    first->AddApiKey("kept", "1");
    first->AddApiKey("replaced", "1");
    second->AddApiKey("replaced", "2");
    // Unset, not empty: only a setting without a value lets the first side's value through.
    second->UserAgent.reset();
    first->Proxy = "http://first:8080";
    second->Proxy = "http://second:8080";
    first->Password = "first";
    second->Password = "second";
    second->SetDateTimeFormat("dd.MM.yy");
    // Both sides carry the certificate, so its absence from the result means that merging does not
    // pass it on. A caller who needs it has to set it on the merged configuration.
    first->ClientCertificates = second->ClientCertificates = ClientCertificate{"chain.pem", "key.pem"};

    const auto merged = Configuration::MergeConfigurations(first, second);
    // Changed after the merge on purpose. The result must still hold "2", which proves that its
    // table is not the second one's.
    second->AddApiKey("replaced", "3");
    EXPECT_EQ(merged->ApiKey().Snapshot(), (TextTable::Map{{"kept", "1"}, {"replaced", "2"}}));
    // The timeout is a plain number and cannot be unset, so the second side's default of 100'000
    // beats the 5 chosen on the first.
    EXPECT_EQ(merged->Timeout, 100'000);
    EXPECT_EQ(merged->UserAgent, first->UserAgent);
    EXPECT_FALSE(merged->ClientCertificates);
    EXPECT_EQ(merged->Proxy, "http://second:8080");
    EXPECT_EQ(merged->Password, "second");
    EXPECT_EQ(merged->DateTimeFormat(), "dd.MM.yy");
    // With no configuration on either side the shared global one is returned, not a fresh copy.
    EXPECT_EQ(Configuration::MergeConfigurations(nullptr, nullptr), GlobalConfiguration::Instance());

    // Every table takes both sides' entries; a side that leaves a setting unset leaves the other's; the servers are
    // always the defaults.
    first->BasePath = "https://first";
    // Takes away the second side's path so that the first one's has to show through, while both
    // sides' server lists are replaced below to show that neither survives.
    second->BasePath.reset();
    first->SetServers(std::vector<ServerEntry>{{"https://only", "Only", {}}});
    second->SetServers(std::vector<ServerEntry>{{"https://other", "Other", {}}});
    first->DefaultHeaders().Set("A", "1");
    first->DefaultHeaders().Set("B", "1");
    second->DefaultHeaders().Set("B", "2");
    first->AddApiKeyPrefix("Authorization", "Bearer");
    second->AddApiKeyPrefix("Other", "Basic");
    first->Username = "first";
    const auto layered = Configuration::MergeConfigurations(first, second);
    EXPECT_EQ(layered->BasePath, "https://first");
    EXPECT_EQ(layered->Username, "first");
    EXPECT_EQ(layered->Servers().size(), 4);
    // The tables are joined key by key: "A" exists only in the first, and "B" is in both, where
    // the second's value "2" wins.
    EXPECT_EQ(layered->DefaultHeaders().Snapshot(), (TextTable::Map{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(layered->ApiKeyPrefix().Snapshot(), (TextTable::Map{{"Authorization", "Bearer"}, {"Other", "Basic"}}));
    // With only one side given, that very object comes back, so a change to the result is a change
    // to the first configuration.
    EXPECT_EQ(Configuration::MergeConfigurations(first, nullptr), first);
}

TEST(Configuration, FillsAndChecksTheVariablesOfAServer)
{
    Configuration configuration;
    // An entry holds the address, a description and the variables; a variable holds its default
    // followed by the values it allows. The name stands twice in the address to show that each
    // occurrence is filled in.
    configuration.SetServers({{{"https://{zone}.host/{zone}", "", {{"zone", {"eu", {"eu", "us"}}}}}}});
    EXPECT_EQ(configuration.GetServerUrl(0), "https://eu.host/eu");
    EXPECT_EQ(configuration.GetServerUrl(0, {{"zone", "us"}}), "https://us.host/us");
    // A value outside the allowed list is an error and does not fall back to the default.
    EXPECT_THAT([&] { configuration.GetServerUrl(0, {{"zone", "moon"}}); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    testing::StartsWith("The variable `zone` in the server URL has invalid value #moon. Must be ")));
    EXPECT_THAT([&] { configuration.GetServerUrl(1); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    StrEq("Invalid index 1 when selecting the server. Must be less than 1.")));
}

// Each step supplies one more part, so the next one in the order of checks is named: client, then
// asyncClient, then configuration.
TEST(ApiClasses, RefuseMissingParts)
{
    EXPECT_THAT([] { DataApi(nullptr, nullptr, nullptr); },
                RefusesArgument<Utility::ArgumentNullException>("client", testing::EndsWith(" client")));
    const auto client = std::make_shared<ApiClient>("http://127.0.0.1:1");
    EXPECT_THAT([&] { DataApi(client, nullptr, nullptr); },
                RefusesArgument<Utility::ArgumentNullException>("asyncClient", testing::EndsWith(" asyncClient")));
    EXPECT_THAT([&] { DataApi(client, client, nullptr); },
                RefusesArgument<Utility::ArgumentNullException>("configuration", testing::EndsWith(" configuration")));
    // The typed null pointer selects the constructor that takes a configuration alone, which
    // refuses null too.
    EXPECT_THROW(DataApi(std::shared_ptr<Configuration>()), Utility::ArgumentNullException);
    EXPECT_THAT([] { MetaApi(Text("")); },
                ThrowsMessage<Utility::ArgumentException>(StrEq("basePath cannot be empty")));
    // Without a path the first server of the default configuration is used.
    EXPECT_EQ(MetaApi().GetBasePath(), Configuration().GetServerUrl(0));
    // Refused before anything is sent, so no server is needed.
    EXPECT_THAT([] { ApiClient("http://127.0.0.1:1").Send({static_cast<HttpMethod>(7), "/", {}, nullptr, {}}); },
                RefusesArgument<Utility::ArgumentOutOfRangeException>("method", testing::EndsWith("method")));
}

TEST(ApiClasses, FailByDefaultFromStatus400)
{
    EXPECT_TRUE(MetaApi().ExceptionFactory());
    // Below 400 the factory returns an empty exception pointer, which converts to false. A status
    // of 0 counts as no failure here, so the factory alone does not report it.
    for (const int status : {0, 399})
        EXPECT_FALSE(Configuration::DefaultExceptionFactory("InfoGet", {.StatusCode = status}));
    EXPECT_TRUE(Configuration::DefaultExceptionFactory("InfoGet", {.StatusCode = 400}));
    TextMultimap headers;
    headers.Add("Retry-After", "5");
    const auto failure =
        Configuration::DefaultExceptionFactory("InfoGet", {.StatusCode = 404, .Headers = headers, .RawContent = "no"});
    try
    {
        // An exception pointer cannot be looked into directly; throwing it again is the way to
        // reach the fields.
        std::rethrow_exception(failure);
    }
    catch (const ApiException& refused)
    {
        EXPECT_STREQ(refused.what(), "Error calling InfoGet: no");
        EXPECT_EQ(refused.ErrorCode, 404);
        EXPECT_EQ(refused.ErrorContent, "no");
        // Asserted, not merely expected, because the next line dereferences the headers.
        ASSERT_TRUE(refused.Headers);
        EXPECT_THAT((*refused.Headers)["Retry-After"], ElementsAre("5"));
    }
}

// Adding a value to a known key appends to its list, but adding a whole pair needs a key that is
// not there yet.
TEST(Multimap, AppendsValuesButRefusesAPairWhoseKeyIsTaken)
{
    TextMultimap map;
    map.Add("b", "1");
    map.Add("b", TextMultimap::List{"2", "3"});
    // Neither a null value nor an empty list creates a key, as the list of keys further down
    // confirms.
    map.Add("null", std::nullopt);
    map.Add("empty", TextMultimap::List());
    EXPECT_THAT(map["b"], ElementsAre("1", "2", "3"));

    TextMultimap other;
    for (const char* key : {"a", "b", "c"})
        other.Add(key, "x");
    // The pairs go in one by one: "a" is added, "b" is taken and raises the error, and "c" is
    // never reached. Nothing is undone, so "a" stays in the map.
    EXPECT_THAT([&] { map.Add(other); },
                ThrowsMessage<Utility::InvalidOperationException>(StrEq("Could not add values to Multimap.")));
    // Keys come in the order in which they were added, not sorted.
    EXPECT_THAT(map.Keys(), ElementsAre("b", "a"));
    // Reading an unknown key throws and does not create an entry, unlike the subscript of a
    // standard map.
    EXPECT_THROW(map["c"], Utility::KeyNotFoundException);
    EXPECT_THROW(map.Contains(*map.begin()), Utility::NotImplementedException);
    EXPECT_THROW(map.Remove(*map.begin()), Utility::NotImplementedException);
    EXPECT_THROW(map.CopyTo({}, 0), Utility::NotImplementedException);
    EXPECT_TRUE(map.Remove("a"));
}

// A plain list is copied when it is added, whereas a pair or another map hands over its pointers,
// so both holders then see the same list.
TEST(Multimap, SharesTheListsOfAPairOrAnotherMapButCopiesAGivenList)
{
    TextMultimap::List given{"1"};
    TextMultimap other;
    other.Add("a", given);
    TextMultimap map;
    map.Add(other);
    const auto pair = std::make_pair(std::string("b"), std::make_shared<TextMultimap::List>());
    map.Add(pair);

    // Three changes made after adding: the one to the given list must not arrive, while those made
    // through the other map and through the pair must.
    given.push_back("not seen");
    other.Add("a", "2");
    pair.second->push_back("3");
    EXPECT_THAT(map["a"], ElementsAre("1", "2"));
    EXPECT_THAT(map["b"], ElementsAre("3"));
    TextMultimap::SharedList found;
    EXPECT_TRUE(map.TryGetValue("a", found));
    // Compares pointers, not contents: both maps hold the very same list.
    EXPECT_EQ(found, other.Find("a"));
    EXPECT_TRUE(map.TryRemove("a", found));
    EXPECT_EQ(found, other.Find("a"));
    // The second removal finds nothing and must also clear the variable, which still held the list
    // from the first.
    EXPECT_FALSE(map.TryRemove("a", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(map.TryGetValue("a", found));
    EXPECT_EQ(map.TryRemove("b"), pair.second);

    // A copy of a whole map is a map of its own.
    TextMultimap copy = other;
    // If copying shared the lists, this value would turn up in the original map.
    copy.Add("a", "4");
    EXPECT_THAT(other["a"], ElementsAre("1", "2"));

    // Setting no list leaves the key with an empty one, to which values are added as to any other.
    copy.Set("a", TextMultimap::SharedList());
    EXPECT_TRUE(copy.ContainsKey("a"));
    copy.Add("a", "5");
    EXPECT_THAT(copy["a"], ElementsAre("5"));
    // Setting a key that exists replaces its list and leaves the key in the map once.
    EXPECT_THAT(copy.Keys(), ElementsAre("a"));
}

// The date format follows the usual letters: standard one-letter patterns, names of days and months, quoted text.
TEST(ClientUtils, WritesADateInAnyFormatThatTheSettingsName)
{
    // A quarter of a second is added so that the formats with fractions have digits to write.
    const DateTime afternoon = DateTime(2031, 4, 6, 15, 7, 8, Utility::DateTimeKind::Utc).AddSeconds(0.25);
    const DateTime midnight(2031, 4, 6);
    // FFF drops zeros at the end: .250 becomes .25, and at midnight the fraction disappears
    // together with its dot. On the twelve-hour clock midnight is 12, and a single t gives only
    // the first letter, so the result is 12A. A backslash makes the next letter plain text. The
    // pattern "o" writes no Z for midnight, whose kind was not given as UTC.
    const std::tuple<DateTime, const char*, const char*> cases[] = {
        {afternoon, "s", "2031-04-06T15:07:08"},           {afternoon, "u", "2031-04-06 15:07:08Z"},
        {afternoon, "R", "Sun, 06 Apr 2031 15:07:08 GMT"}, {afternoon, "D", "Sunday, 06 April 2031"},
        {afternoon, "yyyy'-'MM'T' \\h", "2031-04T h"},     {afternoon, "hh:mm tt, MMMM d, yy", "03:07 PM, April 6, 31"},
        {afternoon, "HH:mm:ss.FFF", "15:07:08.25"},        {midnight, "HH:mm:ss.FFF h%t", "00:00:00 12A"},
        {midnight, "o", "2031-04-06T00:00:00.0000000"},
    };
    for (const auto& [date, format, expected] : cases)
    {
        Configuration configuration;
        configuration.SetDateTimeFormat(format);
        EXPECT_EQ(ClientUtils::ParameterToString(date, &configuration), expected) << format;
    }
    // An unknown single letter, a fraction of more than seven digits, a quote that is never closed
    // and a percent sign with nothing after it.
    for (const char* malformed : {"q", "ss.ffffffff", "'open", "%"})
    {
        Configuration configuration;
        // Stands outside the check below because a bad format is accepted here and only fails when
        // a date is written with it.
        configuration.SetDateTimeFormat(malformed);
        EXPECT_THROW(ClientUtils::ParameterToString(midnight, &configuration), Utility::FormatException) << malformed;
    }
}

TEST(ClientUtils, TurnsParametersIntoText)
{
    const DateTime date(2031, 4, 5, 6, 7, 8, Utility::DateTimeKind::Utc);
    Configuration shortDates;
    shortDates.SetDateTimeFormat("dd.MM.yy");
    // Without a configuration the default format applies, and the Z marks the date as UTC.
    EXPECT_EQ(ClientUtils::ParameterToString(date), "2031-04-05T06:07:08.0000000Z");
    EXPECT_EQ(ClientUtils::ParameterToString(date, &shortDates), "05.04.31");
    EXPECT_EQ(ClientUtils::ParameterToString(true), "true");
    // A value that has no name in the enumeration is written as its number.
    EXPECT_EQ(ClientUtils::ParameterToString(static_cast<Roles>(9)), "9");
    // The format decides the shape: multi gives one value for each element, csv joins them with
    // commas into one, and deepObject puts the inner key in brackets after the name.
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("multi", "id", std::vector{1, 2})["id"], ElementsAre("1", "2"));
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("csv", "id", std::vector{1, 2})["id"], ElementsAre("1,2"));
    const std::map<std::string, int> filter{{"a", 1}};
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("deepObject", "filter", filter)["filter[a]"], ElementsAre("1"));
    // The text is encoded byte by byte in UTF-8, so one letter can become two escapes. The space
    // is written as %20, not as a plus, and the tilde stays as it is.
    EXPECT_EQ(ClientUtils::UrlEncode("a ü/~"), "a%20%C3%BC%2F~");
    // The letter at the end takes two bytes, which makes six and needs no padding; the four bytes
    // of the plain word need two equals signs.
    EXPECT_EQ(ClientUtils::Base64Encode("shipü"), "c2hpcMO8");
    EXPECT_EQ(ClientUtils::Base64Encode("ship"), "c2hpcA==");
}

TEST(ClientUtils, PrefersJsonMediaTypes)
{
    // Case does not matter, blanks may stand before a semicolon, and a type ending in +json counts
    // as JSON.
    for (const char* json : {"APPLICATION/JSON", "application/json \t; charset=utf-8", "a/problem+json"})
        EXPECT_TRUE(ClientUtils::IsJsonMime(json)) << json;
    // A blank at the end is refused when no semicolon follows, and so is a +json with nothing
    // between it and the slash.
    for (const char* other : {"", " ", "text/json", "application/jsonp", "a b/c+json", "a/+json", "application/json "})
        EXPECT_FALSE(ClientUtils::IsJsonMime(other)) << other;
    // The first JSON type wins wherever it stands; without one the first type is taken, and an
    // empty list gives nothing.
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "a/b+json"}), "a/b+json");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "text/xml"}), "text/plain");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({}), std::nullopt);
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({}), std::nullopt);
    // The answer is the fixed lowercase spelling and not the caller's own. Without a JSON type the
    // whole list is offered, joined by commas.
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "Application/Json"}), "application/json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "text/xml"}), "text/plain,text/xml");

    CustomJsonCodec codec(nullptr);
    EXPECT_EQ(codec.ContentType(), "application/json");
    EXPECT_THAT([&] { codec.SetContentType("text/xml"); },
                ThrowsMessage<Utility::InvalidOperationException>(StrEq("Not allowed to set content type.")));
}

TEST(CustomJsonCodec, ReadsARecordFromEveryJsonMediaTypeAndNullAsNothing)
{
    const CustomJsonCodec codec(nullptr);
    // The default body is valid JSON, so when a case fails the media type alone is the reason.
    const auto read = [&](const std::string& mediaType, const std::string& body = R"({"apiVersion":"7"})") {
        const HttpResponse response{200, body, {{"Content-Type", mediaType}}};
        return codec.Deserialize<VersionMeta>(response);
    };
    for (const char* json : {"application/json", "text/json", "text/x-json", "text/javascript; charset=utf-8",
                             "application/problem+json", ""})
        EXPECT_EQ(read(json)->ApiVersion, "7") << json;
    // The JSON word null gives a null pointer and not an empty record, so callers have to check
    // before they use the result.
    EXPECT_EQ(read("application/json", "null"), nullptr);
    EXPECT_EQ(read("application/json", "\xEF\xBB\xBF{\"apiVersion\":\"8\"}")->ApiVersion, "8")
        << "after a byte-order mark";
    // Refused for its media type although the body could be read as JSON.
    EXPECT_THROW(read("text/html"), ApiException);
}

// Max-Age outranks Expires wherever it stands, and zero or less ends the cookie at once. An attribute whose value
// cannot be read is left out.
TEST(Cookie, TakesItsLifetimeFromMaxAgeBeforeExpires)
{
    // Taken before the parsing, which reads the clock again. The expected times are therefore
    // ranges some seconds wide and not exact moments.
    const DateTime now = DateTime::UtcNow();
    const auto inAMinute = testing::AllOf(testing::Gt(now.AddSeconds(50)), testing::Lt(now.AddSeconds(70)));
    // A cookie without a lifetime keeps the default date. That date lies in the past, yet such a
    // cookie must not count as expired, as the rows with unreadable values show.
    const auto unset = testing::Eq(DateTime());
    // The first two rows swap the order of the attributes to show that order does not matter.
    // "60s" is refused as a whole and not read as 60.
    const std::tuple<const char*, testing::Matcher<DateTime>, bool> cases[] = {
        {"a=1; Max-Age=60; Expires=Thu, 01 Jan 1970 00:00:00 GMT", inAMinute, false},
        {"a=1; Expires=Thu, 01 Jan 1970 00:00:00 GMT; max-age=60", inAMinute, false},
        {"a=1; Expires=Wed, 21 Oct 2099 07:28:00 GMT; Max-Age=0",
         testing::AllOf(testing::Ge(now), testing::Lt(now.AddSeconds(9))), true},
        {"a=1; Max-Age=-5", testing::AllOf(testing::Gt(now.AddSeconds(-9)), testing::Lt(now)), true},
        {"a=1; Max-Age=soon", unset, false},
        {"a=1; Max-Age=60s", unset, false},
        {"a=1; Expires=someday", unset, false},
        {"a=1; Expires=Fri, 01 Jan 1960 00:00:00 GMT",
         testing::Eq(DateTime(1960, 1, 1, 0, 0, 0, Utility::DateTimeKind::Utc)), true},
    };
    for (const auto& [header, expires, expired] : cases)
    {
        const Cookie cookie = Cookie::Parse(header);
        EXPECT_THAT(cookie.Expires, expires) << header;
        EXPECT_EQ(cookie.Expired, expired) << header;
    }

    // Blanks around names and values are cut off, attribute names are matched in any case, and the
    // value is split at the first equals sign only, so "x=y" stays whole.
    const Cookie full = Cookie::Parse(" s = x=y ; Domain=example.com; PORT=80; Version=1; Comment=c; CommentURL=u; "
                                      "Secure; Discard; Version=two");
    EXPECT_EQ(std::tie(full.Name, full.Value, full.Domain, full.Port, full.Comment, full.CommentUri),
              std::tie("s", "x=y", "example.com", "80", "c", "u"));
    EXPECT_TRUE(full.Secure && full.Discard && !full.HttpOnly);
    EXPECT_EQ(full.Version, 0) << "the last word on the version could not be read";
}

// A default header may carry the same name; the renewed token goes into the first only.
TEST(HttpRequest, ARenewalRewritesOnlyTheFirstHeaderOfItsName)
{
    HttpRequest request;
    request.Headers = {{"Accept", "a"}, {"Authorization", "Bearer old"}, {"Authorization", "other"}};
    request.ReplaceHeader("Authorization", "Bearer new");
    // Replacing a header that is not there does nothing; it is not added.
    request.ReplaceHeader("Missing", "x");
    EXPECT_THAT(request.Headers, ElementsAre(HttpParameter{"Accept", "a"}, HttpParameter{"Authorization", "Bearer new"},
                                             HttpParameter{"Authorization", "other"}));
}
