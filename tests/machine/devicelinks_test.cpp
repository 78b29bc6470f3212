// The device links on stand-in devices: the embroidery machine over serial
// and parallel ports, the disk-drive device, the paper-tape punch and
// reader, their stored settings, and the serial port over a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/linkfakes.h"
#include "machine/diskreaderlink.h"
#include "machine/machinelink.h"
#include "machine/papertapelink.h"
#include "platform/base/serialport.h"
#include "tests/support/tempprofile.h"

namespace test_file_machine_devicelinks_test {

using namespace linktest;
using Bytes = std::vector<BYTE>;

class LinkTest : public TempProfileTest {
protected:
    // The link's devices are the stand-ins; the port names map to them.
    template <class Link>
    void UseFakes(Link& link) {
        link.m_seams.clock = &clock;
        link.m_seams.cancel = &cancel;
        link.m_seams.report = &report;
        link.m_seams.openParallel = [this](const CString&) -> std::unique_ptr<IParallelPort> {
            parallelPort.writes.clear();
            parallelPort.status = status;
            parallelPort.onData = onData;
            parallel = &parallelPort;
            return std::make_unique<ParallelHandle>(parallelPort);
        };
        link.m_seams.openSerial = [this](const CString&, const SerialSettings&) -> std::unique_ptr<ISerialPort> {
            serialPort.perWrite = perWrite;
            serial = &serialPort;
            return std::make_unique<SerialHandle>(serialPort);
        };
    }
    VirtualClock clock;
    std::atomic<bool> cancel{false};
    RecordingReport report;
    std::function<BYTE(FakeParallelPort&)> status;
    std::function<void(FakeParallelPort&)> onData;
    FakeParallelPort parallelPort{clock};
    FakeSerialPort serialPort;
    FakeParallelPort* parallel = nullptr;
    FakeSerialPort* serial = nullptr;
    int perWrite = 3;
};

// ---------------------------------------------------------------- serial

TEST_F(LinkTest, SerialSendGoesOutInRecordsOfThreeOverAPseudoTerminal) {
    PtyPair pty;
    ASSERT_FALSE(pty.path.empty());
    app.WriteProfileText("PORT_DEVICES", "COM1", pty.path.c_str());
    CMachineLink link(app);
    link.m_seams.report = &report;
    link.m_iPort = 4;
    link.m_bAutoDown = 0;
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    link.m_data = data;
    EXPECT_EQ(link.Send(), 1);
    EXPECT_EQ(std::string(link.m_strMessage), "已成功发送数据到绣花机!");
    EXPECT_EQ(pty.ReadMaster(data.size()), data);
    link.ClosePort();
    const std::vector<std::string> units = {"1/3", "2/3", "3/3", "3/3"};
    std::vector<std::string> seen;
    for (const std::string& s : report.statuses)
        if (s.find('/') != std::string::npos) seen.push_back(s);
    EXPECT_EQ(seen, units);
    EXPECT_EQ(report.progress.back(), 100);
}

TEST_F(LinkTest, SerialPortTakesTheLineSettingsItIsGiven) {
    struct Case {
        SerialSettings settings;
        tcflag_t set, clear;
        speed_t speed;
    };
    // Some kernels keep no parity bit for a pseudo-terminal; the other
    // flags of the parity stay.
    PtyPair probe;
    termios t = probe.SlaveSettings();
    t.c_cflag |= PARENB;
    ::tcsetattr(probe.slave, TCSANOW, &t);
    const tcflag_t parenb = probe.SlaveSettings().c_cflag & PARENB;
    const Case cases[] = {
        {{9600, 8, 0, 1, 2}, CS8 | CRTSCTS, PARENB | CSTOPB, B9600},
        {{9600, 8, 3, 1, 0}, parenb | CMSPAR | PARODD, CRTSCTS | CSTOPB, B9600},
        {{19200, 8, 0, 3, 0}, CS8 | CSTOPB, PARENB | CRTSCTS, B19200},
        {{2400, 8, 2, 2, 1}, parenb | PARODD | CSTOPB, CRTSCTS | CMSPAR, B2400},
    };
    for (const Case& c : cases) {
        PtyPair pty;
        CSerialPort port;
        ASSERT_TRUE(port.Open(pty.path.c_str(), c.settings)) << c.settings.baud;
        const termios now = pty.SlaveSettings();
        EXPECT_EQ(now.c_cflag & c.set, c.set) << c.settings.parity;
        EXPECT_EQ(now.c_cflag & c.clear, 0u) << c.settings.parity;
        EXPECT_EQ(cfgetospeed(&now), c.speed);
        if (c.settings.flow == 1) {
            EXPECT_NE(now.c_iflag & IXON, 0u);
        }
    }
    PtyPair pty;
    CSerialPort port;
    EXPECT_FALSE(port.Open(pty.path.c_str(), {9600, 4, 0, 1, 0})) << "four data bits";
    EXPECT_FALSE(port.Open("/dev/no-such-port", {})) << "a missing device";
}

TEST_F(LinkTest, APortThatTakesTwoBytesAWriteStillGetsEveryByte) {
    perWrite = 2;
    CMachineLink link(app);
    UseFakes(link);
    link.m_iPort = 4;
    link.m_bAutoDown = 0;
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    link.m_data = data;
    EXPECT_EQ(link.Send(), 1);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->written, data);
    EXPECT_GT(serial->calls, 4);
}

