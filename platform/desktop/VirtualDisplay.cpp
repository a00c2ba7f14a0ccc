/*
 * Provides an X display by starting Xvfb as a child process when the environment names none.
 * Launch tries display numbers in turn and sets DISPLAY only once the server's socket exists. The
 * child's id is kept in pid_, which the destructor uses to stop it.
 */
#include "platform/desktop/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

VirtualDisplay::~VirtualDisplay() {
    // pid_ stays -1 when DISPLAY was already set, so a server this object did not start is left
    // alone.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool VirtualDisplay::Launch(std::string& error) {
    if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
    // Starting from the process id spreads parallel runs over 90 to 139: id 1234 starts at 90 + 34
    // = 124.
    for (int number = 90 + static_cast<int>(getpid() % 50); number < 400; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        std::string name = ":" + std::to_string(number);
        std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        // The pointers lead into args, which must stay unchanged until the spawn; a null ends the
        // list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        int failed = posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed) {
            pid_ = -1;
            error = "cannot start Xvfb (is the xvfb package installed?)";
            return false;
        }
        // 100 waits of 50 ms give the server about five seconds.
        for (int wait = 0; wait < 100; ++wait) {
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", name.c_str(), 1);
                return true;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // lost a race for the number
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    error = "no free X display number for Xvfb";
    return false;
}

}  // namespace platform
