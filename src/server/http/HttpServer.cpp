// The only file that includes Beast, which is slow to compile.
#include "server/http/HttpServer.h"

#include "utility/Log.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <charconv>
#include <fstream>
#include <memory>

namespace Server
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using namespace std::chrono_literals;

constexpr std::uint32_t HeaderLimit = 8 * 1024;
// Password hashing takes 64 MB and a tenth of a second: two at a time, and a short queue.
constexpr int SlowThreads = 2;
constexpr int MaxSlowRequests = 32;
constexpr int LeastFlushTurns = 4;
constexpr int MostFlushTurns = 16;

using Parser = http::request_parser<http::string_body>;

tcp::endpoint ParseEndpoint(std::string_view text)
{
    const std::size_t colon = text.rfind(':');
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);

    boost::system::error_code badHost;
    const auto address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, badHost);
    std::uint16_t port = 0;
    const std::string_view digits = colon == text.npos ? "" : text.substr(colon + 1);
    const auto [end, badPort] = std::from_chars(digits.begin(), digits.end(), port);
    if (badHost || badPort != std::errc() || end != digits.end())
        throw std::runtime_error("'" + std::string(text) + "' is not an address and port such as 127.0.0.1:8080");
    return {address, port};
}

std::optional<asio::ssl::context> LoadTls(const HttpOptions& options)
{
    if (options.TlsCertificate.empty())
        return std::nullopt;

    asio::ssl::context context(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    boost::system::error_code error;
    if (context.use_certificate_chain_file(options.TlsCertificate, error))
    {
        const std::string chain = options.TlsCertificate.string();
        // A server run by a user of its own is often not let into the folder of its certificates.
        if (!std::ifstream(options.TlsCertificate))
            throw std::runtime_error("Cannot read the certificate " + chain);
        throw std::runtime_error("Cannot use the certificate " + chain);
    }
    // A key under a pass phrase would otherwise have OpenSSL ask for it on the terminal, if there is one.
    // The context keeps its callback, so what it sets outlives this call.
    const auto isLocked = std::make_shared<bool>(false);
    context.set_password_callback([isLocked](std::size_t, asio::ssl::context::password_purpose) {
        *isLocked = true;
        return std::string();
    });
    if (!context.use_private_key_file(options.TlsKey, asio::ssl::context::pem, error))
        return context;
    const std::string key = options.TlsKey.string();
    if (*isLocked)
        throw std::runtime_error("The key " + key + " is locked with a pass phrase, which the server cannot ask for");
    if (!std::ifstream(options.TlsKey))
        throw std::runtime_error("Cannot read the key " + key);
    throw std::runtime_error("Cannot use the key " + key + " with this certificate");
}

// The status for a request that could not be read. None when nobody is left to tell.
std::optional<http::status> StatusFor(boost::system::error_code error)
{
    if (error == http::error::body_limit)
        return http::status::payload_too_large;
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return http::status::request_header_fields_too_large;
    const bool isMalformed = error.category() == make_error_code(http::error::bad_target).category() &&
                             error != http::error::end_of_stream && error != http::error::partial_message;
    return isMalformed ? std::optional(http::status::bad_request) : std::nullopt;
}

// `what` is the request as far as it is known, and `why` whatever the status does not say.
Response Failure(http::status status, const std::string& what = "a request", const std::string& why = "")
{
    const std::string reason = http::obsolete_reason(status);
    Utility::Log::W("Refused " + what + ": " + reason + why);
    return {static_cast<int>(status), R"({"message":")" + reason + R"("})"};
}

void LogFailure(std::exception_ptr failure)
{
    try
    {
        if (failure)
            std::rethrow_exception(failure);
    }
    catch (const boost::system::system_error&)
    {
        // Clients hang up, time out and garble handshakes all day.
    }
    catch (const std::exception& error)
    {
        Utility::Log::E(std::string("A connection failed: ") + error.what());
    }
}
}