TEST_F(LinkTest, AutomaticDownloadWaitsForTheMachineHoweverLongUntilTheUserStops) {
    // The operator starts the download at the machine when it suits: ten
    // minutes after "send" still finds the link waiting.
    constexpr DWORD kLate = 10 * 60 * 1000;
    struct Case {
        bool machineAsks;
        int result;
        const char* message;
    } cases[] = {
        {true, kLinkDone, "已成功发送数据到绣花机!"},
        {false, kLinkTimeOut, "超时!"},  // the user stops the wait
    };
    for (const Case& c : cases) {
        cancel = false;
        serialPort.lines = kSerialLineCts;
        serialPort.written.clear();
        const DWORD start = clock.Tick();
        serialPort.onLines = [this, &c, start](FakeSerialPort& port) {
            if (clock.Tick() - start < kLate) return;
            if (c.machineAsks) port.lines = kSerialLineCts | kSerialLineDsr;
            else cancel = true;
        };
        CMachineLink link(app);
        UseFakes(link);
        link.m_iPort = 5;
        link.m_bAutoDown = 1;
        link.m_data = {1, 2, 3};
        link.Send();
        EXPECT_EQ(link.m_nResult, c.result) << c.machineAsks;
        EXPECT_EQ(std::string(link.m_strMessage), c.message);
        EXPECT_GE(clock.Tick() - start, kLate);
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->written, c.machineAsks ? Bytes({1, 2, 3}) : Bytes{});
        link.ClosePort();
    }
}

TEST_F(LinkTest, MissingPortsFailToInitialiseAndNoDataIsNoData) {
    app.WriteProfileText("PORT_DEVICES", "COM2", "/dev/no-such-port");
    app.WriteProfileText("PORT_DEVICES", "LPT2", "/dev/no-such-parport");
    for (int port : {2, 5}) {
        CMachineLink link(app);
        link.m_iPort = port;
        link.m_bAutoDown = 0;
        link.m_data = {1, 2, 3};
        EXPECT_EQ(link.Send(), 0) << port;
        EXPECT_EQ(std::string(link.m_strMessage), "初始化通讯端口失败!") << port;
    }
    CMachineLink empty(app);
    EXPECT_EQ(empty.Send(), 0);
    EXPECT_EQ(std::string(empty.m_strMessage), "无数据!");
    CDiskReaderLink disk(app);
    disk.m_iPort = 2;
    disk.m_data = {1};
    EXPECT_FALSE(disk.Send());
    EXPECT_EQ(std::string(disk.m_strMessage), "初始化通讯端口失败!");
}

// ---------------------------------------------------------------- parallel

