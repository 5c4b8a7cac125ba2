// Raw bytes on a connection to the game server's HTTP layer, as a client anywhere on the network may send them: one or
// more requests, whole, cut short or garbled. The real HttpServer listens on loopback; the bytes are written to a new
// connection, which is then closed for writing, and everything that comes back is read until the server hangs up.
//
// The handler behind it lets a body of 16 bytes through, 4096 for a target under /big, answers /slow from the workers
// and echoes the target otherwise. The server must never hand it a body over its limit, must answer each request that
// it handled, in order, with a well-formed answer and JSON body, must close the connection after refusing one, must
// never log a failure of its own, and must hang up by itself once the client has nothing more to say.
#include "server/http/HttpServer.h"
#include "utility/json/Node.h"
#include "utility/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace Server;
using namespace std::chrono_literals;

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The server reports its own failures as errors; a client's mistakes are warnings.
class Logger final : public Utility::ILogger
{
public:
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view, const void*) override { __builtin_trap(); }
};

// The target may hold any bytes, and JSON text may not.
std::string Hex(std::string_view text)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : text)
        hex += {Digits[byte >> 4], Digits[byte & 15]};
    return hex;
}

class EchoHandler final : public Handler
{
public:
    std::size_t BodyLimit(const Request& head) override { return Limit(head.Target); }

    Outcome Handle(const Request& request) override
    {
        Require(request.Body.size() <= Limit(request.Target));
        {
            const std::lock_guard lock(_mutex);
            _handled.push_back(Hex(request.Target));
        }
        const Response echo{200, "\"" + Hex(request.Target) + "\""};
        if (request.Target == "/slow")
            return SlowResponse{[] {}, [echo] { return echo; }};
        return echo;
    }

    std::vector<std::string> TakeHandled()
    {
        const std::lock_guard lock(_mutex);
        return std::exchange(_handled, {});
    }

private:
    static std::size_t Limit(std::string_view target) { return target.starts_with("/big") ? 4096 : 16; }

    std::mutex _mutex;
    std::vector<std::string> _handled;
};

class Listening
{
public:
    Listening() : _server({"127.0.0.1:0", {}, {}, 5s}, _handler)
    {
        Utility::Log::LOGGERS = {std::make_shared<Logger>()};
        const std::string url = _server.Url();
        Port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
        _thread = std::thread([this] { _server.Run(); });
    }

    std::vector<std::string> TakeHandled() { return _handler.TakeHandled(); }

    std::uint16_t Port = 0;

private:
    EchoHandler _handler;
    HttpServer _server;
    std::thread _thread;
};

Listening& TheServer()
{
    // Never destroyed: the server thread serves until the process ends.
    static Listening* const server = new Listening();
    return *server;
}

struct Received
{
    std::string Bytes;
    // A hang-up with unread bytes on the server's side resets the connection, which may lose the last answers.
    bool WasReset = false;
};

// Everything that the server sends before it hangs up, which it must do soon after the client has finished.
Received Exchange(std::uint16_t port, std::string_view bytes)
{
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    Require(connection >= 0);
    const timeval wait{3, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // The server hangs up first, so each connection leaves its address pair waiting for a minute, and a few hundred
    // connections a second would soon use up the ports of one address. Any address from 127.0.0.0/8 is this machine.
    static std::uint32_t connections = 0;
    ++connections;
    const sockaddr_in from{AF_INET, 0, {htonl(0x7f000000 | (1 + connections % 0xfffe) << 8 | 1)}, {}};
    Require(bind(connection, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    while (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EISCONN)
        if (errno != EINTR && errno != EALREADY)
        {
            std::fprintf(stderr, "Connecting failed: %s\n", std::strerror(errno));
            __builtin_trap();
        }

    // The server may refuse the request and hang up before it has all of it.
    for (std::size_t sent = 0; sent < bytes.size();)
    {
        const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        sent += static_cast<std::size_t>(count);
    }
    shutdown(connection, SHUT_WR);

    Received received;
    char buffer[4096];
    ssize_t count = 0;
    // The fuzzer's own timer interrupts a wait now and then.
    while ((count = recv(connection, buffer, sizeof buffer, 0)) > 0 || (count < 0 && errno == EINTR))
        if (count > 0)
            received.Bytes.append(buffer, static_cast<std::size_t>(count));
    received.WasReset = count < 0 && errno == ECONNRESET;
    if (count < 0 && !received.WasReset)
    {
        std::fprintf(stderr, "Reading the answer failed: %s\n", std::strerror(errno));
        __builtin_trap();
    }
    close(connection);
    return received;
}

struct Answer
{
    int Status = 0;
    std::string Body;
};

// The whole answers at the front of `text`; a cut-off one at the end is left.
std::vector<Answer> ReadAnswers(std::string_view text)
{
    std::vector<Answer> answers;
    while (!text.empty())
    {
        const std::size_t headEnd = text.find("\r\n\r\n");
        if (headEnd == text.npos)
            break;
        const std::string_view head = text.substr(0, headEnd);
        Require(head.starts_with("HTTP/1.1 ") && head.size() >= 12);
        Answer answer;
        Require(std::from_chars(head.data() + 9, head.data() + 12, answer.Status).ptr == head.data() + 12);
        Require(head.find("\r\nContent-Type: application/json; charset=utf-8\r\n") != head.npos ||
                head.ends_with("\r\nContent-Type: application/json; charset=utf-8"));

        constexpr std::string_view LengthField = "\r\nContent-Length: ";
        const std::size_t field = head.find(LengthField);
        Require(field != head.npos);
        std::size_t length = 0;
        const char* digits = head.data() + field + LengthField.size();
        Require(std::from_chars(digits, head.data() + head.size(), length).ec == std::errc());
        if (text.size() < headEnd + 4 + length)
            break;
        answer.Body = text.substr(headEnd + 4, length);
        answers.push_back(std::move(answer));
        text.remove_prefix(headEnd + 4 + length);
    }
    return answers;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Listening& server = TheServer();
    const Received received = Exchange(server.Port, {reinterpret_cast<const char*>(data), size});
    const std::vector<std::string> handled = server.TakeHandled();
    const std::vector<Answer> answers = ReadAnswers(received.Bytes);

    std::size_t echoed = 0;
    for (std::size_t i = 0; i < answers.size(); ++i)
    {
        const Answer& answer = answers[i];
        const Utility::Node body = Utility::ParseJson(answer.Body);
        if (answer.Status == 200)
        {
            Require(echoed < handled.size() && body.IsText() && body.Text == handled[echoed]);
            ++echoed;
            continue;
        }
        // A request that could not be read ends the connection.
        Require(answer.Status == 400 || answer.Status == 413 || answer.Status == 431);
        Require(i + 1 == answers.size() && body.Find("message"));
    }
    Require(echoed == handled.size() || received.WasReset);
    return 0;
}
