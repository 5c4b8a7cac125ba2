#include "backend-client/client/CurlExchange.h"

#include "backend-client/client/HeaderText.h"

#include <arpa/inet.h>
#include <sys/socket.h>

namespace WebClient
{
namespace
{
constexpr std::size_t LargestAnswer = 64 << 20;
constexpr int StopTestMilliseconds = 20;
constexpr long MostRedirects = 20;

const char* Verb(HttpMethod method)
{
    constexpr std::array Verbs{"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH"};
    return Verbs.at(static_cast<std::size_t>(method));
}

bool IsLoopback(const std::string& url)
{
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parts(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK)
        return false;
    const std::string host = ToLower(text);
    curl_free(text);

    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

// Closed to the programs that the game starts while the call is out, such as its own server again or the desktop's
// opener and the browser after it, which would otherwise keep the connection for as long as they run.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address)
{
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// A token comes from outside, and a line break in it would start a header of its own.
const std::string& OnOneLine(const std::string& text)
{
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos)
        throw Utility::ArgumentException("A request header holds a line break");
    return text;
}
}

void CurlExchange::InitializeLibrary()
{
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpResponse CurlExchange::Run(const std::string& baseUrl, const HttpRequest& request,
                               const TransportSettings& settings, const StopTest& shouldStop)
{
    InitializeLibrary();
    try
    {
        CurlExchange exchange;
        exchange.SetConnection(baseUrl + request.Target(), settings);
        exchange.SetHeaders(request);
        exchange.SetBody(request);
        return exchange.Perform(shouldStop);
    }
    catch (const std::exception& error)
    {
        return {.ErrorMessage = error.what()};
    }
}

CurlExchange::CurlExchange() : _multi(curl_multi_init()), _easy(curl_easy_init()) {}

CurlExchange::~CurlExchange()
{
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_multi_cleanup(_multi);
    curl_mime_free(_parts);
    curl_slist_free_all(_headers);
}

template <class Value>
void CurlExchange::Set(CURLoption option, Value value)
{
    if (const CURLcode result = curl_easy_setopt(_easy, option, value); result != CURLE_OK)
        throw Utility::Exception(curl_easy_strerror(result));
}

void CurlExchange::SetConnection(const std::string& url, const TransportSettings& settings)
{
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_PATH_AS_IS, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Set(CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    Set(CURLOPT_TIMEOUT_MS, std::max<long>(settings.Timeout, 0));
    // A server that has moved is followed, but never from an encrypted address to a plain one. The library sends
    // the token and cookies on only to the same server.
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MostRedirects);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, ToLower(url).starts_with("https:") ? "https" : "http,https");

    // An empty proxy also overrides the environment's.
    if (IsLoopback(url))
        Set(CURLOPT_PROXY, "");
    else if (settings.Proxy)
        Set(CURLOPT_PROXY, settings.Proxy->c_str());

    if (settings.UserAgent)
        Set(CURLOPT_USERAGENT, OnOneLine(*settings.UserAgent).c_str());
    if (settings.TrustAnchor)
    {
        Set(CURLOPT_CAINFO, settings.TrustAnchor->c_str());
        Set(CURLOPT_CAPATH, nullptr);
    }
    if (settings.ClientCertificates)
    {
        Set(CURLOPT_SSLCERT, settings.ClientCertificates->Chain.c_str());
        Set(CURLOPT_SSLKEY, settings.ClientCertificates->Key.c_str());
    }
}

// To curl, "Name;" is a header with an empty value and "Name:" is one that it must not add.
void CurlExchange::SetHeaders(const HttpRequest& request)
{
    for (const auto& [name, value] : request.Headers)
        AddHeaderLine(Trim(value).empty() ? name + ';' : name + ": " + value);

    if (!FindHeader(request.Headers, "Content-Type") && request.Files.empty())
    {
        if (request.Body)
            AddHeaderLine("Content-Type: " + request.BodyContentType);
        else if (request.Form.empty())
            AddHeaderLine("Content-Type:");
    }
    for (const std::string name : {"Accept", "Expect"})
        if (!FindHeader(request.Headers, name))
            AddHeaderLine(name + ':');

    std::string cookies;
    for (const auto& [name, value] : request.Cookies)
        cookies += (cookies.empty() ? "Cookie: " : "; ") + name + '=' + value;
    if (!cookies.empty())
        AddHeaderLine(cookies);
    Set(CURLOPT_HTTPHEADER, _headers);
}

void CurlExchange::AddHeaderLine(const std::string& line)
{
    curl_slist* longer = curl_slist_append(_headers, OnOneLine(line).c_str());
    if (!longer)
        throw std::bad_alloc();
    _headers = longer;
}

void CurlExchange::SetBody(const HttpRequest& request)
{
    const HttpMethod method = request.Method;
    const bool statesLength = method == HttpMethod::Post || method == HttpMethod::Put || method == HttpMethod::Patch;
    if (!request.Files.empty())
        SetMultipartBody(request);
    else if (request.Body || !request.Form.empty() || statesLength)
    {
        const std::string body = request.Body ? *request.Body : EncodePairs(request.Form);
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (method == HttpMethod::Head)
        Set(CURLOPT_NOBODY, 1L);

    // A verb named outright would stay the same after a 303 that asks for GET, so the library's own is left alone.
    const bool sendsBody = !request.Files.empty() || request.Body || !request.Form.empty() || statesLength;
    const HttpMethod inferred = method == HttpMethod::Head ? method : sendsBody ? HttpMethod::Post : HttpMethod::Get;
    if (method != inferred)
        Set(CURLOPT_CUSTOMREQUEST, Verb(method));
}

void CurlExchange::SetMultipartBody(const HttpRequest& request)
{
    _parts = curl_mime_init(_easy);
    const auto addPart = [this](const std::string& name, const std::string& content) {
        curl_mimepart* part = curl_mime_addpart(_parts);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, content.data(), content.size());
        return part;
    };
    for (const auto& [name, value] : request.Form)
        addPart(name, value);
    for (const HttpRequest::File& file : request.Files)
        curl_mime_filename(addPart(file.Name, file.Content), file.FileName.c_str());
    Set(CURLOPT_MIMEPOST, _parts);
}

// The multi interface is used for its short waits: a plain transfer that is idle notices a stop only once a second.
HttpResponse CurlExchange::Perform(const StopTest& shouldStop)
{
    Set(CURLOPT_ERRORBUFFER, _error);
    Set(CURLOPT_HEADERFUNCTION, OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, OnBody);
    Set(CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(_multi, _easy);

    int running = 0;
    while (curl_multi_perform(_multi, &running) == CURLM_OK && running > 0 && !shouldStop())
        curl_multi_poll(_multi, nullptr, 0, StopTestMilliseconds, nullptr);

    int queued = 0;
    const CURLMsg* outcome = curl_multi_info_read(_multi, &queued);
    if (!outcome)
        return {.ErrorMessage = "The request was aborted"};
    if (_received > LargestAnswer)
        return {.ErrorMessage = "The answer is too large"};
    if (_response.Headers.size() > HttpResponse::MostHeaders)
        return {.ErrorMessage = "The answer has too many headers"};
    if (outcome->data.result != CURLE_OK)
        return {.ErrorMessage = _error[0] ? _error : curl_easy_strerror(outcome->data.result)};
    if (!_headEnded)
        return {.ErrorMessage = "The connection closed before the answer's headers ended"};

    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _response.StatusCode = static_cast<int>(status);
    _response.TakeCookies();
    return std::move(_response);
}

std::size_t CurlExchange::OnHeader(char* data, std::size_t, std::size_t size, void* exchange)
{
    auto& self = *static_cast<CurlExchange*>(exchange);
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/") || line == "\r\n" || line == "\n")
        self._headEnded = !line.starts_with("HTTP/");
    const bool taken = self._response.TakeHeaderLine(line);
    return (self._received += size) <= LargestAnswer && taken ? size : 0;
}

std::size_t CurlExchange::OnBody(char* data, std::size_t, std::size_t size, void* exchange)
{
    auto& self = *static_cast<CurlExchange*>(exchange);
    self._response.Content.append(data, size);
    return (self._received += size) <= LargestAnswer ? size : 0;
}
}
