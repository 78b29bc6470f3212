#include "platform/win/singleinstance.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>

namespace stitchora::win {
namespace {

constexpr const char* kLockName = "stitchora.lock";
constexpr mode_t kPrivateMode = 0700;

std::string Join(const CString& folder, const char* name) { return std::string(static_cast<const char*>(folder)) + "/" + name; }

// Makes the folder (0700) and checks that it belongs to this user and that
// nobody else can write into it.
bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), kPrivateMode) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool ReadPeerCredentials(int fd, uid_t& uid) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return false;
    uid = cred.uid;
    return true;
}

CSingleInstance::PeerUidReader g_peerUidReader = &ReadPeerCredentials;

void PutWord(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

unsigned GetWord(std::string_view data, size_t at) {
    return static_cast<unsigned char>(data[at]) | (static_cast<unsigned>(static_cast<unsigned char>(data[at + 1])) << 8);
}

}  // namespace

// ---------------------------------------------------------------- frames

namespace exchangeframe {

bool IsRequest(WORD message) {
    switch (message) {
    case kOpenFile:
    case kClient:
    case kIcon:
    case kInfo:
    case kImage:
    case kCommand:
    case kSheet: return true;
    default: return false;
    }
}

bool IsReply(WORD message) { return message > kClient && IsRequest(static_cast<WORD>(message - 1)); }

size_t TextLimit(WORD message) {
    if (IsReply(message)) return kMaxFrameBytes;
    return message == kCommand || message == kSheet ? kMaxCommandText : kMaxPathText;
}

std::string Encode(const ExchangeFrame& frame) {
    if (frame.texts.size() > kMaxTexts) return {};
    std::string body;
    PutWord(body, frame.message);
    PutWord(body, frame.word1);
    PutWord(body, frame.word2);
    for (const std::string& text : frame.texts) {
        if (text.size() > TextLimit(frame.message)) return {};
        PutWord(body, static_cast<unsigned>(text.size()));
        body += text;
    }
    if (body.size() + kCountBytes > kMaxFrameBytes) return {};
    std::string out;
    PutWord(out, static_cast<unsigned>(body.size() & 0xFFFF));
    PutWord(out, static_cast<unsigned>(body.size() >> 16));
    return out + body;
}

Decoded Decode(std::string_view data, bool replies, ExchangeFrame& out, size_t& used) {
    used = 0;
    if (data.size() < kCountBytes) return Decoded::NeedMore;
    const unsigned long count = GetWord(data, 0) | (static_cast<unsigned long>(GetWord(data, 2)) << 16);
    if (count < kHeadBytes || count > kMaxFrameBytes - kCountBytes) return Decoded::Bad;
    // The head tells a stranger before the whole frame is there.
    if (data.size() >= kCountBytes + 2) {
        const WORD message = static_cast<WORD>(GetWord(data, kCountBytes));
        if (replies ? !IsReply(message) : !IsRequest(message)) return Decoded::Bad;
    }
    if (data.size() < kCountBytes + count) return Decoded::NeedMore;
    const std::string_view body = data.substr(kCountBytes, count);
    ExchangeFrame frame;
    frame.message = static_cast<WORD>(GetWord(body, 0));
    frame.word1 = static_cast<WORD>(GetWord(body, 2));
    frame.word2 = static_cast<WORD>(GetWord(body, 4));
    const size_t limit = TextLimit(frame.message);
    size_t at = kHeadBytes;
    while (at < body.size()) {
        if (frame.texts.size() == kMaxTexts || body.size() - at < 2) return Decoded::Bad;
        const size_t length = GetWord(body, at);
        at += 2;
        if (length > limit || length > body.size() - at) return Decoded::Bad;
        std::string text(body.substr(at, length));
        // A text cannot hold a NUL: cut there it would name another, shorter
        // path than the one that was sent.
        if (text.find('\0') != std::string::npos) return Decoded::Bad;
        frame.texts.push_back(std::move(text));
        at += length;
    }
    out = std::move(frame);
    used = kCountBytes + count;
    return Decoded::Frame;
}

}  // namespace exchangeframe

