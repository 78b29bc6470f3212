// Starting a private Xvfb for the tests that need a real X server.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace testsupport {

// Starts Xvfb on a free display (it writes the number to the pipe named by
// -displayfd once it accepts connections) with a screen of width x height.
// Gives ":N" and sets pid, or gives "" and says why in failure.
inline std::string StartXvfb(int width, int height, int waitMs, pid_t& pid, std::string& failure) {
    pid = -1;
    int fds[2];
    if (::pipe(fds) != 0) {
        failure = "no pipe for the X server's display number";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", nullptr};
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        pid = -1;
        ::close(fds[0]);
        failure = "Xvfb is not installed (scripts/deps installs it)";
        return {};
    }
    // The display number, or nothing when the server gives up.
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, waitMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        failure = "Xvfb did not start";
        return {};
    }
    return ":" + number;
}

}  // namespace testsupport
