#include "backend-client/client/ApiClient.h"

#include "backend-client/client/ClientUtils.h"

namespace WebClient
{
namespace
{
std::string ReadAll(const Stream& stream)
{
    const Bytes bytes = ClientUtils::ReadAsBytes(stream);
    return {bytes.begin(), bytes.end()};
}

void AppendPairs(std::vector<HttpParameter>& pairs, const TextMultimap& source)
{
    for (const auto& [name, values] : source)
        for (const std::string& value : *values)
            pairs.push_back({name, value});
}

void AddBody(HttpRequest& request, const RequestOptions& options, const CustomJsonCodec& codec)
{
    if (std::holds_alternative<std::monostate>(options.Data))
        return;

    // A call that has headers must name its body's type among them. Only raw bytes go out under that type.
    const TextMultimap::List* declaredTypes =
        options.HeaderParameters ? &(*options.HeaderParameters)["Content-Type"] : nullptr;
    if (const auto* stream = std::get_if<Stream>(&options.Data))
    {
        if (declaredTypes && declaredTypes->empty())
            throw Utility::ArgumentOutOfRangeException("The Content-Type header parameter holds no value",
                                                       "Content-Type");
        request.Body = ReadAll(*stream);
        request.BodyContentType = declaredTypes ? declaredTypes->front() : "application/octet-stream";
    }
    else
    {
        request.Body = std::get<JsonBody>(options.Data).Write(codec);
        request.BodyContentType = codec.ContentType();
    }
}

std::shared_ptr<HttpRequest> NewRequest(const ApiCall& call, IReadableConfiguration& configuration,
                                        const CustomJsonCodec& codec)
{
    if (call.Method < HttpMethod::Get || call.Method > HttpMethod::Patch)
        throw Utility::ArgumentOutOfRangeException("Value is out of range: method", "method");

    const RequestOptions& options = call.Options;
    const auto request = std::make_shared<HttpRequest>(call.Method, call.Path);
    for (const auto& [name, value] : options.PathParameters)
        request->PathSegments.push_back({name, value});
    AppendPairs(request->Query, options.QueryParameters);
    for (const auto& [name, value] : configuration.DefaultHeaders().Snapshot())
        request->Headers.push_back({name, value.value_or("")});
    if (options.HeaderParameters)
        AppendPairs(request->Headers, *options.HeaderParameters);
    for (const auto& [name, value] : options.FormParameters)
        request->Form.push_back({name, value});
    AddBody(*request, options, codec);
    for (const auto& [name, stream] : options.FileParameters)
    {
        const std::string fileName = stream.File.empty() ? "no_file_name_provided" : stream.File.filename();
        request->Files.push_back({name, fileName, ReadAll(stream)});
    }
    for (const Cookie& cookie : options.Cookies)
        request->Cookies.push_back({cookie.Name, cookie.Value});
    return request;
}

// All that a call needs once it is built, so that it does not depend on its client staying alive.
struct PreparedCall
{
    PreparedCall(const ApiCall& call, const std::string& baseUrl, JsonSettings settings,
                 HttpTransport::Exchange exchange)
        : Configuration(call.Configuration ? call.Configuration : GlobalConfiguration::Instance()),
          Codec(settings, Configuration), Request(NewRequest(call, *Configuration, Codec)),
          Transport(baseUrl, *Configuration, exchange), Answer(call.Answer)
    {
    }

    PolicyContext Context() const { return {{"req", Request}}; }

    IApiResponse ToApiResponse(const HttpResponse& response) const
    {
        IApiResponse result{.ResponseType = Answer.Id,
                            .StatusCode = response.StatusCode,
                            .Headers = TextMultimap(),
                            .ErrorText = response.ErrorMessage,
                            .Cookies = response.Cookies,
                            .RawContent = response.Content};
        for (const auto& [name, value] : response.Headers)
            result.Headers->Add(name, value);
        try
        {
            if (!response.ErrorMessage)
                result.Content = Answer.Decode(Codec, response);
        }
        catch (const std::exception& error)
        {
            result.ErrorText = error.what();
        }
        return result;
    }

    std::shared_ptr<IReadableConfiguration> Configuration;
    CustomJsonCodec Codec;
    std::shared_ptr<HttpRequest> Request;
    HttpTransport Transport;
    AnswerType Answer;
};

IApiResponse Exec(const PreparedCall& call, std::shared_ptr<RetryPolicy> policy)
{
    const auto attempt = [&] { return call.Transport.Execute(*call.Request); };
    return call.ToApiResponse(policy ? policy->Execute(attempt, call.Context()) : attempt());
}

Engine::Task<IApiResponse> ExecAsync(PreparedCall call, std::shared_ptr<AsyncRetryPolicy> policy,
                                     Engine::CancellationToken token)
{
    const auto attempt = [call, token] { return call.Transport.ExecuteAsync(*call.Request, token); };
    const Engine::Task<HttpResponse> exchange = policy ? policy->ExecuteAsync(attempt, call.Context()) : attempt();
    co_return call.ToApiResponse(co_await exchange);
}
}

ApiClient::ApiClient() : _baseUrl(GlobalConfiguration::Instance()->BasePath.value_or("")) {}

ApiClient::ApiClient(const Text& basePath) : _baseUrl(basePath.value_or(""))
{
    if (_baseUrl.empty())
        throw Utility::ArgumentException("basePath cannot be empty");
}

IApiResponse ApiClient::Send(const ApiCall& call)
{
    return Exec({call, _baseUrl, SerializerSettings, Exchange}, call.Options.MayRetry ? RetryPolicy : nullptr);
}

Engine::Task<IApiResponse> ApiClient::SendAsync(const ApiCall& call, Engine::CancellationToken cancellationToken)
{
    return ExecAsync({call, _baseUrl, SerializerSettings, Exchange}, call.Options.MayRetry ? AsyncRetryPolicy : nullptr,
                     std::move(cancellationToken));
}
}