// ---------------------------------------------------------------- connection

CExchangeConnection::CExchangeConnection(QLocalSocket* socket) : m_socket(socket) {}

CExchangeConnection::~CExchangeConnection() = default;

bool CExchangeConnection::IsOpen() const {
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

bool CExchangeConnection::Reply(WORD message, const CString& text) {
    if (!IsOpen()) return false;
    ExchangeFrame frame;
    frame.message = message;
    frame.texts.emplace_back(static_cast<const char*>(text));
    const std::string bytes = exchangeframe::Encode(frame);
    if (bytes.empty()) return false;
    m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    m_socket->flush();
    return true;
}

void CExchangeConnection::Abort() {
    if (m_socket) m_socket->abort();
}

// ---------------------------------------------------------------- instance

CString CSingleInstance::DefaultFolder() {
    std::string base;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') base = std::string(run) + "/stitchora";
    else base = "/tmp/stitchora-" + std::to_string(::getuid());
    return MakePrivateFolder(base) ? CString(base.c_str()) : CString();
}

CSingleInstance::PeerUidReader CSingleInstance::SetPeerUidReader(PeerUidReader reader) {
    const PeerUidReader old = g_peerUidReader;
    g_peerUidReader = reader ? reader : &ReadPeerCredentials;
    return old;
}

CSingleInstance::CSingleInstance(const CString& folder) : m_folder(folder) {}

CSingleInstance::~CSingleInstance() { Release(); }

void CSingleInstance::SetHandler(ExchangeHandler handler) { m_handler = std::move(handler); }

CString CSingleInstance::SocketPath() const { return CString(Join(m_folder, kSocketName).c_str()); }

CSingleInstance::Result CSingleInstance::Start(const CString& file) {
    if (m_folder.IsEmpty()) m_folder = DefaultFolder();
    if (m_folder.IsEmpty() || !MakePrivateFolder(std::string(m_folder))) return Result::Error;
    const std::string lockPath = Join(m_folder, kLockName);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Error;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return HandOver(file);
    }
    m_lockFd = fd;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] { OnConnection(); });
    if (!Listen())
        std::fprintf(stderr, "stitchora: cannot serve %s: %s\n", static_cast<const char*>(SocketPath()),
                     m_server->errorString().toLocal8Bit().constData());
    // Still the one instance when the server cannot listen now: the watch
    // tries again, and later starts find no server until then.
    m_watch = std::make_unique<QTimer>();
    m_watch->setInterval(m_limits.watchIntervalMs);
    QObject::connect(m_watch.get(), &QTimer::timeout, [this] { Watch(); });
    m_watch->start();
    return Result::First;
}

bool CSingleInstance::Listen() {
    const std::string path = Join(m_folder, kSocketName);
    if (m_server->isListening()) m_server->close();
    // We hold the lock, so a socket file left here is ours or a dead
    // instance's.
    QLocalServer::removeServer(QString::fromStdString(path));
    if (!m_server->listen(QString::fromStdString(path))) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    return true;
}

