#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"

using namespace WebClient;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Utility::DateTime;

namespace
{
// A refused argument: the error's own text and the name of the argument it carries.
template <class Error>
auto RefusesArgument(const std::string& name, testing::Matcher<const char*> message)
{
    return testing::Throws<Error>(testing::AllOf(testing::Property(&Error::what, message),
                                                 testing::Field(&Utility::ArgumentException::ParamName, name)));
}
}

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
    EXPECT_THAT([&] { configuration.GetServerUrl(4); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    StrEq("Invalid index 4 when selecting the server. Must be less than 4.")));

    configuration.SetDateTimeFormat("");
    EXPECT_EQ(configuration.DateTimeFormat(), "o");
    const std::string folder = testing::TempDir() + "ionweave-configuration";
    configuration.SetTempFolderPath(folder);
    EXPECT_EQ(configuration.TempFolderPath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove(folder);

    configuration.AddApiKey("kept", "1");
    EXPECT_THAT([&] { configuration.SetApiKey(nullptr); },
                ThrowsMessage<Utility::InvalidOperationException>(StrEq("ApiKey collection may not be null.")));
    EXPECT_EQ(configuration.ApiKey().Get("kept"), "1");
    EXPECT_THAT([] { Configuration(nullptr, nullptr, nullptr, Text(" \t")); },
                RefusesArgument<Utility::ArgumentException>("basePath", StrEq("The provided basePath is invalid.")));
    EXPECT_THAT([] { Configuration(std::make_shared<TextTable>(), nullptr, nullptr, Text("https://a")); },
                RefusesArgument<Utility::ArgumentNullException>("apiKey", testing::EndsWith("apiKey")));
}

TEST(Configuration, PrefixesAKeyEvenWhenThereIsNone)
{
    Configuration configuration;
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), std::nullopt);
    configuration.AddApiKey("a", "key");
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "key");
    configuration.AddApiKeyPrefix("a", "Bearer");
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "Bearer key");
    configuration.AddApiKey("a", std::nullopt);
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("a"), "Bearer ");
}

