/*
 * Plays an HTTP or HTTPS server for the client tests. One thread accepts connections and serves
 * them one after another: it reads a request until it is whole, records it and sends the next
 * scripted answer. The thread shares the list of requests with the test under a lock, while the
 * silent connections belong to the thread until the destructor has joined it.
 */
#include "tests/backend-client/ScriptedServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <openssl/pem.h>
#include <unistd.h>

namespace
{
// The caller owns the context returned. The certificate is also written to the file, without its
// key, so that a client can be told to accept it.
SSL_CTX* SelfSigned(const std::filesystem::path& file)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Starts a minute in the past, so a small difference between clocks does not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is a copy of the subject, so the name must be complete by now, and signing comes
    // last because the signature covers these fields.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());

    BIO* output = BIO_new_file(file.c_str(), "w");
    PEM_write_bio_X509(output, certificate);
    BIO_free(output);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

// Without a Content-Length the blank line ends the request. Otherwise the body must be there too:
// headers ending at 34 with a length of 2 need 34 + 4 + 2 = 40 bytes.
bool IsWhole(const std::string& request)
{
    constexpr std::string_view Length = "Content-Length: ";
    const std::size_t end = request.find("\r\n\r\n");
    const std::size_t length = request.find(Length);
    return end != request.npos &&
           (length > end || request.size() >= end + 4 + std::stoul(request.substr(length + Length.size())));
}
}

ScriptedServer::ScriptedServer(std::vector<std::string> answers, const std::filesystem::path& certificate)
    : _answers(std::move(answers)), _tls(certificate.empty() ? nullptr : SelfSigned(certificate)),
      _listener(socket(AF_INET, SOCK_STREAM, 0))
{
    // Writing to a connection the client has closed would otherwise end the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_listener, 16) != 0)
        throw std::runtime_error("Cannot listen on loopback");
    // The port was left at 0, so the system chose a free one, and it is read back here before the
    // thread starts.
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);

    _thread = std::thread([this] {
        for (int connection; (connection = accept(_listener, nullptr, nullptr)) >= 0;)
            Serve(connection);
    });
}

ScriptedServer::~ScriptedServer()
{
    // Wakes the thread from accept, which then fails and ends the loop. Joining comes before
    // closing, so the thread never uses a closed descriptor.
    shutdown(_listener, SHUT_RDWR);
    _thread.join();
    close(_listener);
    std::ranges::for_each(_silent, close);
    SSL_CTX_free(_tls);
}

std::string ScriptedServer::Answer(int status, const std::string& body, const std::string& headers)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<std::string> ScriptedServer::Requests() const
{
    const std::lock_guard lock(_lock);
    return _requests;
}

void ScriptedServer::Serve(int connection)
{
    // Freeing the stream must not close the socket, since a silent connection has to outlive it.
    BIO* stream = BIO_new_socket(connection, BIO_NOCLOSE);
    if (_tls)
        stream = BIO_push(BIO_new_ssl(_tls, false), stream);

    std::string request;
    char buffer[4096];
    for (int size; !IsWhole(request) && (size = BIO_read(stream, buffer, sizeof buffer)) > 0;)
        request.append(buffer, size);

    std::string answer;
    if (IsWhole(request))
    {
        const std::lock_guard lock(_lock);
        // With two answers, requests one, two and three get the first, second and second. The list
        // needs at least one entry.
        answer = _answers[std::min(_requests.size(), _answers.size() - 1)];
        // Recorded before the answer goes out, so a test that has its answer also finds its
        // request.
        _requests.push_back(request);
        BIO_write(stream, answer.data(), static_cast<int>(answer.size()));
    }
    BIO_free_all(stream);
    if (answer.empty())
        _silent.push_back(connection);
    else
        close(connection);
}
