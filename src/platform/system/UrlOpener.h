#pragma once
// Hands a link to the system, which opens it in the user's browser or the app that owns its scheme. The link is
// passed as one argument to the opener program, never through a shell.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the opener program was started; it runs on by itself.
    virtual bool Open(const std::string& url) = 0;

    // The opener in use: the system's until another is set. Main thread.
    static UrlOpener& Current();
    static void SetCurrent(std::shared_ptr<UrlOpener> opener);
};

// Starts "xdg-open <url>", the program found on PATH.
class XdgUrlOpener final : public UrlOpener {
public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

private:
    std::string program_;
};

// Keeps the links instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    // The same as a plain function, for Application::SetUrlOpener.
    std::function<bool(const std::string&)> Opener() {
        return [this](const std::string& url) { return Open(url); };
    }
    std::vector<std::string> opened;
};

}  // namespace vorn::platform
