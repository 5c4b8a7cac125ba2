#include "backend-client/client/Configuration.h"

#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"
#include "backend-client/client/HeaderText.h"
#include "utility/text/Format.h"

#include <sys/utsname.h>

namespace WebClient
{
using Utility::Format;
using Utility::InvalidOperationException;

namespace
{
std::mutex globalLock;
std::shared_ptr<IReadableConfiguration> globalInstance;

template <class T>
const std::optional<T>& SecondOrFirst(const std::optional<T>& first, const std::optional<T>& second)
{
    return second ? second : first;
}

std::string SystemTempFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return (error ? "/tmp" : folder) / "";
}
}

// The hosted servers have reserved names until a deployment fills in its own.
Configuration::Configuration()
    : _tempFolderPath(SystemTempFolder()), _servers{{"https://play.ionweave.example", "MainProductionServer"},
                                                    {"https://backup.ionweave.example", "BackProductionServer"},
                                                    {"https://test.ionweave.example", "TestServer"},
                                                    {"https://localhost:7443", "LocalTestServer"}}
{
    BasePath = _servers.front().Url;
    UserAgent = Format("Ionweave/{0}/cpp", Version);
}

Configuration::Configuration(const std::shared_ptr<TextTable>& defaultHeaders, const std::shared_ptr<TextTable>& apiKey,
                             const std::shared_ptr<TextTable>& apiKeyPrefix, const Text& basePath)
    : Configuration()
{
    if (Trim(basePath.value_or("")).empty())
        throw Utility::ArgumentException("The provided basePath is invalid.");
    _defaultHeaders->SetAll(*RequireArgument(defaultHeaders, "defaultHeaders"));
    _apiKey->SetAll(*RequireArgument(apiKey, "apiKey"));
    _apiKeyPrefix->SetAll(*RequireArgument(apiKeyPrefix, "apiKeyPrefix"));
    BasePath = basePath;
}

std::exception_ptr Configuration::DefaultExceptionFactory(const std::string& methodName, const IApiResponse& response)
{
    if (response.StatusCode < 400)
        return nullptr;
    const std::string message = Format("Error calling {0}: {1}", methodName, response.RawContent);
    return std::make_exception_ptr(ApiException(response.StatusCode, message, response.RawContent, response.Headers));
}

std::shared_ptr<IReadableConfiguration> Configuration::MergeConfigurations(
    const std::shared_ptr<IReadableConfiguration>& first, const std::shared_ptr<IReadableConfiguration>& second)
{
    if (!second)
        return first ? first : GlobalConfiguration::Instance();

    const auto merged = std::make_shared<Configuration>();
    for (const Configuration* layer : {RequireArgument(first, "first").get(), second.get()})
    {
        merged->ApiKey().SetAll(layer->ApiKey());
        merged->ApiKeyPrefix().SetAll(layer->ApiKeyPrefix());
        merged->DefaultHeaders().SetAll(layer->DefaultHeaders());
    }
    merged->BasePath = SecondOrFirst(first->BasePath, second->BasePath);
    merged->Timeout = second->Timeout;
    merged->Proxy = SecondOrFirst(first->Proxy, second->Proxy);
    merged->UserAgent = SecondOrFirst(first->UserAgent, second->UserAgent);
    merged->Username = SecondOrFirst(first->Username, second->Username);
    merged->Password = SecondOrFirst(first->Password, second->Password);
    merged->AccessToken = SecondOrFirst(first->AccessToken, second->AccessToken);
    merged->TrustAnchor = SecondOrFirst(first->TrustAnchor, second->TrustAnchor);
    merged->SetTempFolderPath(second->TempFolderPath());
    merged->SetDateTimeFormat(second->DateTimeFormat());
    return merged;
}

std::string Configuration::ToDebugReport()
{
    utsname system{};
    uname(&system);
    return Format("C++ SDK (WebClient) Debug Report:\n"
                  "    OS: {0} {1}\n"
                  "    Compiler Version: {2}\n"
                  "    Version of the API: 1.0\n"
                  "    SDK Package Version: {3}\n",
                  system.sysname, system.release, __VERSION__, Version);
}

void Configuration::SetApiKey(std::shared_ptr<TextTable> keys)
{
    if (!keys)
        throw InvalidOperationException("ApiKey collection may not be null.");
    _apiKey = std::move(keys);
}

void Configuration::SetApiKeyPrefix(std::shared_ptr<TextTable> prefixes)
{
    if (!prefixes)
        throw InvalidOperationException("ApiKeyPrefix collection may not be null.");
    _apiKeyPrefix = std::move(prefixes);
}

Text Configuration::GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const
{
    const Text key = _apiKey->Get(apiKeyIdentifier);
    const TextTable::Map prefixes = _apiKeyPrefix->Snapshot();
    const Text* prefix = prefixes.Find(apiKeyIdentifier);
    return prefix ? Format("{0} {1}", *prefix, key) : key;
}

void Configuration::SetTempFolderPath(const std::string& path)
{
    if (path.empty())
    {
        _tempFolderPath = SystemTempFolder();
        return;
    }
    std::filesystem::create_directories(path);
    _tempFolderPath = std::filesystem::path(path) / "";
}

void Configuration::SetDateTimeFormat(std::string_view format)
{
    _dateTimeFormat = format.empty() ? ISO8601_DATETIME_FORMAT : format;
}

void Configuration::SetServers(std::optional<std::vector<ServerEntry>> servers)
{
    if (!servers)
        throw InvalidOperationException("Servers may not be null.");
    _servers = std::move(*servers);
}

std::string Configuration::GetServerUrl(int index,
                                        const Utility::OrderedMap<std::string, std::string>& inputVariables) const
{
    if (index < 0 || index >= std::ssize(_servers))
        throw InvalidOperationException(
            Format("Invalid index {0} when selecting the server. Must be less than {1}.", index, _servers.size()));

    std::string url = _servers[index].Url;
    for (const auto& [name, variable] : _servers[index].Variables)
    {
        const std::string* given = inputVariables.Find(name);
        if (given && std::ranges::count(variable.EnumValues, *given) == 0)
            throw InvalidOperationException(
                Format("The variable `{0}` in the server URL has invalid value #{1}. Must be {2}", name, *given,
                       ClientUtils::ParameterToString(variable.EnumValues)));
        FillPlaceholder(url, name, given ? *given : variable.DefaultValue);
    }
    return url;
}

std::shared_ptr<IReadableConfiguration> GlobalConfiguration::Instance()
{
    const std::lock_guard lock(globalLock);
    if (!globalInstance)
        globalInstance = std::make_shared<GlobalConfiguration>();
    return globalInstance;
}

void GlobalConfiguration::SetInstance(std::shared_ptr<IReadableConfiguration> instance)
{
    const std::lock_guard lock(globalLock);
    globalInstance = std::move(instance);
}
}
