// The plotter link: a plotter file sent over a serial or parallel port one
// command per write, with the port settings the port page keeps in the
// profile. The transfer runs on the caller's thread and blocks it until the
// last command went out or a command failed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/serialport.h"
#include "platform/base/wintypes.h"

class CProfileAccess;

// What a plot transfer writes to: one call per command.
class IPlotterDevice {
public:
    virtual ~IPlotterDevice() = default;
    // Sends bytes, waiting at most timeoutMs; how many went out, -1 when
    // the device failed.
    virtual int Write(const BYTE* data, int count, int timeoutMs) = 0;
};

// The device a port index stands for when the transfer opens it.
struct PlotterDeviceRequest {
    CString name;   // "COM1" ... "COM4", "LPT1" ... "LPT3"
    CString path;   // its device file (profile section "PORT_DEVICES")
    bool parallel = false;
    SerialSettings serial;  // line settings of a serial port
};

// The progress bar of a transfer (0 to 100).
class IPlotProgress {
public:
    virtual ~IPlotProgress() = default;
    virtual void SetProgress(int percent) = 0;
};

// How a transfer ended.
enum class PlotSendResult {
    Sent,            // every command was written
    FileUnreadable,  // the plotter file could not be read
    FileEmpty,
    PortFailed,      // the port could not be opened or set
    WriteFailed,     // a command failed three times; the commands before it went out
};

// One command of a plotter file and where it ends in the file's text.
struct PlotCommand {
    std::string text;
    size_t consumed = 0;
};

// The file's dialect by its first three characters other than blanks:
// true for the ";:" dialect (DMPL), false for HPGL.
bool IsDmplPlot(std::string_view text);
// The text cut into the writes of a transfer (line feeds end commands and
// are never sent; no command is longer than the send buffer).
std::vector<PlotCommand> SplitPlotCommands(std::string_view text);

constexpr int kPlotSendBuffer = 10240;
// The write of one command is tried this often before the transfer stops.
constexpr int kPlotWriteAttempts = 3;
// A write waits this long per byte, and once more.
constexpr int kPlotWriteMsPerByte = 20;

class CPlotterPort {
public:
    static constexpr int kPorts = 7;  // COM1 to COM4, LPT1 to LPT3
    static constexpr int kFirstParallel = 4;

    // The settings from the profile (the current values as defaults),
    // validated.
    explicit CPlotterPort(CProfileAccess& profile);
    ~CPlotterPort();
    CPlotterPort(const CPlotterPort&) = delete;
    CPlotterPort& operator=(const CPlotterPort&) = delete;

    void LoadSettings();
    void SaveSettings();
    // Brings every setting into its range (each to the nearer end; any
    // negative parity means none); always 1.
    int Validate();

    // Opens and sets the port of m_iPort; false (closed) when it is no port,
    // missing, busy or refuses the settings.
    bool Open();
    void Close();
    bool IsConnected() const { return m_device != nullptr; }

    // Sends the plotter file through the port; progress may be null.
    PlotSendResult SendPlotFile(const char* path, IPlotProgress* progress);
    // Sends the text (line ends as single line feeds) through the open port.
    PlotSendResult SendPlotText(std::string_view text, IPlotProgress* progress);

    // The device name of a port index, empty for none.
    static CString PortName(int port);
    // The request for the port of the current settings.
    PlotterDeviceRequest Request() const;

    int m_iPort = 0;
    int m_BaudRate = 9600;
    BYTE m_nDataBit = 8;
    signed char m_parity = -1;  // 0 odd, 1 even, -1 none
    BYTE m_nStopBit = 1;

    // Opens the device of a request; null when it cannot be opened or set.
    // Tests put stand-ins here.
    std::function<std::unique_ptr<IPlotterDevice>(const PlotterDeviceRequest&)> openDevice;

private:
    CProfileAccess& m_profile;
    std::unique_ptr<IPlotterDevice> m_device;
};

// The computer's port device behind a request.
std::unique_ptr<IPlotterDevice> OpenSystemPlotterDevice(const PlotterDeviceRequest& request);
