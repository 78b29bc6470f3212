#include "platform/win/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stitchora::win {
namespace {

constexpr const char* kLockName = "stitchora.lock";
constexpr const char* kSocketName = "stitchora.sock";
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

}  // namespace

CString CSingleInstance::DefaultFolder() {
    std::string base;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') base = std::string(run) + "/stitchora";
    else base = "/tmp/stitchora-" + std::to_string(::getuid());
    return MakePrivateFolder(base) ? CString(base.c_str()) : CString();
}

CSingleInstance::CSingleInstance(const CString& folder) : m_folder(folder) {}

CSingleInstance::~CSingleInstance() { Release(); }

void CSingleInstance::SetHandler(std::function<void(const CString&)> handler) { m_handler = std::move(handler); }

CSingleInstance::Result CSingleInstance::Start(const CString& file) {
    if (m_folder.IsEmpty()) m_folder = DefaultFolder();
    if (m_folder.IsEmpty() || !MakePrivateFolder(std::string(m_folder))) return Result::Error;
    const std::string lockPath = Join(m_folder, kLockName);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Error;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return HandOver(file) ? Result::HandedOver : Result::LockedNoServer;
    }
    m_lockFd = fd;
    const QString socketPath = QString::fromStdString(Join(m_folder, kSocketName));
    // We hold the lock, so a socket file left here is a dead instance's.
    QLocalServer::removeServer(socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath)) {
        std::fprintf(stderr, "stitchora: cannot serve %s: %s\n", socketPath.toLocal8Bit().constData(),
                     m_server->errorString().toLocal8Bit().constData());
        m_server.reset();
        return Result::First;  // still the one instance; later starts see no server
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] { OnConnection(); });
    return Result::First;
}

bool CSingleInstance::HandOver(const CString& file) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(Join(m_folder, kSocketName)));
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    QByteArray request;
    if (!file.IsEmpty()) request.append(static_cast<const char*>(file)).append('\n');
    request.append(kActivate).append('\n');
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        auto buffer = std::make_shared<QByteArray>();
        auto drain = [this, socket, buffer] {
            if (socket->bytesAvailable() > 0) buffer->append(socket->readAll());
            qsizetype end;
            while ((end = buffer->indexOf('\n')) >= 0) {
                const QByteArray line = buffer->left(end);
                buffer->remove(0, end + 1);
                if (line.size() > kMaxLine) {
                    std::fprintf(stderr, "stitchora: request line too long, dropped\n");
                    continue;
                }
                // A path cannot hold a NUL: cut there, the request would name
                // another, shorter path than the one that was sent.
                if (line.contains('\0')) {
                    std::fprintf(stderr, "stitchora: request with a NUL byte dropped\n");
                    continue;
                }
                if (m_handler) m_handler(CString(line.constData()));
            }
            if (buffer->size() > kMaxLine) {
                std::fprintf(stderr, "stitchora: request without line end dropped\n");
                buffer->clear();
                socket->abort();
            }
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, drain);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, drain] {
            drain();
            socket->deleteLater();
        });
        drain();
    }
}

void CSingleInstance::Release() {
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