TEST_F(LinkTest, MakeOneSendsEveryByteInvertedWithItsStrobes) {
    CMachineLink link(app);
    UseFakes(link);
    link.m_iPort = 1;
    link.m_nMachineType = 1;
    link.m_data = {0x01, 0x80};
    // Ready (bit 7 clear) for the lead byte and the data; busy from then on,
    // so the trailer waits out its own short time-out.
    status = [](FakeParallelPort& p) -> BYTE { return p.Lines('D').size() >= 3 ? 0x80 : 0x00; };
    EXPECT_EQ(link.Send(), 1);
    EXPECT_EQ(std::string(link.m_strMessage), "已成功发送数据到绣花机!");
    EXPECT_EQ(parallel->Lines('D'), (Bytes{0xFF, 0xFE, 0x7F}));
    // Set-up 0x12, 0x08; then 0x13, 0x12 around every byte.
    EXPECT_EQ(parallel->Lines('C'), (Bytes{0x12, 0x08, 0x13, 0x12, 0x13, 0x12, 0x13, 0x12}));
    const std::vector<int> sleeps = {5, 5, 1, 40, 2, 1, 40, 2, 1, 40, 2};
    EXPECT_EQ(clock.sleeps, sleeps);
    // The first trailer byte waits 500 ms (a sixtieth of 30 s) and ends it.
    const long long afterData = 5 + 5 + 3 * 43;
    EXPECT_NEAR(static_cast<double>(clock.Tick()), static_cast<double>(afterData + 500), 5.0);
}

TEST_F(LinkTest, MakeThreeSendsBytesAsTheyAreAndClearsTheDataLines) {
    CMachineLink link(app);
    UseFakes(link);
    link.m_iPort = 3;
    link.m_nMachineType = 3;
    link.m_data = {0x12, 0x34};
    status = [](FakeParallelPort&) -> BYTE { return 0x40; };
    EXPECT_EQ(link.Send(), 1);
    // Lead, two bytes, ten trailing zeros: each followed by 0x00.
    Bytes expected = {0x00, 0x00, 0x12, 0x00, 0x34, 0x00};
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {0x00, 0x00});
    EXPECT_EQ(parallel->Lines('D'), expected);
}

TEST_F(LinkTest, ParallelSendEndsByTimeOutOrCancel) {
    {
        CMachineLink link(app);
        UseFakes(link);
        link.m_nMachineType = 1;
        link.m_data = {1, 2, 3};
        status = [](FakeParallelPort&) -> BYTE { return 0x80; };
        EXPECT_EQ(link.Send(), 0);
        EXPECT_EQ(std::string(link.m_strMessage), "超时!");
        EXPECT_GE(clock.Tick(), 30000u);
        EXPECT_LT(clock.Tick(), 30100u);
    }
    {
        CMachineLink link(app);
        UseFakes(link);
        link.m_nMachineType = 0;
        link.m_data = {1, 2, 3};
        status = nullptr;
        // Esc comes while the lead byte goes out: the next byte is not sent.
        onData = [this](FakeParallelPort&) { cancel = true; };
        EXPECT_EQ(link.Send(), 0);
        EXPECT_EQ(link.m_nResult, kLinkCancelled);
        EXPECT_EQ(std::string(link.m_strMessage), "发送数据到绣花机失败!");
        EXPECT_EQ(parallel->Lines('D').size(), 1u);
    }
}

// ---------------------------------------------------------------- disk-drive device

TEST_F(LinkTest, DiskDriveDeviceCountsRecordsAndInvertsByType) {
    for (int type = 0; type <= 3; ++type) {
        CDiskReaderLink link(app);
        UseFakes(link);
        report.statuses.clear();
        link.m_nMachineType = type;
        link.m_data = {0x0F, 0xF0, 0x3C};
        status = [type](FakeParallelPort&) -> BYTE { return type == 3 ? 0x40 : 0x00; };
        EXPECT_TRUE(link.Send()) << type;
        EXPECT_EQ(std::string(link.m_strMessage), "已成功发送数据到磁碟机!");
        std::vector<std::string> counts;
        for (const std::string& s : report.statuses)
            if (s.find('/') != std::string::npos) counts.push_back(s);
        EXPECT_EQ(counts, (std::vector<std::string>{"0/1", "0/1", "1/1"})) << type;
        Bytes sent;
        for (BYTE b : parallel->Lines('D'))
            if (b != 0x00 && b != 0xFF) sent.push_back(b);
        EXPECT_EQ(sent, type == 3 ? (Bytes{0x0F, 0xF0, 0x3C}) : (Bytes{0xF0, 0x0F, 0xC3})) << type;
    }
}

