#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, answering each path as scripted: any status, body and content type,
// a Content-Length that lies (to cut a body short), a stall before answering, a redirect. One thread per connection;
// every connection is closed after its answer. Requests for paths that are not scripted get 404.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vorn::testing {

struct HttpReply {
    HttpReply() = default;
    HttpReply(int status_, std::string contentType_, std::string body_)
        : status(status_), contentType(std::move(contentType_)), body(std::move(body_)) {}
    static HttpReply Redirect(std::string to) {
        HttpReply r(302, "text/plain", "");
        r.location = std::move(to);
        return r;
    }
    HttpReply&& Claiming(std::size_t length) && {
        contentLength = length;
        return std::move(*this);
    }
    HttpReply&& Stalling(double seconds) && {
        stallSeconds = seconds;
        return std::move(*this);
    }

    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // Announced instead of the body's size; the connection closes once the body is sent.
    std::optional<std::size_t> contentLength;
    // Seconds to wait before the status line.
    double stallSeconds = 0;
    // Sent as Location (use status 301, 302 ...).
    std::string location;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();  // listens on an ephemeral port
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // The path without its query ("/a.png" answers "/a.png?raw=1" too).
    void Script(const std::string& path, HttpReply reply);
    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string& path) const;
    int port() const { return port_; }

    // Request targets received, in arrival order, query included.
    std::vector<std::string> Requests() const;
    int Hits(const std::string& path) const;
    // The most requests that were being answered at one moment.
    int MostAtOnce() const { return mostAtOnce_; }

private:
    void Accept();
    void Serve(int socket);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> atOnce_{0};
    std::atomic<int> mostAtOnce_{0};
    mutable std::mutex mutex_;
    std::map<std::string, HttpReply> replies_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace vorn::testing
