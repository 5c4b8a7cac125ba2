#include "server/http/HttpServer.h"

#include "backend-client/api/Apis.h"
#include "tests/server/Sandbox.h"
#include "tests/server/ShellWord.h"
#include "utility/Log.h"

#include <boost/system/error_code.hpp>
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <csignal>
#include <future>
#include <mutex>
#include <poll.h>
#include <sys/resource.h>
#include <thread>

namespace Server
{
namespace
{
using namespace std::chrono_literals;
using testing::EndsWith;
using testing::StartsWith;

// A client that sends whatever bytes it likes.
class RawClient
{
public:
    RawClient(const std::string& url, std::string_view bytes)
    {
        const auto port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    RawClient(const RawClient&) = delete;
    ~RawClient() { close(_socket); }

    // Whether anything has come back yet, without waiting for it.
    bool Answered() const
    {
        char byte = 0;
        return recv(_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    // Until the server hangs up.
    std::string ReadAll() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = recv(_socket, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, count);
        return text;
    }

private:
    int _socket = socket(AF_INET, SOCK_STREAM, 0);
};

// The log's lines, from whichever thread writes them.
class LockedLines : public Utility::ILogger
{
public:
    void T(std::string_view line, const void*) override { Add(line); }
    void W(std::string_view line, const void*) override { Add(line); }
    void E(std::string_view line, const void*) override { Add(line); }

    std::vector<std::string> Taken()
    {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_lines, {});
    }

    bool Empty()
    {
        const std::scoped_lock lock(_mutex);
        return _lines.empty();
    }

private:
    void Add(std::string_view line)
    {
        const std::scoped_lock lock(_mutex);
        _lines.emplace_back(line);
    }

    std::mutex _mutex;
    std::vector<std::string> _lines;
};

// Answers with the target and the body. The answer to /slow waits until the test lets it go. A request for /write
// leaves work unsaved, and its answer tells how many flushes had come before it; /save saves all work at once, and the
// flush after /doomed loses the work. /end asks the server to end, as SIGTERM does, and leaves work unsaved.
class HttpServerTest : public testing::Test, protected Handler
{
protected:
    // Before the handler, which is this, starts to be destroyed.
    void TearDown() override
    {
        // Whatever the test did, slow work must end for the server to.
        if (released.wait_for(0s) != std::future_status::ready)
            release.set_value();
        if (flushEnded.wait_for(0s) != std::future_status::ready)
            endFlush.set_value();
        if (server)
            server->Stop();
        if (_thread.joinable())
            _thread.join();
    }

    std::string Start(const HttpOptions& options = {})
    {
        server.emplace(options, static_cast<Handler&>(*this));
        _thread = std::jthread([this] { server->Run(); });
        return server->Url();
    }

    void WaitUntilEnded() { _thread.join(); }

    std::size_t BodyLimit(const Request&) override { return 10; }

    Outcome Handle(const Request& request) override
    {
        const Response echo{200, request.Target + request.Body};
        if (request.Target == "/failing")
            return SlowResponse{[] { throw std::runtime_error("out of memory"); }, [echo] { return echo; }};
        if (request.Target == "/save")
            isUnsaved = false;
        if (request.Target == "/doomed")
            loseNext = true;
        if (request.Target == "/end")
            std::raise(SIGTERM);
        if (request.Target == "/write" || request.Target == "/doomed" || request.Target == "/end")
        {
            isUnsaved = true;
            return Response{200, request.Target + " after " + std::to_string(flushes)};
        }
        if (request.Target != "/slow")
            return echo;
        ++slowAsked;
        return SlowResponse{[this] {
                                ++slowRunning;
                                released.wait();
                            },
                            [echo] { return echo; }};
    }

    void DeferSaving() override { isDeferring = true; }
    bool HasUnsaved() const override { return isUnsaved; }

    std::optional<Response> Flush() override
    {
        isFlushing = true;
        flushEnded.wait();
        isUnsaved = false;
        ++flushes;
        if (loseNext.exchange(false))
            return Response{200, "lost"};
        return std::nullopt;
    }