// ---------------------------------------------------------------- settings

TEST_F(LinkTest, StoredSettingsAreClampedAndRoundTripAsNumbers) {
    app.WriteProfileText("EMBMACHINE_PARA_DEFAULT", "m_iPort", "9");
    app.WriteProfileText("EMBMACHINE_PARA_DEFAULT", "m_BaudRate", "50");
    {
        CMachineLink link(app);
        EXPECT_EQ(link.m_iPort, 7) << "COM4";
        EXPECT_EQ(link.m_BaudRate, 110);
    }
    {
        CPaperTapeLink tape(app);
        tape.m_BaudRate = 19200;
        tape.ValidateSettings();
        EXPECT_EQ(tape.m_BaudRate, 9600);
    }
    const int codes[] = {1, 2, 0, 3, 4};
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(ParityCodeFromPosition(position), codes[position]);
        EXPECT_EQ(ParityPositionFromCode(codes[position]), position);
    }
    EXPECT_EQ(FlowCodeFromPosition(0), 1);
    EXPECT_EQ(FlowCodeFromPosition(2), 0);
    // Each link's keys are written as "%d" and read back.
    struct Key {
        const char* section;
        const char* key;
        int value;
    };
    {
        CMachineLink link(app);
        link.m_nMachineType = 2, link.m_iPort = 5, link.m_bAutoDown = 0, link.m_BaudRate = 38400;
        link.m_nDataBit = 7, link.m_parity = 3, link.m_nStopBit = 3, link.m_fCtrl = 1;
        link.SaveSettings();
        CDiskReaderLink disk(app);
        disk.m_nMachineType = 3, disk.m_iPort = 2;
        disk.SaveSettings();
        CPaperTapeLink tape(app);
        tape.m_iPort = 3, tape.m_BaudRate = 2400, tape.m_nDataBit = 7, tape.m_parity = -1, tape.m_nStopBit = 1;
        tape.m_bBreakLink = 1, tape.m_bAutoRead = 0;
        tape.SaveSettings();
    }
    const Key keys[] = {
        {"EMBMACHINE_PARA_DEFAULT", "m_nMachineType", 2}, {"EMBMACHINE_PARA_DEFAULT", "m_iPort", 5},
        {"EMBMACHINE_PARA_DEFAULT", "m_bAutoDown", 0},    {"EMBMACHINE_PARA_DEFAULT", "m_BaudRate", 38400},
        {"EMBMACHINE_PARA_DEFAULT", "m_nDataBit", 7},     {"EMBMACHINE_PARA_DEFAULT", "m_parity", 3},
        {"EMBMACHINE_PARA_DEFAULT", "m_nStopBit", 3},     {"EMBMACHINE_PARA_DEFAULT", "m_fCtrl", 1},
        {"DISK_READER_PARA_DEFAULT", "m_nMachineType", 3}, {"DISK_READER_PARA_DEFAULT", "m_iPort", 2},
        {"PUNCH_READER_PARA_DEFAULT", "m_iPort", 3},      {"PUNCH_READER_PARA_DEFAULT", "m_BaudRate", 2400},
        {"PUNCH_READER_PARA_DEFAULT", "m_nDataBit", 7},   {"PUNCH_READER_PARA_DEFAULT", "m_parity", -1},
        {"PUNCH_READER_PARA_DEFAULT", "m_nStopBit", 1},   {"PUNCH_READER_PARA_DEFAULT", "m_bBreakLink", 1},
        {"PUNCH_READER_PARA_DEFAULT", "m_bAutoRead", 0},
    };
    for (const Key& k : keys) {
        CString text;
        text.Format("%d", k.value);
        EXPECT_EQ(std::string(app.GetProfileText(k.section, k.key, "")), std::string(text)) << k.key;
    }
    CMachineLink link(app);
    EXPECT_EQ(link.m_BaudRate, 38400);
    EXPECT_EQ(link.m_parity, 3);
    CPaperTapeLink tape(app);
    EXPECT_EQ(tape.m_parity, -1);
    EXPECT_EQ(tape.m_bBreakLink, 1);
    CDiskReaderLink disk(app);
    EXPECT_EQ(disk.m_nMachineType, 3);
}