class HttpServer::Implementation
{
public:
    Implementation(const HttpOptions& options, Handler& handler)
        : _options(options), _handler(handler), _tls(LoadTls(options))
    {
        const tcp::endpoint endpoint = ParseEndpoint(options.Listen);
        if (!endpoint.address().is_loopback() && !_tls)
            throw std::runtime_error("Listening beyond this machine needs --tls-cert and --tls-key");
        try
        {
            _acceptor = tcp::acceptor(_io, endpoint);
        }
        catch (const boost::system::system_error& error)
        {
            throw std::runtime_error("Cannot listen on " + options.Listen + ": " + error.code().message());
        }
    }

    std::string Url() const
    {
        std::ostringstream url;
        url << (_tls ? "https://" : "http://") << _acceptor.local_endpoint();
        return url.str();
    }

    void Run()
    {
        _handler.DeferSaving();
        _signals.async_wait([this](auto, int) {
            // The answers that wait for the disk are sent first.
            Flush();
            asio::post(_io, [this] { Stop(); });
        });
        asio::co_spawn(_io, Accept(), LogFailure);
        _io.run();
        // What was done is kept, even if its answer can no longer leave.
        Flush();
    }

    void Stop() { _io.stop(); }

private:
    awaitable<void> Sleep(std::chrono::milliseconds duration)
    {
        asio::steady_timer timer(_io, duration);
        co_await timer.async_wait(use_awaitable);
    }

    awaitable<void> Accept()
    {
        // Out of file descriptors, most likely, until some connections time out. The operator hears of it once.
        for (bool isShort = false;;)
        {
            auto [error, socket] = co_await _acceptor.async_accept(asio::as_tuple(use_awaitable));
            if (!error)
            {
                isShort = false;
                asio::co_spawn(_io, Connect(std::move(socket)), LogFailure);
                continue;
            }
            if (!std::exchange(isShort, true))
                Utility::Log::E("New connections wait until some end: " + error.message());
            co_await Sleep(100ms);
        }
    }

    awaitable<void> Connect(tcp::socket socket)
    {
        socket.set_option(tcp::no_delay(true));
        beast::tcp_stream plain(std::move(socket));
        if (!_tls)
            co_return co_await Serve(plain);

        beast::ssl_stream<beast::tcp_stream&> secure(plain, *_tls);
        plain.expires_after(_options.Timeout);
        co_await secure.async_handshake(asio::ssl::stream_base::server, use_awaitable);
        co_await Serve(secure);
    }

    template <class Stream>
    awaitable<void> Serve(Stream& stream)
    {
        // The limit also bounds the lines of a chunked body, which the parser's own limits do not.
        beast::flat_buffer buffer(8 * HeaderLimit);
        for (bool keepAlive = true; keepAlive;)
        {
            Parser parser;
            Request request;
            const auto error = co_await Read(stream, buffer, parser, request);
            if (error && !StatusFor(error))
                co_return;

            keepAlive = !error && parser.keep_alive();
            Response response = error ? Failure(*StatusFor(error)) : co_await Answer(std::move(request));
            http::response<http::string_body> message(http::status::ok, 11, std::move(response.Body));
            message.result(response.Status);
            message.set(http::field::content_type, "application/json; charset=utf-8");
            message.keep_alive(keepAlive);
            message.prepare_payload();

            beast::get_lowest_layer(stream).expires_after(_options.Timeout);
            co_await http::async_write(stream, message, use_awaitable);
        }
    }

    template <class Stream>
    awaitable<boost::system::error_code> Read(Stream& stream, beast::flat_buffer& buffer, Parser& parser,
                                              Request& request)
    {
        boost::system::error_code error;
        auto intoError = asio::redirect_error(use_awaitable, error);
        beast::get_lowest_layer(stream).expires_after(_options.Timeout);
        parser.header_limit(HeaderLimit);
        // The parser weighs a Content-Length against its own limit, a megabyte, as soon as it has the head: the limit
        // that counts is the handler's, which is known only once the head is read.
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
        co_await http::async_read_header(stream, buffer, parser, intoError);
        if (error)
            co_return error;

        auto& message = parser.get();
        request = {message.method_string(), message.target(), message[http::field::authorization]};
        const std::size_t limit = _handler.BodyLimit(request);
        if (parser.content_length().value_or(0) > limit)
            co_return http::error::body_limit;

        parser.body_limit(limit);
        co_await http::async_read(stream, buffer, parser, intoError);
        request.Body = std::move(message.body());
        co_return error;
    }

