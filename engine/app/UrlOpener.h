#pragma once

#include <string>
#include <vector>

namespace engine {

// Hands a web address to whatever shows it. Application::OpenWebAddress checks the address first.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Remembers the addresses instead of opening them: headless runs and tests.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Starts the desktop's opener (xdg-open) with the address as its only argument, no shell.
class SystemUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// True for an absolute http or https address without spaces or control characters.
bool IsWebAddress(const std::string& url);

}  // namespace engine