// ---------------------------------------------------------------- paper tape

class PaperTapeTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        link = std::make_unique<CPaperTapeLink>(app);
        UseFakes(*link);
        link->m_openUart = [this](const CString&) -> std::unique_ptr<IUart8250> {
            fakeUart = FakeUart();
            fakeUart.rx = rx;
            fakeUart.txReady = txReady;
            fakeUart.errorBits = errorBits;
            // The tape runs once the reader has settled and drained the line.
            const DWORD opened = clock.Tick();
            fakeUart.rxOpen = [this, opened] { return clock.Tick() >= opened + 1000; };
            uart = &fakeUart;
            return std::make_unique<UartHandle>(fakeUart);
        };
    }
    std::unique_ptr<CPaperTapeLink> link;
    std::deque<BYTE> rx;
    std::function<bool(size_t)> txReady;
    BYTE errorBits = 0;
    FakeUart fakeUart;
    FakeUart* uart = nullptr;
};

TEST_F(PaperTapeTest, ReadingRecognisesTheTapesFormat) {
    struct Case {
        std::deque<BYTE> tape;
        Bytes stored;
        int format;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x0A, 0x0B, 0x0F, 0x00, 0x00, 0x00}, {0x0A, 0x0B, 0x0F, 0x00, 0x00, 0x00}, 2201},
        {{0x00, 0x83}, {0x00, 0x00, 0x83}, 2200},
    };
    for (const Case& c : cases) {
        rx = c.tape;
        link->m_bAutoRead = 1;
        link->m_bBreakLink = 0;
        EXPECT_EQ(link->Read(), 1);
        EXPECT_EQ(link->m_data, c.stored);
        EXPECT_EQ(link->m_nReadFormat, c.format);
        EXPECT_EQ(std::string(link->m_strMessage), "已成功接收读卡机数据!");
    }
    rx.clear();
    EXPECT_EQ(link->Read(), 0);
    EXPECT_EQ(std::string(link->m_strMessage), "超时!") << "a tape that never starts";
}

TEST_F(PaperTapeTest, ZskTapesAreMeasuredAndRealignedByTheirRecords) {
    // 2205 tapes carry the records of 2202: both measure alike, and a
    // record cut short at the front is realigned alike.
    const Bytes tapes[] = {
        {0x05, 0x03, 0x80, 0x05, 0x03, 0x80, 0x0A, 0x01, 0x80, 0xFF, 0xFF, 0xFF, 0x07, 0x07, 0x80},
        {0x41, 0x05, 0x03, 0x80, 0x05, 0x03, 0x80, 0x00, 0x00, 0x00},
        {0x00, 0x41, 0x05, 0x03, 0x80, 0x0A, 0x01, 0x80, 0x00, 0x00, 0x00},
    };
    bool shorterSeen = false;
    for (const Bytes& tape : tapes) {
        link->m_data = tape;
        const int length = static_cast<int>(tape.size());
        for (int offset = 0; offset < 3; ++offset) {
            const int zsk = link->DecodableBytes(2205, offset);
            EXPECT_EQ(zsk, link->DecodableBytes(2202, offset)) << "offset " << offset;
            shorterSeen = shorterSeen || zsk < length - offset;
        }
        link->m_bBreakLink = 1;
        link->m_nReadFormat = 2202;
        link->RealignRecords();
        const Bytes as2202 = link->m_data;
        link->m_data = tape;
        link->m_nReadFormat = 2205;
        link->RealignRecords();
        EXPECT_EQ(link->m_data, as2202);
    }
    EXPECT_TRUE(shorterSeen) << "the records end before the data somewhere";
}

