#include "platform/base/launch.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

bool FindProgramInPath(const char* program, CString* pathOut) {
    if (!program || !*program) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;  // relative entries are unsafe
        const std::string candidate = dir + "/" + program;
        struct stat st;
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
