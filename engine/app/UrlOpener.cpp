/*
 * Checks that an address is a web address and starts the desktop's opener for it.
 */
#include "engine/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

// POSIX leaves the declaration of environ to the program; the spawn below passes it on as the
// child's environment.
extern char** environ;

namespace engine {

bool IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool SystemUrlOpener::Open(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // argv takes non-const pointers, hence the local string copies, and must end with a null.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener returns quickly after handing the address to the browser.
    int status = 0;
    // Blocks until the child exits and reaps it, so no zombie process stays behind.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