bool CSingleInstance::IsServing() const {
    if (!m_server || !m_server->isListening()) return false;
    struct stat st {};
    return ::lstat(Join(m_folder, kSocketName).c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_dev == m_socketDevice && st.st_ino == m_socketInode;
}

void CSingleInstance::Watch() {
    if (!m_server || IsServing()) return;
    // The system closes a server that cannot accept (no descriptor left),
    // and its socket file may have been removed or replaced: without a
    // server, later starts could not hand their files over.
    if (Listen()) std::fprintf(stderr, "stitchora: the request server had stopped and listens again\n");
}

void CSingleInstance::SetLimits(const ServerLimits& limits) {
    m_limits = limits;
    if (m_watch) m_watch->setInterval(m_limits.watchIntervalMs);
}

CSingleInstance::Result CSingleInstance::HandOver(const CString& file) {
    ExchangeFrame frame;
    frame.message = exchangeframe::kOpenFile;
    frame.texts.emplace_back(static_cast<const char*>(file));
    const std::string bytes = exchangeframe::Encode(frame);
    if (bytes.empty()) return Result::LockedNoServer;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(Join(m_folder, kSocketName)));
    if (!socket.waitForConnected(kConnectTimeoutMs)) return Result::LockedNoServer;
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!socket.waitForBytesWritten(kConnectTimeoutMs)) return Result::LockedNoServer;
    // The system takes connections and bytes for a server whose program
    // never gets to read them (it hangs): the request counts as handed over
    // only once the first instance has read it, else this start runs alone.
    const int fd = static_cast<int>(socket.socketDescriptor());
    QElapsedTimer waited;
    waited.start();
    bool taken = false;
    for (;;) {
        int unread = 0;
        if (fd < 0 || ::ioctl(fd, SIOCOUTQ, &unread) != 0 || unread == 0) {
            taken = true;
            break;
        }
        if (socket.state() != QLocalSocket::ConnectedState || waited.elapsed() >= m_answerTimeoutMs) break;
        // Events run meanwhile: the instance may be this very process's
        // (tests), and nothing else waits on them this early in a start.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    socket.disconnectFromServer();
    return taken ? Result::HandedOver : Result::NotAnswering;
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        // Each open connection holds a descriptor: beyond the cap they are
        // closed at once, so that no program can use them all up.
        if (*m_open >= m_limits.maxConnections) {
            if (!m_refusing) std::fprintf(stderr, "stitchora: too many open connections, new ones refused\n");
            m_refusing = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Only this user's programs are served: the folder is private, and
        // the peer's credentials say so again.
        uid_t uid = 0;
        if (!g_peerUidReader(static_cast<int>(socket->socketDescriptor()), uid) || uid != ::getuid()) {
            std::fprintf(stderr, "stitchora: connection of another user refused\n");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_refusing = false;
        Serve(socket);
    }
}

void CSingleInstance::Serve(QLocalSocket* socket) {
    auto connection = std::make_shared<CExchangeConnection>(socket);
    auto buffer = std::make_shared<std::string>();
    auto framed = std::make_shared<bool>(false);
    QPointer<QLocalSocket> guard(socket);
    const std::shared_ptr<int> open = m_open;
    ++*open;
    QObject::connect(socket, &QObject::destroyed, [connection, open] {
        connection->Detach();
        --*open;
    });
    // A connection owes its first frame, and the rest of a frame it has
    // begun, within the deadline; one that only holds its place is closed.
    QPointer<QTimer> deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    deadline->setInterval(m_limits.frameDeadlineMs);
    QObject::connect(deadline, &QTimer::timeout, socket, [guard] {
        std::fprintf(stderr, "stitchora: request not completed in time, connection closed\n");
        if (guard) {
            guard->abort();
            guard->deleteLater();
        }
    });
    deadline->start();
    auto drain = [this, guard, buffer, connection, framed, deadline] {
        if (guard && guard->bytesAvailable() > 0) {
            const QByteArray bytes = guard->readAll();
            buffer->append(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        bool completed = false;
        for (;;) {
            ExchangeFrame frame;
            size_t used = 0;
            const exchangeframe::Decoded result = exchangeframe::Decode(*buffer, false, frame, used);
            if (result == exchangeframe::Decoded::NeedMore) break;
            if (result == exchangeframe::Decoded::Bad) {
                std::fprintf(stderr, "stitchora: malformed request, connection closed\n");
                buffer->clear();
                if (guard) guard->abort();
                break;
            }
            buffer->erase(0, used);
            *framed = completed = true;
            if (m_handler) m_handler(frame, connection);
            if (!guard) break;
        }
        if (!deadline) return;
        // The time runs from the first byte of a frame, not from its last.
        if (completed) deadline->stop();
        if ((!*framed || !buffer->empty()) && !deadline->isActive()) deadline->start();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, drain);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [guard, drain, connection] {
        drain();
        connection->Detach();
        if (guard) guard->deleteLater();
    });
    drain();
}

void CSingleInstance::Release() {
    m_watch.reset();
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

}  // namespace stitchora::win
