#pragma once

#include "backend-client/client/ApiResponse.h"
#include "backend-client/client/TextTable.h"
#include "backend-client/client/TransportSettings.h"

namespace WebClient
{
class Configuration;

// The view that calls take. Its tables stay writable, which is how a new token reaches an API object.
using IReadableConfiguration = const Configuration;

// A known server. A variable stands in the URL as its name in braces.
struct ServerEntry
{
    struct Variable
    {
        std::string DefaultValue;
        std::vector<std::string> EnumValues;
    };

    std::string Url;
    std::string Description;
    Utility::OrderedMap<std::string, Variable> Variables;
};

// The settings under which requests are built and sent: where the server is, the headers and keys that every request
// carries, and how long to wait.
class Configuration : public TransportSettings
{
public:
    static constexpr std::string_view Version = "1.0.0";
    static constexpr std::string_view ISO8601_DATETIME_FORMAT = "o";

    Configuration();
    Configuration(const std::shared_ptr<TextTable>& defaultHeaders, const std::shared_ptr<TextTable>& apiKey,
                  const std::shared_ptr<TextTable>& apiKeyPrefix, const Text& basePath);
    // A copy would share the tables. MergeConfigurations makes one that does not.
    Configuration(const Configuration&) = delete;

    // An ApiException for a status of 400 or more. Status 0, no answer at all, passes.
    static std::exception_ptr DefaultExceptionFactory(const std::string& methodName, const IApiResponse& response);
    // A new configuration with the second laid over the first. Without a second, the first itself, or the global one.
    static std::shared_ptr<IReadableConfiguration> MergeConfigurations(
        const std::shared_ptr<IReadableConfiguration>& first, const std::shared_ptr<IReadableConfiguration>& second);
    static std::string ToDebugReport();

    Text BasePath;
    Text Username;
    Text Password;
    Text AccessToken;

    TextTable& DefaultHeaders() const { return Utility::Require(_defaultHeaders, "DefaultHeaders"); }
    TextTable& DefaultHeader() const { return DefaultHeaders(); }
    TextTable& ApiKey() const { return *_apiKey; }
    TextTable& ApiKeyPrefix() const { return *_apiKeyPrefix; }
    void SetDefaultHeaders(std::shared_ptr<TextTable> headers) { _defaultHeaders = std::move(headers); }
    void SetApiKey(std::shared_ptr<TextTable> keys);
    void SetApiKeyPrefix(std::shared_ptr<TextTable> prefixes);
    void AddApiKey(const std::string& key, Text value) { _apiKey->Set(key, std::move(value)); }
    void AddApiKeyPrefix(const std::string& key, Text value) { _apiKeyPrefix->Set(key, std::move(value)); }
    // With a prefix: the prefix, a blank and the key, even if there is no key.
    Text GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const;

    // Where downloaded files go. Setting it creates the folder; empty text restores the default, as for the format.
    const std::string& TempFolderPath() const { return _tempFolderPath; }
    void SetTempFolderPath(const std::string& path);
    const std::string& DateTimeFormat() const { return _dateTimeFormat; }
    void SetDateTimeFormat(std::string_view format);

    const std::vector<ServerEntry>& Servers() const { return _servers; }
    void SetServers(std::optional<std::vector<ServerEntry>> servers);
    std::string GetServerUrl(int index, const Utility::OrderedMap<std::string, std::string>& inputVariables = {}) const;

private:
    std::shared_ptr<TextTable> _defaultHeaders = std::make_shared<TextTable>();
    std::shared_ptr<TextTable> _apiKey = std::make_shared<TextTable>();
    std::shared_ptr<TextTable> _apiKeyPrefix = std::make_shared<TextTable>();
    std::string _tempFolderPath;
    std::string _dateTimeFormat{ISO8601_DATETIME_FORMAT};
    std::vector<ServerEntry> _servers;
};

// The process-wide settings, over which every API object lays its own.
class GlobalConfiguration : public Configuration
{
public:
    using Configuration::Configuration;

    static std::shared_ptr<IReadableConfiguration> Instance();
    static void SetInstance(std::shared_ptr<IReadableConfiguration> instance);
};
}