TEST(Configuration, MergesIntoACopyInWhichTheSecondWins)
{
    const auto first = std::make_shared<Configuration>();
    const auto second = std::make_shared<Configuration>();
    first->Timeout = 5;
    first->AddApiKey("kept", "1");
    first->AddApiKey("replaced", "1");
    second->AddApiKey("replaced", "2");
    second->UserAgent.reset();
    first->ClientCertificates = second->ClientCertificates = ClientCertificate{"chain.pem", "key.pem"};

    const auto merged = Configuration::MergeConfigurations(first, second);
    second->AddApiKey("replaced", "3");
    EXPECT_EQ(merged->ApiKey().Snapshot(), (TextTable::Map{{"kept", "1"}, {"replaced", "2"}}));
    EXPECT_EQ(merged->Timeout, 100'000);
    EXPECT_EQ(merged->UserAgent, first->UserAgent);
    EXPECT_FALSE(merged->ClientCertificates);
    EXPECT_EQ(Configuration::MergeConfigurations(nullptr, nullptr), GlobalConfiguration::Instance());
}

TEST(Configuration, FillsAndChecksTheVariablesOfAServer)
{
    Configuration configuration;
    configuration.SetServers({{{"https://{zone}.host/{zone}", "", {{"zone", {"eu", {"eu", "us"}}}}}}});
    EXPECT_EQ(configuration.GetServerUrl(0), "https://eu.host/eu");
    EXPECT_EQ(configuration.GetServerUrl(0, {{"zone", "us"}}), "https://us.host/us");
    EXPECT_THAT([&] { configuration.GetServerUrl(0, {{"zone", "moon"}}); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    testing::StartsWith("The variable `zone` in the server URL has invalid value #moon. Must be ")));
    EXPECT_THAT([&] { configuration.GetServerUrl(1); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    StrEq("Invalid index 1 when selecting the server. Must be less than 1.")));
}

TEST(ApiClasses, RefuseMissingParts)
{
    EXPECT_THAT([] { DataApi(nullptr, nullptr, nullptr); },
                RefusesArgument<Utility::ArgumentNullException>("client", testing::EndsWith(" client")));
    EXPECT_THROW(DataApi(std::shared_ptr<Configuration>()), Utility::ArgumentNullException);
    EXPECT_THAT([] { MetaApi(Text("")); },
                ThrowsMessage<Utility::ArgumentException>(StrEq("basePath cannot be empty")));
    EXPECT_EQ(MetaApi().GetBasePath(), Configuration().GetServerUrl(0));
    // Refused before anything is sent, so no server is needed.
    EXPECT_THAT([] { ApiClient("http://127.0.0.1:1").Send({static_cast<HttpMethod>(7), "/", {}, nullptr, {}}); },
                RefusesArgument<Utility::ArgumentOutOfRangeException>("method", testing::EndsWith("method")));
}

TEST(ApiClasses, FailByDefaultFromStatus400)
{
    EXPECT_TRUE(MetaApi().ExceptionFactory());
    for (const int status : {0, 399})
        EXPECT_FALSE(Configuration::DefaultExceptionFactory("InfoGet", {.StatusCode = status}));
    const auto failure = Configuration::DefaultExceptionFactory("InfoGet", {.StatusCode = 400, .RawContent = "no"});
    EXPECT_THAT([&] { std::rethrow_exception(failure); },
                ThrowsMessage<ApiException>(StrEq("Error calling InfoGet: no")));
}

TEST(Multimap, AppendsValuesButRefusesAPairWhoseKeyIsTaken)
{
    TextMultimap map;
    map.Add("b", "1");
    map.Add("b", TextMultimap::List{"2", "3"});
    map.Add("null", std::nullopt);
    map.Add("empty", TextMultimap::List());
    EXPECT_THAT(map["b"], ElementsAre("1", "2", "3"));

    TextMultimap other;
    for (const char* key : {"a", "b", "c"})
        other.Add(key, "x");
    EXPECT_THROW(map.Add(other), Utility::InvalidOperationException);
    EXPECT_THAT(map.Keys(), ElementsAre("b", "a"));
    EXPECT_THROW(map.Contains(*map.begin()), Utility::NotImplementedException);
    EXPECT_THROW(map.Remove(*map.begin()), Utility::NotImplementedException);
    EXPECT_THROW(map.CopyTo({}, 0), Utility::NotImplementedException);
    EXPECT_TRUE(map.Remove("a"));
}

TEST(Multimap, SharesTheListsOfAPairOrAnotherMapButCopiesAGivenList)
{
    TextMultimap::List given{"1"};
    TextMultimap other;
    other.Add("a", given);
    TextMultimap map;
    map.Add(other);
    const auto pair = std::make_pair(std::string("b"), std::make_shared<TextMultimap::List>());
    map.Add(pair);

    given.push_back("not seen");
    other.Add("a", "2");
    pair.second->push_back("3");
    EXPECT_THAT(map["a"], ElementsAre("1", "2"));
    EXPECT_THAT(map["b"], ElementsAre("3"));
    EXPECT_EQ(map.TryRemove("a"), other.Find("a"));

    // A copy of a whole map is a map of its own.
    TextMultimap copy = other;
    copy.Add("a", "4");
    EXPECT_THAT(other["a"], ElementsAre("1", "2"));

    // Setting no list leaves the key with an empty one, to which values are added as to any other.
    copy.Set("a", TextMultimap::SharedList());
    EXPECT_TRUE(copy.ContainsKey("a"));
    copy.Add("a", "5");
    EXPECT_THAT(copy["a"], ElementsAre("5"));
    EXPECT_THAT(copy.Keys(), ElementsAre("a"));
}

TEST(ClientUtils, TurnsParametersIntoText)
{
    const DateTime date(2031, 4, 5, 6, 7, 8, Utility::DateTimeKind::Utc);
    Configuration shortDates;
    shortDates.SetDateTimeFormat("dd.MM.yy");
    EXPECT_EQ(ClientUtils::ParameterToString(date), "2031-04-05T06:07:08.0000000Z");
    EXPECT_EQ(ClientUtils::ParameterToString(date, &shortDates), "05.04.31");
    EXPECT_EQ(ClientUtils::ParameterToString(true), "true");
    EXPECT_EQ(ClientUtils::ParameterToString(static_cast<Roles>(9)), "9");
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("multi", "id", std::vector{1, 2})["id"], ElementsAre("1", "2"));
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("csv", "id", std::vector{1, 2})["id"], ElementsAre("1,2"));
    const std::map<std::string, int> filter{{"a", 1}};
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("deepObject", "filter", filter)["filter[a]"], ElementsAre("1"));
    EXPECT_EQ(ClientUtils::UrlEncode("a ü/~"), "a%20%C3%BC%2F~");
    EXPECT_EQ(ClientUtils::Base64Encode("shipü"), "c2hpcMO8");
    EXPECT_EQ(ClientUtils::Base64Encode("ship"), "c2hpcA==");
}

TEST(ClientUtils, PrefersJsonMediaTypes)
{
    for (const char* json : {"APPLICATION/JSON", "application/json \t; charset=utf-8", "a/problem+json"})
        EXPECT_TRUE(ClientUtils::IsJsonMime(json)) << json;
    for (const char* other : {"", " ", "text/json", "application/jsonp", "a b/c+json", "a/+json"})
        EXPECT_FALSE(ClientUtils::IsJsonMime(other)) << other;
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "a/b+json"}), "a/b+json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "Application/Json"}), "application/json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "text/xml"}), "text/plain,text/xml");

    CustomJsonCodec codec(nullptr);
    EXPECT_EQ(codec.ContentType(), "application/json");
    EXPECT_THAT([&] { codec.SetContentType("text/xml"); },
                ThrowsMessage<Utility::InvalidOperationException>(StrEq("Not allowed to set content type.")));
}
