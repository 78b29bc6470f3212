// The per-user request server against one local program that tries to take
// it down: more connections than it serves, frames begun and never ended,
// no descriptor left to accept with, its socket file removed. Each time a
// later start still hands its file over.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/singleinstance.h"

namespace test_file_platform_win_singleinstance_test {

namespace {

namespace fs = std::filesystem;
using stitchora::win::CExchangeConnection;
using stitchora::win::CSingleInstance;
using stitchora::win::ExchangeFrame;
using stitchora::win::ServerLimits;
namespace frames = stitchora::win::exchangeframe;

bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The number the next descriptor would get: with the limit there, none can
// be made.
int NextDescriptor() {
    const int probe = ::dup(0);
    if (probe >= 0) ::close(probe);
    return probe;
}

// Another program of the user, in a process of its own: opens up to count
// connections, sends the first two bytes of a frame on each and holds them
// until released.
class Flood {
public:
    Flood(const std::string& socketPath, int count) {
        int report[2], release[2];
        if (::pipe(report) != 0 || ::pipe(release) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(report[0]);
            ::close(release[1]);
            ::alarm(60);  // never outlives a test that went wrong
            rlimit limit {};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &limit);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
            int connected = 0;
            for (int i = 0; i < count; ++i) {
                const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (s < 0) break;
                if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                    ::close(s);
                    break;
                }
                ::send(s, "\x10\x00", 2, MSG_NOSIGNAL);
                ++connected;
            }
            if (::write(report[1], &connected, sizeof connected) != sizeof connected) _exit(1);
            char c;
            while (::read(release[0], &c, 1) < 0) {
            }
            _exit(0);  // the system closes every connection
        }
        ::close(report[1]);
        ::close(release[0]);
        m_report = report[0];
        m_release = release[1];
    }
    ~Flood() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_report >= 0) ::close(m_report);
        if (m_release >= 0) ::close(m_release);
    }
    // How many connections the program opened; -1 while it is still at it
    // (the server must run meanwhile to take them).
    int Connected() {
        if (m_connected < 0 && m_report >= 0) {
            pollfd p {m_report, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1 && ::read(m_report, &m_connected, sizeof m_connected) != sizeof m_connected)
                m_connected = 0;
        }
        return m_connected;
    }
    // Ends the program, and with it its connections.
    void Release() {
        ::close(m_release);
        m_release = -1;
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid = -1;
    int m_report = -1;
    int m_release = -1;
    int m_connected = -1;
};

using Seen = std::vector<std::pair<int, std::string>>;

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "stitchora_server_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        // The common limit of open files.
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &kept), 0);
        rlimit limit = kept;
        limit.rlim_cur = std::min<rlim_t>(1024, kept.rlim_max);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        folder = (dir / "run").c_str();
        first = std::make_unique<CSingleInstance>(folder);
        ASSERT_EQ(first->Start(""), CSingleInstance::Result::First);
        // Short times, so that the test waits little.
        first->SetLimits(ServerLimits{kCap, 200, 20});
        first->SetHandler([this](const ExchangeFrame& f, const std::shared_ptr<CExchangeConnection>&) {
            seen.emplace_back(f.message, f.texts.empty() ? std::string() : f.texts[0]);
        });
        file = (dir / "a.HVD").string();
        std::ofstream(file) << "design";
    }
    void TearDown() override {
        first.reset();
        ::setrlimit(RLIMIT_NOFILE, &kept);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A later start with a file: handed over and received.
    void ExpectHandOver() {
        seen.clear();
        CSingleInstance second(folder);
        EXPECT_EQ(second.Start(file.c_str()), CSingleInstance::Result::HandedOver);
        PumpUntil([&] { return !seen.empty(); });
        EXPECT_EQ(seen, (Seen{{frames::kOpenFile, file}}));
    }

    static constexpr int kCap = 16;
    fs::path dir;
    rlimit kept {};
    CString folder;
    std::string file;
    std::unique_ptr<CSingleInstance> first;
    Seen seen;
};

// More connections than the process has descriptors, each holding half a
// frame: the server keeps no more than its cap open, closes the half frames
// at their deadline and serves a later start, during the flood and after.
TEST_F(ServerTest, AFloodOfHalfFramesLeavesTheServerServing) {
    Flood flood(std::string(first->SocketPath()), 1100);
    int most = 0;
    ASSERT_TRUE(PumpUntil([&] {
        most = std::max(most, first->OpenConnections());
        return flood.Connected() >= 0;
    }, 30000));
    EXPECT_GT(flood.Connected(), kCap);
    EXPECT_LE(most, kCap);
    EXPECT_TRUE(first->IsServing());
    // The half frames are closed once their time is up.
    EXPECT_TRUE(PumpUntil([&] { return first->OpenConnections() == 0; }));
    ExpectHandOver();

    flood.Release();
    ExpectHandOver();
}

// A frame begun and not finished is closed at the deadline, and nothing of
// it handled; a connection whose frames are complete stays open (a partner
// program keeps its connection while it runs).
TEST_F(ServerTest, AHalfFrameIsClosedAtItsDeadline) {
    const QString path(static_cast<const char*>(first->SocketPath()));
    QLocalSocket half, partner;
    half.connectToServer(path);
    partner.connectToServer(path);
    ASSERT_TRUE(half.waitForConnected(1000) && partner.waitForConnected(1000));
    ExchangeFrame hello;
    hello.message = frames::kClient;
    hello.texts = {"PartnerMain"};
    const std::string whole = frames::Encode(hello);
    partner.write(whole.data(), static_cast<qint64>(whole.size()));
    half.write(whole.data(), 7);
    ASSERT_TRUE(partner.waitForBytesWritten(1000) && half.waitForBytesWritten(1000));

    EXPECT_TRUE(PumpUntil([&] { return half.state() != QLocalSocket::ConnectedState; }));
    EXPECT_EQ(seen, (Seen{{frames::kClient, "PartnerMain"}}));
    EXPECT_EQ(partner.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(first->OpenConnections(), 1);
}

// The server listens again when it stopped: its socket file removed or
// replaced, or its listening socket closed by the system because accepting
// failed for want of a descriptor.
TEST_F(ServerTest, TheServerListensAgainWhenItStopped) {
    const std::string socketPath(first->SocketPath());
    ASSERT_EQ(::unlink(socketPath.c_str()), 0);
    EXPECT_FALSE(first->IsServing());
    EXPECT_TRUE(PumpUntil([&] { return first->IsServing(); }));
    ExpectHandOver();

    ASSERT_EQ(::unlink(socketPath.c_str()), 0);
    std::ofstream(socketPath) << "in the way";
    EXPECT_TRUE(PumpUntil([&] { return first->IsServing(); }));
    ExpectHandOver();

    // No descriptor left: the next connection cannot be accepted.
    {
        // The program connects at once; the server takes the connection
        // only when its events run, under the limit.
        Flood one(socketPath, 1);
        rlimit none {};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &none), 0);
        const rlimit before = none;
        none.rlim_cur = static_cast<rlim_t>(NextDescriptor());
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        PumpUntil([&] { return one.Connected() >= 0 && !first->IsServing(); }, 2000);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    }
    EXPECT_TRUE(PumpUntil([&] { return first->IsServing(); }));
    ExpectHandOver();
}

}  // namespace

}  // namespace test_file_platform_win_singleinstance_test
