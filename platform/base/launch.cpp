/*
 * Finds executables through PATH and starts them with an argument list. Both launchers resolve
 * args[0] with FindProgramInPath and build a null-terminated argv that points into the caller's
 * strings. LaunchDetached forks twice so that the program runs on by itself; RunProgramAndWait
 * spawns it with its standard streams on /dev/null and returns its exit code.
 */
#include "platform/base/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

bool FindProgramInPath(const char* program, CString* pathOut) {
    if (!program || !*program) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) start takes the values 0, 9 and 14, and 14 ends the
    // loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;  // relative entries are unsafe
        const std::string candidate = dir + "/" + program;
        struct stat st;
        // Directories usually carry the execute bit too, hence the test for a regular file; stat
        // follows symbolic links, so a link to a program counts.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
            if (pathOut) *pathOut = CString(candidate);
            return true;
        }
    }
    return false;
}

bool LaunchDetached(const std::vector<CString>& args) {
    if (args.empty()) return false;
    CString program;
    if (!FindProgramInPath(args[0], &program)) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const CString& a : args) argv.push_back(const_cast<char*>(static_cast<const char*>(a)));
    argv.push_back(nullptr);
    // The intermediate child ends at once, so the program is not left as
    // our child to be waited for.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Both forked copies leave through _exit, which skips the exit handlers and the unwritten
        // stdio buffers they inherited from the caller.
        if (::fork() == 0) {
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunProgramAndWait(const std::vector<CString>& args) {
    if (args.empty() || args[0].IsEmpty()) return -1;
    CString program;
    if (!FindProgramInPath(args[0], &program)) {
        bool found = false;
        for (const char* dir : {"/usr/sbin/", "/sbin/"}) {
            const std::string candidate = std::string(dir) + static_cast<const char*>(args[0]);
            struct stat st;
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
                program = CString(candidate.c_str());
                found = true;
                break;
            }
        }
        if (!found) return -1;
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const CString& a : args) argv.push_back(const_cast<char*>(static_cast<const char*>(a)));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of setting errno, so any value but 0 is a
    // failure.
    if (started != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the program still runs; the wait is then taken up
    // again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
