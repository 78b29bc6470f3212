// One running program per user: a lock file held with flock for the life of
// the first instance, and a local server (reachable by this user only) that
// takes requests in frames: from later starts, which hand their file over
// and end, and from partner programs, which ask for design data and get
// their answer back on the same connection.
#pragma once
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace stitchora::win {

// One request or reply: a 32-bit little-endian count of the bytes that
// follow, the 16-bit message number, two 16-bit words and up to two texts,
// each a 16-bit length and its UTF-8 bytes.
struct ExchangeFrame {
    WORD message = 0;
    WORD word1 = 0;
    WORD word2 = 0;
    std::vector<std::string> texts;

    // Text i, empty when the frame has fewer.
    CString Text(size_t i) const { return i < texts.size() ? CString(texts[i].c_str()) : CString(); }
};

namespace exchangeframe {

// The message numbers of the requests and of their replies (request + 1).
constexpr WORD kOpenFile = 0x409;
constexpr WORD kClient = 0x40A;
constexpr WORD kIcon = 0x410;
constexpr WORD kInfo = 0x412;
constexpr WORD kImage = 0x414;
constexpr WORD kCommand = 0x416;
constexpr WORD kSheet = 0x418;

constexpr size_t kCountBytes = 4;
constexpr size_t kHeadBytes = 6;  // message and the two words
constexpr size_t kMaxFrameBytes = 4096;
constexpr size_t kMaxTexts = 2;
// The longest text of a path-carrying request and of a command.
constexpr size_t kMaxPathText = 260;
constexpr size_t kMaxCommandText = 2048;

bool IsRequest(WORD message);
bool IsReply(WORD message);
// The longest text a request of the number may carry.
size_t TextLimit(WORD message);

// The frame's bytes; empty when it breaks the limits (more than two texts,
// a text or the whole above its limit).
std::string Encode(const ExchangeFrame& frame);

enum class Decoded { NeedMore, Frame, Bad };
// Reads one frame from the front of data: Frame with its byte count in
// used, NeedMore while it is incomplete, Bad for a frame that breaks the
// limits, holds a NUL byte in a text or has a number that is not a request
// (replies: not a reply).
Decoded Decode(std::string_view data, bool replies, ExchangeFrame& out, size_t& used);

}  // namespace exchangeframe

// The connection a request came on; replies go back on it only. It counts
// as open until the peer disconnects.
class CExchangeConnection {
public:
    explicit CExchangeConnection(QLocalSocket* socket);
    ~CExchangeConnection();
    CExchangeConnection(const CExchangeConnection&) = delete;
    CExchangeConnection& operator=(const CExchangeConnection&) = delete;

    bool IsOpen() const;
    // Sends a reply frame with one text; false when closed or too long.
    bool Reply(WORD message, const CString& text);
    // Closes the connection without an answer.
    void Abort();
    // Called when the socket goes.
    void Detach() { m_socket = nullptr; }

private:
    QLocalSocket* m_socket;
};

using ExchangeHandler = std::function<void(const ExchangeFrame&, const std::shared_ptr<CExchangeConnection>&)>;

// What one local program can hold of the server: open connections beyond
// maxConnections are closed at once; a connection that has not completed
// its first frame, or holds part of a later one, for frameDeadlineMs is
// closed; every watchIntervalMs the server checks that it still listens
// under its socket file and listens again when not (the system closes it
// when it cannot accept, and the file may be removed from outside).
struct ServerLimits {
    int maxConnections = 64;
    int frameDeadlineMs = 5000;
    int watchIntervalMs = 1000;
};

class CSingleInstance {
public:
    enum class Result {
        First,           // this process holds the lock and serves requests
        HandedOver,      // another instance took the request: end silently
        LockedNoServer,  // the lock is held but nobody takes connections
        NotAnswering,    // the instance took the connection but never read the request
        Error,           // no private runtime folder could be made
    };
    // How long a later start waits for the first one to answer.
    static constexpr int kConnectTimeoutMs = 1000;
    // How long it waits for the first one to read its request.
    static constexpr int kAnswerTimeoutMs = 3000;
    static constexpr const char* kSocketName = "stitchora.sock";

    // folder: where the lock and the socket live; empty means
    // $XDG_RUNTIME_DIR/stitchora (or a private folder under /tmp).
    explicit CSingleInstance(const CString& folder = CString());
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock, or hands file (an absolute path, may be empty: the
    // first instance only comes forward) to the instance that has it as a
    // frame 0x409; NotAnswering when that instance has not read it after
    // the answer timeout.
    Result Start(const CString& file);
    // Every well-formed request of a peer of this user reaches the handler
    // on the user-interface thread; a malformed frame closes its connection
    // unanswered, and so does a peer of another user before anything is read.
    void SetHandler(ExchangeHandler handler);
    // Gives up the server and the lock (also done by the destructor).
    void Release();
    // Takes effect for connections accepted from then on (tests shorten
    // the times).
    void SetLimits(const ServerLimits& limits);
    // How long Start waits for a running instance to read a hand-over
    // (tests shorten it).
    void SetAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }
    ServerLimits Limits() const { return m_limits; }
    // Whether the server listens under its socket file now.
    bool IsServing() const;
    // Connections open now.
    int OpenConnections() const { return *m_open; }

    CString Folder() const { return m_folder; }
    CString SocketPath() const;
    // The private runtime folder of this user, created 0700; empty when it
    // cannot be made private.
    static CString DefaultFolder();

    // The user id of a connected peer (SO_PEERCRED); false when unknown.
    // Tests put a fake in place; returns the one it replaces.
    using PeerUidReader = bool (*)(int fd, uid_t& uid);
    static PeerUidReader SetPeerUidReader(PeerUidReader reader);

private:
    void OnConnection();
    void Serve(QLocalSocket* socket);
    bool Listen();
    void Watch();
    Result HandOver(const CString& file);

    CString m_folder;
    int m_lockFd = -1;
    std::unique_ptr<QLocalServer> m_server;
    std::unique_ptr<QTimer> m_watch;
    // The socket file made by the last listen (device and inode).
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    ExchangeHandler m_handler;
    ServerLimits m_limits;
    int m_answerTimeoutMs = kAnswerTimeoutMs;
    bool m_refusing = false;  // said once while connections are refused
    // Shared with the connections, which may outlive the instance briefly.
    std::shared_ptr<int> m_open = std::make_shared<int>(0);
};

}  // namespace stitchora::win
