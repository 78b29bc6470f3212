// The plotter link on stand-in devices: how a plotter file is cut into
// writes, the attempts of a write, the stored port settings, and a send
// through a pseudo-terminal as COM1 and a pipe as LPT1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "plot/plotterport.h"
#include "tests/support/linkfakes.h"
#include "tests/support/tempprofile.h"

namespace test_file_plot_plotterport_test {

using linktest::PtyPair;
using Texts = std::vector<std::string>;

// The spelling is part of the key; with another one the tests would write settings that the port
// does not read.
constexpr char kSection[] = "COMMIUCATE_PORT_PARA_DEFAULT";

// Keeps only the texts of the split commands and drops their consumed counts.
Texts Commands(std::string_view text) {
    Texts out;
    for (const PlotCommand& c : SplitPlotCommands(text)) out.push_back(c.text);
    return out;
}

// Takes every write whole, except that the write of command `failing`
// (counted from 0) fails `failures` times.
class RecordingDevice : public IPlotterDevice {
public:
    // A refused write is not added to the list, so its size still names the same command when the
    // port tries again. Returning 0 means nothing was taken. The time-out is recorded for refused
    // attempts too.
    int Write(const BYTE* data, int count, int timeoutMs) override {
        timeouts.push_back(timeoutMs);
        if (static_cast<int>(writes.size()) == failing && failed < failures) {
            ++failed;
            return 0;
        }
        writes.emplace_back(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
        return count;
    }
    Texts writes;
    std::vector<int> timeouts;
    // With -1 no command matches, so by default every write succeeds.
    int failing = -1, failures = 0, failed = 0;
};

class RecordingProgress : public IPlotProgress {
public:
    void SetProgress(int percent) override { steps.push_back(percent); }
    std::vector<int> steps;
};

struct SplitCase {
    const char* name;
    std::string text;
    Texts writes;
};

TEST(PlotCommands, FilesAreCutIntoTheWritesOfTheirDialect) {
    // A file whose first characters after blanks and line feeds are ;: is split as DMPL, any other
    // as HPGL. A left-out text command still leaves one blank: with a blank before it and one
    // after its end mark, U 1,1 is followed by three, and without an end mark by two.
    const SplitCase cases[] = {
        {"HPGL, a line feed ends a command and is not sent", "IN;SP2;\nPU10,10;PD20,10;\n",
         {"IN;", "SP2;", "PU10,10;", "PD20,10;"}},
        {"HPGL over two lines", "IN;SP1;PU0,0;\nPD100,0;", {"IN;", "SP1;", "PU0,0;", "PD100,0;"}},
        {"DMPL letters, blanks and the line command", ";:H L2, U 5,5 D 9,9 @",
         {";:", "H", " ", "L2,", " ", "U 5,5 ", "D 9,9 @"}},
        {"DMPL escape commands take one character more", ";:ECN U 0,0 D 100,0 ",
         {";:", "ECN", " ", "U 0,0 ", "D 100,0 "}},
        {"an escape command cut short by the line end sends no line feed", ";:EC\nU 0,0", {";:", "EC", "U 0,0"}},
        {"a text command inside a pen-up command is left out", ";:U 1,1 S(S10)abc\x04 D 2,2",
         {";:", "U 1,1   ", "D 2,2"}},
        {"a text command without its end runs to the end of the file", ";:U 1,1 S(S10)abc", {";:", "U 1,1  "}},
        {"an S that opens no text command ends the pen-up command", ";:U 1,1 SP", {";:", "U 1,1 ", "SP"}},
        {"leading blank lines and blanks do not hide the dialect", "\n  ;:H", {" ", " ", ";:", "H"}},
        {"a file of line feeds sends nothing", "\n\n", {}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(Commands(c.text), c.writes) << c.name;
}

TEST(PlotCommands, TheSendBufferBoundsACommand) {
    // The command is 8 characters longer than the buffer: 2 letters, 5 extra digits and the
    // semicolon. It therefore goes out as one full buffer and a rest of 8, and nothing is lost
    // between them.
    const std::string longCommand = "PD" + std::string(kPlotSendBuffer + 5, '1') + ";";
    const std::vector<PlotCommand> commands = SplitPlotCommands(longCommand + "PU;");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].text.size(), static_cast<size_t>(kPlotSendBuffer));
    EXPECT_EQ(commands[0].text + commands[1].text, longCommand);
    EXPECT_EQ(commands[2].text, "PU;");
    // The consumed count runs from the start of the text, not from the start of the command.
    EXPECT_EQ(commands[2].consumed, longCommand.size() + 3);
}

class PlotterPortTest : public TempProfileTest {
protected:
    // The port's devices are stand-ins; the requests they got are kept.
    void UseDevice(CPlotterPort& port, IPlotterDevice& device) {
        // Takes the place of opening a real device. The port gets a new Handle at each opening and
        // owns it, while the device stays with the test.
        port.openDevice = [this, &device](const PlotterDeviceRequest& r) -> std::unique_ptr<IPlotterDevice> {
            requests.push_back(r);
            return std::make_unique<Handle>(device);
        };
    }
    // Passes writes on to a device it does not own, so the records can still be read after the
    // port has closed and destroyed its handle.
    struct Handle : IPlotterDevice {
        explicit Handle(IPlotterDevice& d) : device(d) {}
        int Write(const BYTE* data, int count, int ms) override { return device.Write(data, count, ms); }
        IPlotterDevice& device;
    };
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned. Binary mode keeps the line ends as given.
    std::string WriteFile(const char* name, const std::string& bytes) {
        const std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::vector<PlotterDeviceRequest> requests;
};

TEST_F(PlotterPortTest, EachCommandIsOneWriteWithTimeForItsBytes) {
    CPlotterPort port(app);
    RecordingDevice device;
    UseDevice(port, device);
    RecordingProgress progress;
    const std::string path = WriteFile("plot.plt", "IN;SP2;\r\nPU10,10;PD20,10;\r\n");
    EXPECT_EQ(port.SendPlotFile(path.c_str(), &progress), PlotSendResult::Sent);
    EXPECT_EQ(device.writes, (Texts{"IN;", "SP2;", "PU10,10;", "PD20,10;"}));
    // The time-outs fit 20 plus 20 for each byte: 3 bytes give 80, 4 give 100 and 8 give 180.
    EXPECT_EQ(device.timeouts, (std::vector<int>{80, 100, 180, 180}));
    // 25 characters once the carriage returns are gone.
    EXPECT_EQ(progress.steps, (std::vector<int>{0, 12, 32, 64, 100, 100}));
    EXPECT_FALSE(port.IsConnected()) << "the port is closed after the transfer";
}

TEST_F(PlotterPortTest, ACommandRefusedThreeTimesEndsTheTransfer) {
    struct Case {
        int failures;
        size_t written;
        PlotSendResult result;
    };
    // The third command is the one refused. After two refusals the third attempt gets through and
    // all four commands are written. After three the transfer ends with only the first two.
    for (const Case& c : {Case{2, 4, PlotSendResult::Sent}, Case{3, 2, PlotSendResult::WriteFailed}}) {
        CPlotterPort port(app);
        RecordingDevice device;
        device.failing = 2;
        device.failures = c.failures;
        UseDevice(port, device);
        // Opened by hand because the text is sent directly; SendPlotFile opens the port itself.
        ASSERT_TRUE(port.Open());
        EXPECT_EQ(port.SendPlotText("IN;SP2;\nPU10,10;PD20,10;\n", nullptr), c.result) << c.failures;
        EXPECT_EQ(device.writes.size(), c.written) << c.failures;
        // The device would accept a fourth attempt, so the count of writes also shows that none
        // was made.
        EXPECT_EQ(device.failed, c.failures);
    }
}

TEST_F(PlotterPortTest, AnUnreadableOrEmptyFileOpensNoPort) {
    CPlotterPort port(app);
    RecordingDevice device;
    UseDevice(port, device);
    EXPECT_EQ(port.SendPlotFile((dir / "missing.plt").c_str(), nullptr), PlotSendResult::FileUnreadable);
    EXPECT_EQ(port.SendPlotFile(WriteFile("empty.plt", "").c_str(), nullptr), PlotSendResult::FileEmpty);
    // The file is read and checked before the port is opened, so no device was ever asked for.
    EXPECT_TRUE(requests.empty());
}

TEST_F(PlotterPortTest, StoredSettingsAreBroughtIntoTheirRanges) {
    // Written before the port is made, since its constructor reads the settings. Each value lies
    // outside its range and moves to the nearest end: 11 to 6, 500000 to 128000, 9 to 8, -7 to -1
    // and 0 to 1.
    app.WriteProfileIntText(kSection, "m_iPort", 11);
    app.WriteProfileIntText(kSection, "m_BaudRate", 500000);
    app.WriteProfileIntText(kSection, "m_nDataBit", 9);
    app.WriteProfileIntText(kSection, "m_parity", -7);
    app.WriteProfileIntText(kSection, "m_nStopBit", 0);
    CPlotterPort port(app);
    EXPECT_EQ(port.m_BaudRate, 128000);
    EXPECT_EQ(port.m_nDataBit, 8);
    EXPECT_EQ(port.m_parity, -1);
    EXPECT_EQ(port.m_nStopBit, 1);
    EXPECT_EQ(port.m_iPort, 6);
    port.SaveSettings();
    // What is saved is the corrected value, not the -7 that was read.
    EXPECT_EQ(app.GetProfileText(kSection, "m_parity", ""), CString("-1"));
    // Parity 7 is even, a rate of 50 the slowest there is, a stop-bit
    // count above two is two.
    app.WriteProfileIntText(kSection, "m_parity", 7);
    app.WriteProfileIntText(kSection, "m_BaudRate", 50);
    app.WriteProfileIntText(kSection, "m_nStopBit", 300);
    // A second port, because the first one has already read its settings.
    CPlotterPort again(app);
    EXPECT_EQ(again.m_parity, 1);
    EXPECT_EQ(again.m_BaudRate, 110);
    EXPECT_EQ(again.m_nStopBit, 2);
}

// Index 4 is LPT1 and index 1 is COM2. A device path stored under the port's name is used; COM2
// has none here and gets its usual serial device.
TEST_F(PlotterPortTest, APortIndexNamesItsDeviceAndLineSettings) {
    app.WriteProfileText("PORT_DEVICES", "LPT1", "/dev/test-parport");
    CPlotterPort port(app);
    port.m_iPort = 4;
    PlotterDeviceRequest r = port.Request();
    EXPECT_EQ(r.name, CString("LPT1"));
    EXPECT_EQ(r.path, CString("/dev/test-parport"));
    EXPECT_TRUE(r.parallel);
    port.m_iPort = 1;
    port.m_parity = 0;
    port.m_nStopBit = 2;
    port.m_nDataBit = 7;
    port.m_BaudRate = 14400;
    r = port.Request();
    EXPECT_EQ(r.name, CString("COM2"));
    EXPECT_EQ(r.path, CString("/dev/ttyS1"));
    EXPECT_FALSE(r.parallel);
    // The port's parity 0 becomes 2 in the request, so the two fields use different numbers and
    // cannot be copied across.
    EXPECT_EQ(r.serial.parity, 2) << "odd";
    EXPECT_EQ(r.serial.stopBits, 2);
    EXPECT_EQ(r.serial.dataBits, 7);
    EXPECT_EQ(r.serial.baud, 14400);
}

TEST_F(PlotterPortTest, APseudoTerminalAsCom1GetsThePlotWithItsLineSettings) {
    PtyPair pty;
    app.WriteProfileText("PORT_DEVICES", "COM1", pty.path.c_str());
    CPlotterPort port(app);
    port.m_iPort = 0;
    port.m_BaudRate = 9600;
    port.m_nDataBit = 7;
    port.m_parity = 1;
    port.m_nStopBit = 2;
    const std::string path = WriteFile("plot.plt", "IN;SP1;PU0,0;\r\nPD100,0;\r\n");
    std::vector<BYTE> received;
    // Reads on a second thread while the port writes, so a send that waits for its bytes to be
    // taken is not held up. It asks for 22 bytes where 21 are expected, so an extra one would show
    // in the comparison.
    std::thread reader([&] { received = pty.ReadMaster(22); });
    EXPECT_EQ(port.SendPlotFile(path.c_str(), nullptr), PlotSendResult::Sent);
    // The received bytes belong to the reader until this join; only then may they be compared.
    reader.join();
    EXPECT_EQ(std::string(received.begin(), received.end()), "IN;SP1;PU0,0;PD100,0;");
}

TEST_F(PlotterPortTest, AMissingDeviceFailsToOpen) {
    app.WriteProfileText("PORT_DEVICES", "COM3", (dir / "no-such-port").c_str());
    app.WriteProfileText("PORT_DEVICES", "LPT2", (dir / "no-such-parport").c_str());
    // One serial port, COM3, and one parallel port, LPT2, since both kinds must report the
    // failure.
    for (int index : {2, 5}) {
        CPlotterPort port(app);
        port.m_iPort = index;
        EXPECT_FALSE(port.Open()) << index;
        EXPECT_EQ(port.SendPlotFile(WriteFile("plot.plt", "IN;").c_str(), nullptr), PlotSendResult::PortFailed);
    }
}

// A parallel port that a pipe stands for: what it takes arrives at the
// pipe's other end; a full pipe takes nothing until the time-out.
class PipeParallelDevice : public IPlotterDevice {
public:
    explicit PipeParallelDevice(int fd) : m_fd(fd) {}
    // Waits for room up to the time-out, then writes what fits. It returns 0 when nothing was
    // taken, so the caller may try again, and -1 for an error other than a full pipe.
    int Write(const BYTE* data, int count, int timeoutMs) override {
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return 0;
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(count));
        return n < 0 ? (errno == EAGAIN ? 0 : -1) : static_cast<int>(n);
    }

private:
    int m_fd;
};

TEST_F(PlotterPortTest, Lpt1TakesThePlotWithoutLineSettings) {
    int fds[2];
    // Must not block: the loop that fills the pipe below ends only because a write to a full pipe
    // fails at once.
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    CPlotterPort port(app);
    port.m_iPort = 4;
    PipeParallelDevice device(fds[1]);
    UseDevice(port, device);
    EXPECT_EQ(port.SendPlotFile(WriteFile("plot.plt", "IN;\nPU0,0;PD5,5;\n").c_str(), nullptr),
              PlotSendResult::Sent);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].parallel);
    EXPECT_EQ(requests[0].name, CString("LPT1"));
    char buf[64] = {};
    // Takes the first plot out of the pipe before it is filled up.
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "IN;PU0,0;PD5,5;");
    // A printer that takes nothing: the first command fails its three
    // attempts and nothing more is tried.
    std::string fill(1 << 16, 'x');
    // Writes until nothing more fits, so that each later attempt finds no room and runs into its
    // time-out.
    while (::write(fds[1], fill.data(), fill.size()) > 0) {
    }
    // Uses the same pipe again, since each opening makes a new handle on the same device.
    EXPECT_EQ(port.SendPlotFile(WriteFile("plot2.plt", "IN;PU;").c_str(), nullptr), PlotSendResult::WriteFailed);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace test_file_plot_plotterport_test
