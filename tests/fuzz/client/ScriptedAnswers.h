#pragma once

#include "backend-client/client/HttpMessages.h"
#include "backend-client/client/TransportSettings.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

// The answers of a server that says whatever a fuzzer makes it say. An input is a list of raw answers, each ended by a
// line "~~~", that the exchanges of one call get in turn (the last one again and again). An answer that does not
// start with "HTTP/" is a failed exchange with that text as its reason. Otherwise it is split into head and body at
// the first empty line, and the head goes line by line through the same collecting that the network's exchange does;
// without an empty line the server closed in the middle of the head, and there is no answer.
// A property that fails stops the run there, and says which.
#define REQUIRE(holds)                                                                                                 \
    do                                                                                                                 \
        if (!(holds))                                                                                                  \
        {                                                                                                              \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #holds);                             \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    while (false)

namespace FuzzClient
{
inline constexpr std::string_view Separator = "\n~~~\n";

inline std::vector<std::string_view> SplitAnswers(std::string_view text)
{
    std::vector<std::string_view> answers;
    for (std::size_t end; (end = text.find(Separator)) != text.npos; text.remove_prefix(end + Separator.size()))
        answers.push_back(text.substr(0, end));
    answers.push_back(text);
    return answers;
}

// As the network reads a status line: three digits after the version, or no usable answer at all.
inline int StatusOf(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    if (blank == line.npos || line.size() < blank + 4)
        return -1;
    int status = 0;
    for (const char digit : line.substr(blank + 1, 3))
    {
        if (digit < '0' || digit > '9')
            return -1;
        status = status * 10 + digit - '0';
    }
    return status < 100 ? -1 : status;
}

inline WebClient::HttpResponse ReadAnswer(std::string_view text)
{
    if (!text.starts_with("HTTP/"))
        return {.ErrorMessage = std::string(text)};

    WebClient::HttpResponse response;
    int status = -1;
    bool headEnded = false;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == text.npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (line.starts_with("HTTP/"))
            status = StatusOf(line);
        if (!response.TakeHeaderLine(line))
            return {.ErrorMessage = "The answer has too many headers"};
        if ((headEnded = line == "\n" || line == "\r\n"))
            break;
    }
    if (status < 0)
        return {.ErrorMessage = "Weird server reply"};
    if (!headEnded)
        return {.ErrorMessage = "The connection closed before the answer's headers ended"};
    response.Content = std::string(text);
    response.StatusCode = status;
    response.TakeCookies();
    return response;
}

// The server of the input in hand. Every exchange is counted, and one call makes only a few.
struct Script
{
    static inline std::vector<std::string_view> Answers;
    static inline std::size_t Next = 0;
    static inline std::vector<WebClient::HttpRequest> Requests;

    static void Start(std::string_view input)
    {
        Answers = SplitAnswers(input);
        Next = 0;
        Requests.clear();
    }

    static WebClient::HttpResponse Exchange(const std::string&, const WebClient::HttpRequest& request,
                                            const WebClient::TransportSettings&, const std::function<bool()>&)
    {
        constexpr std::size_t MostExchanges = 8;
        REQUIRE(Requests.size() < MostExchanges); // a call that keeps asking
        Requests.push_back(request);
        const std::string_view answer = Answers[std::min(Next++, Answers.size() - 1)];
        return ReadAnswer(answer);
    }
};
}