    static std::string Post(const std::string& target, const std::string& rest)
    {
        return "POST " + target + " HTTP/1.1\r\nConnection: close\r\n" + rest;
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> slowAsked = 0;
    std::atomic<int> slowRunning = 0;
    std::atomic<bool> isDeferring = false;
    bool isUnsaved = false;
    std::atomic<bool> isFlushing = false;
    std::promise<void> endFlush;
    std::shared_future<void> flushEnded = endFlush.get_future().share();
    std::atomic<int> flushes = 0;
    std::atomic<bool> loseNext = false;
    std::optional<HttpServer> server;

private:
    std::jthread _thread;
};

TEST_F(HttpServerTest, OversizedAndMalformedRequestsGetTheirStatus)
{
    const std::string url = Start();
    const std::pair<std::string, std::string> cases[] = {
        {Post("/", "Content-Length: 10\r\n\r\n0123456789"), "200"},
        {Post("/", "Content-Length: 99999999999\r\n\r\n"), "413"},
        {Post("/", "Transfer-Encoding: chunked\r\n\r\nff\r\n"), "413"},
        {Post("/", "Padding: " + std::string(20'000, 'x') + "\r\n\r\n"), "431"},
        {"\x16\x03\x01 hello\r\n\r\n", "400"},
        {Post("/failing", "\r\n"), "500"},
    };
    for (const auto& [request, status] : cases)
        EXPECT_THAT(RawClient(url, request).ReadAll(), StartsWith("HTTP/1.1 " + status));
}

TEST_F(HttpServerTest, StalledClientsAndSlowWorkHoldNobodyElseUp)
{
    const std::string url = Start();
    const RawClient stalled(url, Post("/", "Content-Length: 5\r\n\r\n01"));
    const RawClient waiting(url, Post("/slow", "\r\n"));

    EXPECT_THAT(RawClient(url, "GET /first HTTP/1.1\r\n\r\n" + Post("/second", "\r\n")).ReadAll(), EndsWith("/second"));
    release.set_value();
    EXPECT_THAT(waiting.ReadAll(), EndsWith("/slow"));
}

// Slow work runs two at a time. Beyond a short queue of it the server turns such requests away at once, and quick ones
// go on meanwhile.
TEST_F(HttpServerTest, SlowWorkBeyondTheQueueIsTurnedAway)
{
    const auto logged = std::make_shared<LockedLines>();
    Utility::Log::LOGGERS.push_back(logged);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, logged); });
    const std::string url = Start();
    std::vector<std::unique_ptr<RawClient>> queued;
    for (int request = 0; request < 32; ++request)
        queued.push_back(std::make_unique<RawClient>(url, Post("/slow", "\r\n")));
    while (slowAsked < 32)
        std::this_thread::sleep_for(1ms);

    EXPECT_THAT(RawClient(url, Post("/slow", "\r\n")).ReadAll(), StartsWith("HTTP/1.1 503"));
    // When a crowd signs in, the operator learns which of the routes was turned away.
    EXPECT_THAT(logged->Taken(), testing::ElementsAre("Refused POST /slow: Service Unavailable, while 32 others wait"));
    EXPECT_THAT(RawClient(url, Post("/quick", "\r\n")).ReadAll(), EndsWith("/quick"));
    release.set_value();
    for (const auto& client : queued)
        EXPECT_THAT(client->ReadAll(), EndsWith("/slow"));
    EXPECT_THAT(RawClient(url, Post("/slow", "\r\n")).ReadAll(), EndsWith("/slow"));
}

// Requests that come in while one is being saved are saved together, and none is answered before it is saved.
TEST_F(HttpServerTest, AnAnswerWaitsUntilWhatItDidIsSavedWithWhateverCameInMeanwhile)
{
    const std::string url = Start();
    EXPECT_THAT(RawClient(url, Post("/read", "\r\n")).ReadAll(), EndsWith("/read"));
    EXPECT_EQ(flushes, 0);

    const RawClient first(url, Post("/write", "\r\n"));
    for (int wait = 0; !isFlushing && wait < 10'000; ++wait)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(isFlushing);
    std::vector<std::unique_ptr<RawClient>> meanwhile;
    for (int request = 0; request < 8; ++request)
        meanwhile.push_back(std::make_unique<RawClient>(url, Post("/write", "\r\n")));
    EXPECT_FALSE(first.Answered()) << "answered while its work was still being saved";
    endFlush.set_value();

    EXPECT_THAT(first.ReadAll(), EndsWith("/write after 0"));
    for (const auto& client : meanwhile)
    {
        const std::string answer = client->ReadAll();
        const int flushesBefore = std::stoi(answer.substr(answer.rfind(' ') + 1));
        EXPECT_GE(flushesBefore, 1) << answer;
        EXPECT_GT(flushes, flushesBefore) << answer;
    }
    EXPECT_TRUE(isDeferring);
    EXPECT_LT(flushes, 1 + 8);

    // Work that could not be saved has its answers replaced.
    loseNext = true;
    EXPECT_THAT(RawClient(url, Post("/write", "\r\n")).ReadAll(), EndsWith("\r\nlost"));
}

// Work that was saved at once cannot be lost with what comes after it, even while its answer waits for the next flush.
TEST_F(HttpServerTest, AnAnswerWhoseWorkIsSavedMeanwhileIsNotLostWithLaterWork)
{
    const std::string url = Start();
    const RawClient first(url, Post("/write", "\r\n"));
    for (int wait = 0; !isFlushing && wait < 10'000; ++wait)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(isFlushing);
    // The flush holds the server, so these wait in the order they connect, and are handled in it once it ends.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (const char* target : {"/write", "/save", "/doomed"})
        clients.push_back(std::make_unique<RawClient>(url, Post(target, "\r\n")));
    endFlush.set_value();

    EXPECT_THAT(first.ReadAll(), EndsWith("/write after 0"));
    EXPECT_THAT(clients[0]->ReadAll(), EndsWith("/write after 1"));
    EXPECT_THAT(clients[1]->ReadAll(), EndsWith("/save"));
    EXPECT_THAT(clients[2]->ReadAll(), EndsWith("\r\nlost"));
}

// Told to end, the server still answers what it has done.
TEST_F(HttpServerTest, AnAnswerThatWaitsLeavesBeforeTheServerEnds)
{
    endFlush.set_value();
    const RawClient client(Start(), Post("/end", "\r\n"));
    WaitUntilEnded();
    server.reset();
    EXPECT_THAT(client.ReadAll(), EndsWith("/end after 0"));
}

// Out of file descriptors, the server cannot take the connections that wait; it keeps trying, and serves them once it
// has some again.
TEST_F(HttpServerTest, ConnectionsWaitOutAShortageOfDescriptors)
{
    // Hooked before the server's thread starts, and unhooked after it has ended.
    const auto logged = std::make_shared<LockedLines>();
    Utility::Log::LOGGERS.push_back(logged);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, logged); });
    // Served once first, so that its thread is sure to have started: the sanitizers' checks need descriptors too.
    const std::string url = Start();
    EXPECT_THAT(RawClient(url, "GET /first HTTP/1.1\r\nConnection: close\r\n\r\n").ReadAll(), EndsWith("/first"));
    // The threads of the slow work too: a thread begins with a virtual call, and on a busy machine it may begin late.
    {
        const RawClient one(url, Post("/slow", "\r\n")), two(url, Post("/slow", "\r\n"));
        while (slowRunning < 2)
            std::this_thread::sleep_for(1ms);
        release.set_value();
        EXPECT_THAT(one.ReadAll(), EndsWith("/slow"));
        EXPECT_THAT(two.ReadAll(), EndsWith("/slow"));
    }
    const auto port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    std::array<int, 3> waiting{};
    for (int& connection : waiting)
        connection = socket(AF_INET, SOCK_STREAM, 0);

