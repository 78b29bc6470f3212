// Programs the benchmarks start in a process of their own, each launch a
// fresh heap: the program itself, the driver of the first save and open,
// and the X server the start-up is measured under.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

inline long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ChildRun {
    long long startNs = 0;  // the monotonic clock just before the start
    std::string output;     // standard output, as far as it was read
    bool started = false;
};

// Starts program with args and env (the whole environment), reads its
// standard output until it ends, until `until` appears on a whole line, or
// until giveUpMs pass without output; then ends it when it still runs.
inline ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& until = "", int giveUpMs = 60000) {
    ChildRun run;
    std::vector<std::string> a = args;
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> e = env;
    std::vector<char*> envp;
    for (std::string& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    run.startNs = MonotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    run.started = true;
    pollfd in{fds[0], POLLIN, 0};
    char chunk[512];
    bool seen = false;
    while (!seen && poll(&in, 1, giveUpMs) > 0) {
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got <= 0) break;
        run.output.append(chunk, static_cast<size_t>(got));
        if (!until.empty()) {
            const size_t at = run.output.find(until);
            seen = at != std::string::npos && run.output.find('\n', at) != std::string::npos;
        }
    }
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

// The number after "name " in a child's output, or -1.
inline long long ReportedValue(const std::string& output, const std::string& name) {
    const size_t at = output.find(name + " ");
    if (at == std::string::npos) return -1;
    long long value = -1;
    std::sscanf(output.c_str() + at + name.size() + 1, "%lld", &value);
    return value;
}

// The environment of a child that shares nothing with earlier runs: a
// fresh home, configuration and runtime folder, the built-in language.
inline std::vector<std::string> FreshEnvironment(const std::filesystem::path& home, const std::string& platform,
                                                 const std::string& display) {
    std::vector<std::string> env = {"QT_QPA_PLATFORM=" + platform, "LANG=zh_CN.UTF-8", "LC_ALL=zh_CN.UTF-8",
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(), "HOME=" + home.string()};
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    return env;
}

// An X server for the benchmarks that measure under a real window system:
// Xvfb on a display of its own while the object lives, when it is
// installed and starts; else none (display() empty).
class XServer {
public:
    XServer() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        for (int number = 90 + getpid() % 100; number < 400 && m_display.empty(); number += 7) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (access(lock.c_str(), F_OK) == 0) continue;
            const std::string display = ":" + std::to_string(number);
            std::string program = xvfb;
            std::vector<std::string> args = {display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
            std::vector<char*> argv{program.data()};
            for (std::string& s : args) argv.push_back(s.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int spawned = posix_spawn(&pid, xvfb, &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (spawned != 0) return;
            // Ready when its socket is there.
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            for (int i = 0; i < 100; ++i) {
                struct stat st {};
                if (stat(socket.c_str(), &st) == 0) {
                    m_pid = pid;
                    m_display = display;
                    break;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;
                usleep(50000);
            }
            if (m_display.empty() && m_pid == 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~XServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

}  // namespace benchsupport

namespace benchsupport {

// Runs the driver of the first save and open (stitchora_first_operation)
// with args in a fresh process on the offscreen platform, and answers its
// output (empty when it could not start).
inline std::string RunFirstOperation(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("stitchora_first_op_home_" + std::to_string(::getpid()));
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all);  // a runtime folder is private
    const ChildRun run = RunChild(STITCHORA_FIRST_OPERATION_PATH, args, FreshEnvironment(home, "offscreen", ""));
    std::error_code ec;
    fs::remove_all(home, ec);
    return run.started ? run.output : std::string();
}

// The floors of a first operation whose driver reported the fresh memory
// it touched (first-op-fresh-kib): the first touch of as many bytes in a
// new process of the driver, through pages advised as huge, as the
// program's stores are, at once (atOnceMs: the memory earlier processes
// freed a moment ago is still backed) and after the driver waited
// kFloorWaitMs first (afterWaitMs: on a virtual machine that reports free
// memory to its host, the memory has gone back to the host by then and
// must be backed again, as it must for a person who opens a file some
// seconds after the program started). Milliseconds; negative when a
// figure is missing.
constexpr int kFloorWaitMs = 3000;
struct FreshFloors {
    double freshMib = 0;
    double atOnceMs = -1;
    double afterWaitMs = -1;
};
inline FreshFloors FreshTouchFloors(const std::string& operationOutput) {
    FreshFloors floors;
    const long long kib = ReportedValue(operationOutput, "first-op-fresh-kib");
    if (kib < 0) return floors;
    const std::string mib = std::to_string(kib / 1024 + 1);
    floors.freshMib = static_cast<double>(kib) / 1024.0;
    const auto touch = [&](const std::vector<std::string>& args) {
        const long long ns = ReportedValue(RunFirstOperation(args), "first-touch-huge-ns");
        return ns < 0 ? -1.0 : static_cast<double>(ns) * 1e-6;
    };
    floors.atOnceMs = touch({"touch", mib, "huge"});
    floors.afterWaitMs = touch({"touch", mib, "huge", std::to_string(kFloorWaitMs)});
    return floors;
}

// The floors beside a first operation's time (tookMs, the last
// repetition's): fresh_mib, floor_ms and floor_after_wait_ms, with the
// ratios of the time to each.
template <class State>
void ReportFreshFloors(State& state, const FreshFloors& floors, double tookMs) {
    state.counters["fresh_mib"] = floors.freshMib;
    state.counters["floor_ms"] = floors.atOnceMs;
    state.counters["floor_after_wait_ms"] = floors.afterWaitMs;
    if (floors.atOnceMs > 0) state.counters["ratio_to_floor"] = tookMs / floors.atOnceMs;
    if (floors.afterWaitMs > 0) state.counters["ratio_to_floor_after_wait"] = tookMs / floors.afterWaitMs;
}

}  // namespace benchsupport
