#pragma once
// Asynchronous HTTP GET. One worker thread runs every transfer (libcurl's multi interface); each finished request
// comes back to the main thread through the main-thread queue, so its completion runs at the next drain.
//
// Only http and https, also after a redirect; at most 3 redirects; 10 s to connect and 30 s in all by default; a body
// is capped by its kind; at most 4 transfers at once, the rest wait their turn. A request fails, with a reason, on a
// transport error, a time-out, a status outside 200-299, a body short of its Content-Length or one over its cap.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vorn::platform {

enum class HttpBody {
    Text,     // 64 KiB at most
    Picture,  // 8 MiB at most
};

std::size_t MaxBodyBytes(HttpBody kind);

struct HttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    int maxRedirects = 3;
    int maxTransfers = 4;
};

struct HttpResult {
    std::string url;
    bool ok = false;
    long status = 0;  // 0 when no response came
    std::string body;
    std::string error;  // why it failed; empty when ok
};

class Http {
public:
    using Id = std::uint64_t;
    // On the worker, after a transfer that succeeded, before the result is handed over: it may turn the body into
    // something else, or fail the result by setting ok false and an error. It must not touch main-thread state.
    using Process = std::function<void(HttpResult&)>;
    // On the main thread, at the drain after the request ended.
    using Done = std::function<void(HttpResult&&)>;

    explicit Http(HttpOptions options = {});
    // Stops the worker; transfers still running are dropped and their completions never run.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Main thread.
    Id Get(std::string url, HttpBody kind, Done done, Process process = {});
    // Main thread. The completion of a cancelled request never runs, even if its result is already queued; its
    // Process may still be running or have run.
    void Cancel(Id id);
    // Requests whose completion has not run yet.
    std::size_t pending() const;

    // The client the game uses, made on first use with the default options; null puts that back.
    static Http& Current();
    static void SetCurrent(std::shared_ptr<Http> client);

private:
    struct Shared;
    class Worker;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace vorn::platform
