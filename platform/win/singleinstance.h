// One running program per user: a lock file held with flock for the life of
// the first instance, and a local server (reachable by this user only) that
// takes requests from later starts. A later start hands its file over and
// ends; the first instance decides what to do with the request.
#pragma once
#include <functional>
#include <memory>

#include "platform/base/cstring.h"

class QLocalServer;

namespace stitchora::win {

class CSingleInstance {
public:
    enum class Result {
        First,           // this process holds the lock and serves requests
        HandedOver,      // another instance took the request: end silently
        LockedNoServer,  // the lock is held but nobody answers
        Error,           // no private runtime folder could be made
    };
    // The longest request line accepted, in bytes.
    static constexpr int kMaxLine = 4096;
    // How long a later start waits for the first one to answer.
    static constexpr int kConnectTimeoutMs = 1000;
    // The line that asks the first instance to come forward.
    static constexpr const char* kActivate = "activate";

    // folder: where the lock and the socket live; empty means
    // $XDG_RUNTIME_DIR/stitchora (or a private folder under /tmp).
    explicit CSingleInstance(const CString& folder = CString());
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock, or hands file (an absolute path, may be empty) and
    // "activate" to the instance that has it.
    Result Start(const CString& file);
    // Every complete request line (UTF-8, without its line end) reaches the
    // handler on the user-interface thread; overlong lines and lines holding
    // a NUL byte are dropped.
    void SetHandler(std::function<void(const CString& line)> handler);
    // Gives up the server and the lock (also done by the destructor).
    void Release();

    CString Folder() const { return m_folder; }
    // The private runtime folder of this user, created 0700; empty when it
    // cannot be made private.
    static CString DefaultFolder();

private:
    void OnConnection();
    bool HandOver(const CString& file);

    CString m_folder;
    int m_lockFd = -1;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void(const CString&)> m_handler;
};

}  // namespace stitchora::win