    // One flush, and the answers that wait for it.
    struct Saving
    {
        explicit Saving(asio::io_context& io) : Done(io, asio::steady_timer::time_point::max()) {}

        // Lets the answers go, or a refusal in their place if their work was lost.
        void End(std::optional<Response> lost)
        {
            Lost = std::move(lost);
            IsDone = true;
            Done.cancel();
        }

        asio::steady_timer Done;
        bool IsDone = false;
        std::optional<Response> Lost;
    };

    // An answer leaves only once what it reports, and whatever it may have read, is on the disk. Requests that come in
    // while others wait for that are handled first, and one write saves all of them.
    awaitable<Response> Answer(Request request)
    {
        Response response = co_await Work(std::move(request));
        if (!_handler.HasUnsaved())
        {
            // The handler has saved everything at once, also what the answers that wait reported.
            if (const std::shared_ptr<Saving> saving = std::exchange(_saving, nullptr))
                saving->End(std::nullopt);
            co_return response;
        }

        if (!_saving)
        {
            _saving = std::make_shared<Saving>(_io);
            FlushSoon(_saving);
        }
        const std::shared_ptr<Saving> saving = _saving;
        if (!saving->IsDone)
            co_await saving->Done.async_wait(asio::as_tuple(use_awaitable));
        co_return saving->Lost ? *saving->Lost : std::move(response);
    }

    // The requests already on their way get a few turns of the loop to join the write, since each comes in as several
    // steps (its connection, its head, its body) and every step waits for a turn. The write waits on while more join.
    void FlushSoon(std::shared_ptr<Saving> saving, int turns = 0, int handled = -1)
    {
        asio::post(_io, [this, saving = std::move(saving), turns, handled] {
            // Saved meanwhile.
            if (saving->IsDone)
                return;
            if (turns < MostFlushTurns && (turns < LeastFlushTurns || handled != _handled))
                FlushSoon(saving, turns + 1, _handled);
            else
                Flush();
        });
    }

    void Flush()
    {
        const std::shared_ptr<Saving> saving = std::exchange(_saving, nullptr);
        std::optional<Response> lost = _handler.Flush();
        if (saving)
            saving->End(std::move(lost));
    }

    awaitable<Response> Work(Request request)
    {
        ++_handled;
        Outcome outcome = _handler.Handle(request);
        if (auto* response = std::get_if<Response>(&outcome))
            co_return std::move(*response);
        if (_slowRequests >= MaxSlowRequests)
            co_return Failure(http::status::service_unavailable, request.Method + " " + std::string(request.Path()),
                              ", while " + std::to_string(_slowRequests) + " others wait");

        const SlowResponse& slow = std::get<SlowResponse>(outcome);
        ++_slowRequests;
        const auto [failure] = co_await asio::co_spawn(_workers, Call(slow.Work), asio::as_tuple(use_awaitable));
        --_slowRequests;
        LogFailure(failure);
        co_return failure ? Failure(http::status::internal_server_error) : slow.Finish();
    }

    static awaitable<void> Call(std::function<void()> work) { co_return work(); }

    const HttpOptions _options;
    Handler& _handler;
    std::optional<asio::ssl::context> _tls;
    asio::io_context _io;
    tcp::acceptor _acceptor{_io};
    asio::signal_set _signals{_io, SIGTERM, SIGINT};
    // After _io, so that its threads have ended before the context that they report to is destroyed.
    asio::thread_pool _workers{SlowThreads};
    int _slowRequests = 0;
    std::shared_ptr<Saving> _saving;
    int _handled = 0;
};

HttpServer::HttpServer(const HttpOptions& options, Handler& handler)
    : _implementation(std::make_unique<Implementation>(options, handler))
{
}

HttpServer::~HttpServer() = default;

std::string HttpServer::Url() const
{
    return _implementation->Url();
}

void HttpServer::Run()
{
    _implementation->Run();
}

void HttpServer::Stop()
{
    _implementation->Stop();
}
}