TEST_F(PaperTapeTest, LineSettingsBecomeTheUartsRegisters) {
    struct Case {
        int baud, bits, parity, stop;
        BYTE dll, dlm, lcr;
    };
    const Case cases[] = {
        {2000, 8, -1, 1, 57, 0, 0x03},
        {110, 8, 1, 2, 0x17, 0x04, 0x1F},
        {9600, 7, 1, 2, 12, 0, 0x1E},
        {1200, 5, 0, 1, 96, 0, 0x08},
    };
    for (const Case& c : cases) {
        link->m_BaudRate = c.baud, link->m_nDataBit = c.bits, link->m_parity = c.parity, link->m_nStopBit = c.stop;
        ASSERT_EQ(link->OpenPort(), 1);
        EXPECT_EQ(uart->dll, c.dll) << c.baud;
        EXPECT_EQ(uart->dlm, c.dlm) << c.baud;
        EXPECT_EQ(uart->lcrWrites, (Bytes{0x80, c.lcr})) << c.baud;
        link->m_data = {1};
        link->Punch();  // lets the UART go
    }
    BYTE low = 0, high = 0;
    EXPECT_EQ(CPaperTapeLink::GetBaudDivisor(2000, &low, &high), 57);
    EXPECT_EQ(CPaperTapeLink::GetBaudDivisor(110, &low, &high), 1047);
}

TEST_F(PaperTapeTest, PunchingWritesLeaderDataAndTrailer) {
    link->m_data = {0x11, 0x22, 0x33};
    EXPECT_EQ(link->Punch(), 1);
    Bytes expected(100, 0x00);
    expected.insert(expected.end(), {0x11, 0x22, 0x33});
    expected.insert(expected.end(), 100, 0x00);
    EXPECT_EQ(uart->tx, expected);
    EXPECT_EQ(std::string(link->m_strMessage), "已成功发送数据到打卡机!");
}

TEST_F(PaperTapeTest, ACutTrailerStillCountsAsPunchedButTooManyLineErrorsFail) {
    link->m_data = {0x11, 0x22, 0x33};
    // The punch stops taking bytes five bytes into the trailer.
    txReady = [](size_t sent) { return sent < 108; };
    EXPECT_EQ(link->Punch(), 1);
    EXPECT_EQ(uart->tx.size(), 108u);
    EXPECT_EQ(link->m_nResult, kLinkDone);
    EXPECT_EQ(std::string(link->m_strMessage), "已成功发送数据到打卡机!\n纸带尾部的空白段未打完整");
    txReady = nullptr;
    errorBits = 0x02;
    EXPECT_EQ(link->Punch(), 0);
    EXPECT_EQ(link->m_nResult, kLinkFailed);
    EXPECT_EQ(std::string(link->m_strMessage), "发送数据到打卡机失败!");
    EXPECT_TRUE(uart->tx.empty());
}

TEST_F(PaperTapeTest, PunchAndReadOverAPseudoTerminal) {
    PtyPair pty;
    app.WriteProfileText("PORT_DEVICES", "COM2", pty.path.c_str());
    CPaperTapeLink tape(app);
    tape.m_iPort = 2;
    tape.m_data = {0x41, 0x0A, 0x0D};
    EXPECT_EQ(tape.Punch(), 1);
    Bytes expected(100, 0x00);
    expected.insert(expected.end(), {0x41, 0x0A, 0x0D});
    expected.insert(expected.end(), 100, 0x00);
    EXPECT_EQ(pty.ReadMaster(expected.size()), expected);

    // The tape runs once the reader is ready (after the port settled and
    // the line was drained).
    std::thread feeder([&pty] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        pty.WriteMaster({0x00, 0x00, 0x0A, 0x0B, 0x0F, 0x00, 0x00, 0x00});
    });
    const int read = tape.Read();
    feeder.join();
    EXPECT_EQ(read, 1);
    EXPECT_EQ(tape.m_data, (Bytes{0x0A, 0x0B, 0x0F, 0x00, 0x00, 0x00}));
}

}  // namespace test_file_machine_devicelinks_test
