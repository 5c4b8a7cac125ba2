#pragma once

#include <filesystem>
#include <mutex>
#include <openssl/ssl.h>
#include <string>
#include <thread>
#include <vector>

// A socket on loopback that keeps the bytes of each request and sends the next of a list of raw answers, the last one
// again and again. An empty answer is never sent: the connection stays open and silent.
class ScriptedServer
{
public:
    // With a path it speaks TLS, and writes its new self-signed certificate there.
    explicit ScriptedServer(std::vector<std::string> answers, const std::filesystem::path& certificate = {});
    ~ScriptedServer();

    static std::string Answer(int status, const std::string& body,
                              const std::string& headers = "Content-Type: application/json; charset=utf-8\r\n");

    std::string Host() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string Url() const { return (_tls ? "https://" : "http://") + Host(); }
    std::vector<std::string> Requests() const;

private:
    void Serve(int connection);

    std::vector<std::string> _answers;
    mutable std::mutex _lock;
    std::vector<std::string> _requests;
    std::vector<int> _silent;
    SSL_CTX* _tls = nullptr;
    int _listener;
    int _port = 0;
    std::thread _thread;
};
