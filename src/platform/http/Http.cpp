/*
 * Runs HTTP GETs on one worker thread and completes them on the main thread. Get keeps the
 * completion in Shared and sends the rest to the worker as a Job; Run turns it into a Transfer,
 * Finish makes a result of the outcome and Deliver posts that back. The pending map is touched on
 * the main thread alone, so it has no lock. What both threads use, the incoming jobs, cancelled
 * ids and stop flag, sits behind the worker's mutex.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/MainThread.h"

namespace vorn::platform {

std::size_t MaxBodyBytes(HttpBody kind) { return kind == HttpBody::Text ? 64u * 1024u : 8u * 1024u * 1024u; }

// What the main thread keeps of each request: its completion, until it runs or the request is cancelled.
struct Http::Shared {
    std::unordered_map<Id, Done> pending;
    Id nextId = 1;
};

namespace {

struct Job {
    Http::Id id = 0;
    std::string url;
    HttpBody kind = HttpBody::Text;
    Http::Process process;
};

// Held by unique_ptr so that its address stays put while active_ grows or shrinks: libcurl keeps
// raw pointers to it and to errorText until the easy handle is cleaned up.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Called by libcurl for each piece of body. With a cap of 65536 and 60000 bytes held, a piece of
// 5536 still fits; one of 5537 sets overCap and is not stored.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (t.body.size() + length > t.cap) {
        t.overCap = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, length);
    return length;
}

// The cap is tested first because a body stopped by AppendBody arrives here as a plain write
// error. CURLE_FILESIZE_EXCEEDED is the other way over: a declared length already above the cap.
std::string Reason(const Transfer& t, CURLcode code) {
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) return "body over " + std::to_string(t.cap) + " bytes";
    std::string detail = t.errorText[0] ? std::string(": ") + t.errorText : std::string();
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "time-out" + detail;
        case CURLE_PARTIAL_FILE: return "partial body" + detail;
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects" + detail;
        case CURLE_UNSUPPORTED_PROTOCOL: return "only http and https are allowed" + detail;
        default: return curl_easy_strerror(code) + detail;
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

class Http::Worker {
public:
    Worker(HttpOptions options, std::weak_ptr<Shared> shared)
        : options_(options), shared_(std::move(shared)), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { Run(); });
    }

    // The order matters: the flag, then a wake-up to cut the poll short, then the join, after
    // which this thread may touch active_. Easy handles leave the multi handle before it is
    // cleaned up. A Process that is running is waited for.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& t : active_) Drop(*t);
        curl_multi_cleanup(multi_);
    }

    void Add(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    void Cancel(Id id) {
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

private:
    void Run() {
        for (;;) {
            std::vector<Id> cancelled;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                // New jobs move over before the cancellations are applied, so a request added and
                // cancelled between two rounds is found in waiting_ and never starts.
                for (auto& job : incoming_) waiting_.push_back(std::move(job));
                incoming_.clear();
                cancelled.swap(cancelled_);
            }
            for (Id id : cancelled) DropRequest(id);
            while (static_cast<int>(active_.size()) < options_.maxTransfers && !waiting_.empty()) {
                Begin(std::move(waiting_.front()));
                waiting_.pop_front();
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            bool finished = false;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                // Both arguments are read before the call: Finish removes the handle, and the
                // message does not outlive that.
                Finish(message->easy_handle, message->data.result);
                finished = true;
            }
            // A finished transfer frees a place: start the next one before waiting.
            if (finished && !waiting_.empty()) continue;
            // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent
            // before this call still ends it at once, so a job added since the lock was released
            // does not wait.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->cap = MaxBodyBytes(t->job.kind);
        CURL* easy = curl_easy_init();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Off by default in libcurl; a redirect would then end as a failed status such as 302.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
        // Refuses a body whose declared length is over the cap; AppendBody catches one that
        // declares none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi_, easy);
        active_.push_back(std::move(t));
    }

    void Finish(CURL* easy, CURLcode code) {
        auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == easy; });
        if (found == active_.end()) return;
        std::unique_ptr<Transfer> t = std::move(*found);
        active_.erase(found);

        HttpResult result;
        result.url = t->job.url;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (code != CURLE_OK || t->overCap) {
            result.error = Reason(*t, code);
        } else if (result.status < 200 || result.status > 299) {
            result.error = "status " + std::to_string(result.status);
        } else {
            result.ok = true;
            result.body = std::move(t->body);
        }
        Drop(*t);
        if (result.ok && t->job.process) {
            try {
                t->job.process(result);
            } catch (const std::exception& e) {
                result.ok = false;
                result.error = e.what();
            }
            if (!result.ok && result.error.empty()) result.error = "refused";
        }
        Deliver(t->job.id, std::move(result));
    }

    void Deliver(Id id, HttpResult result) {
        MainThread::Post([shared = shared_, id, result = std::move(result)]() mutable {
            // Fails once the client is gone; while held, it keeps Shared alive even if the
            // completion destroys the client.
            auto s = shared.lock();
            if (!s) return;
            auto entry = s->pending.find(id);
            if (entry == s->pending.end()) return;  // cancelled
            // Taken out of the map first, so that the completion may itself call Get or Cancel
            // without upsetting entry, and no longer counts as pending.
            Done done = std::move(entry->second);
            s->pending.erase(entry);
            if (done) done(std::move(result));
        });
    }

    void DropRequest(Id id) {
        std::erase_if(waiting_, [&](const Job& job) { return job.id == id; });
        auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->job.id == id; });
        if (found == active_.end()) return;
        Drop(**found);
        active_.erase(found);
    }

    // libcurl wants an easy handle out of the multi handle before its cleanup. Clearing easy makes
    // a second call do nothing.
    void Drop(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    const HttpOptions options_;
    const std::weak_ptr<Shared> shared_;
    // While the worker runs, other threads use it just for curl_multi_wakeup, which libcurl allows
    // from any thread.
    CURLM* const multi_;

    std::mutex mutex_;  // guards the three below
    std::vector<Job> incoming_;
    std::vector<Id> cancelled_;
    bool stop_ = false;

    // The worker's own.
    std::deque<Job> waiting_;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::thread thread_;
};

Http::Http(HttpOptions options) : shared_(std::make_shared<Shared>()) {
    // Must come before the worker, whose constructor already calls curl_multi_init.
    InitCurlOnce();
    worker_ = std::make_unique<Worker>(options, shared_);
}

Http::~Http() = default;

Http::Id Http::Get(std::string url, HttpBody kind, Done done, Process process) {
    const Id id = shared_->nextId++;
    shared_->pending.emplace(id, std::move(done));
    worker_->Add(Job{id, std::move(url), kind, std::move(process)});
    return id;
}

void Http::Cancel(Id id) {
    // There is nothing to tell the worker when the id is unknown, completed or already cancelled.
    if (shared_->pending.erase(id) == 0) return;
    worker_->Cancel(id);
}

std::size_t Http::pending() const { return shared_->pending.size(); }

namespace {

std::shared_ptr<Http>& CurrentClient() {
    static std::shared_ptr<Http> client;
    return client;
}

}  // namespace

Http& Http::Current() {
    auto& client = CurrentClient();
    if (!client) client = std::make_shared<Http>();
    return *client;
}

// If this drops the last owner of the old client, its worker is joined here.
void Http::SetCurrent(std::shared_ptr<Http> client) { CurrentClient() = std::move(client); }

}  // namespace vorn::platform