    // The sanitizers look at a virtual call the first time it is made, and need descriptors for that: the log's and the
    // error text's are made once before the shortage.
    Utility::Log::W("before the shortage");
    (void)boost::system::error_code(EMFILE, boost::system::system_category()).message();
    logged->Taken();

    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    const rlimit none{0, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &none);
    const std::string request = "GET /waited HTTP/1.1\r\nConnection: close\r\n\r\n";
    for (const int connection : waiting)
    {
        EXPECT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    }
    // Once the server has met the shortage, it tries again every tenth of a second: three more tries.
    for (int wait = 0; logged->Empty() && wait < 10'000; ++wait)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(300ms);
    char buffer[4096];
    for (const int connection : waiting)
        EXPECT_EQ(recv(connection, buffer, sizeof buffer, MSG_DONTWAIT), -1) << "answered without a descriptor";
    setrlimit(RLIMIT_NOFILE, &usual);
    EXPECT_THAT(logged->Taken(), testing::ElementsAre(testing::HasSubstr("New connections wait until some end")))
        << "once for the whole shortage";

    for (const int connection : waiting)
    {
        pollfd readable{connection, POLLIN, 0};
        ASSERT_EQ(poll(&readable, 1, 5000), 1);
        EXPECT_THAT(std::string(buffer, std::max<ssize_t>(recv(connection, buffer, sizeof buffer, 0), 0)),
                    StartsWith("HTTP/1.1 200"));
        close(connection);
    }
    endFlush.set_value();
    server->Stop();
    WaitUntilEnded();
}

TEST_F(HttpServerTest, AClientThatNeverFinishesIsDropped)
{
    EXPECT_EQ(RawClient(Start({.Timeout = 100ms}), "GET / HT").ReadAll(), "");
}

TEST_F(HttpServerTest, OnlyTlsMayListenBeyondThisMachine)
{
    const HttpServer busy({}, *this);
    const std::string taken = busy.Url().substr(std::string_view("http://").size());
    for (const std::string& address :
         std::vector<std::string>{"0.0.0.0:0", "127.0.0.1", "127.0.0.1:65536", "somewhere:80", taken})
        EXPECT_THROW(HttpServer({address}, *this), std::runtime_error) << address;

    const Sandbox sandbox;
    const std::string command = "cd " + ShellWord(sandbox.Folder.string()) +
                                " && openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -keyout key -out cert" +
                                " -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A chain that the server may not read is told apart from one that is not a chain, as keys are.
    const std::pair<std::string, std::string> chains[] = {
        {"none", "Cannot read the certificate " + (sandbox.Folder / "none").string()},
        {"key", "Cannot use the certificate " + (sandbox.Folder / "key").string()},
    };
    for (const auto& [chain, reason] : chains)
        EXPECT_THAT([&] { HttpServer({"127.0.0.1:0", sandbox.Folder / chain, sandbox.Folder / "key"}, *this); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(reason)))
            << chain;
    ASSERT_EQ(std::system(("cd " + ShellWord(sandbox.Folder.string()) +
                           " && openssl pkey -in key -aes256 -passout pass:secret -out locked 2>/dev/null")
                              .c_str()),
              0);
    const std::pair<std::string, std::string> keys[] = {
        {"cert", "Cannot use the key"},
        {"none", "Cannot read the key"},
        {"locked", "is locked with a pass phrase"},
    };
    for (const auto& [key, reason] : keys)
        EXPECT_THAT([&] { HttpServer({"127.0.0.1:0", sandbox.Folder / "cert", sandbox.Folder / key}, *this); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(reason)))
            << key;

    const auto configuration = std::make_shared<WebClient::Configuration>();
    configuration->BasePath = Start({"127.0.0.1:0", sandbox.Folder / "cert", sandbox.Folder / "key"});
    configuration->TrustAnchor = sandbox.Folder / "cert";
    EXPECT_THAT(*configuration->BasePath, StartsWith("https://"));
    EXPECT_EQ(*WebClient::MetaApi(configuration).InfoGet(), "/info");
}
}
}
