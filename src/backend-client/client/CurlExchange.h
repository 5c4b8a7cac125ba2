#pragma once

#include "backend-client/client/HttpMessages.h"
#include "backend-client/client/TransportSettings.h"

#include <curl/curl.h>
#include <functional>

namespace WebClient
{
// One blocking HTTP exchange through libcurl, with the library's helpful habits turned off: it adds no header of its
// own choosing, drops no empty one and leaves the path alone.
class CurlExchange
{
public:
    using StopTest = std::function<bool()>;

    static void InitializeLibrary();
    // `shouldStop` is asked many times a second.
    static HttpResponse Run(const std::string& baseUrl, const HttpRequest& request, const TransportSettings& settings,
                            const StopTest& shouldStop);

private:
    CurlExchange();
    ~CurlExchange();

    template <class Value>
    void Set(CURLoption option, Value value);
    void SetConnection(const std::string& url, const TransportSettings& settings);
    void SetHeaders(const HttpRequest& request);
    void SetBody(const HttpRequest& request);
    void SetMultipartBody(const HttpRequest& request);
    void AddHeaderLine(const std::string& line);
    HttpResponse Perform(const StopTest& shouldStop);

    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* exchange);
    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* exchange);

    CURLM* _multi;
    CURL* _easy;
    curl_slist* _headers = nullptr;
    curl_mime* _parts = nullptr;
    HttpResponse _response;
    std::size_t _received = 0;
    // Until the blank line after the headers: a server that closes before it has sent no whole answer.
    bool _headEnded = false;
    char _error[CURL_ERROR_SIZE] = {};
};
}
