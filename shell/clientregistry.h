// The programs the main frame serves or started: partner programs that
// registered over the request connection (their window exists while the
// connection is open) and programs the frame started itself (while their
// process runs). One ordered list; the same program may stand twice.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"

namespace stitchora::win {
class CExchangeConnection;
}

struct ClientWindowEntry {
    CString className;     // the class of the partner's main window
    int programNumber = 0;  // 16-bit program number
    long long pid = 0;      // a program the frame started, else 0
    std::weak_ptr<stitchora::win::CExchangeConnection> connection;
};

class ClientWindowRegistry {
public:
    // Whether a started program's process still runs (the frame answers).
    using ProcessCheck = std::function<bool(long long pid)>;

    // A partner that registered on its connection.
    void AddEntry(const CString& className, int programNumber,
                  const std::shared_ptr<stitchora::win::CExchangeConnection>& connection);
    // A program the frame started.
    void AddProgram(int programNumber, long long pid);
    // Whether the entry's window exists: its connection is open, or its
    // process runs.
    static bool IsAlive(const ClientWindowEntry& entry, const ProcessCheck& running);
    // Removes the entries whose window is gone.
    void Prune(const ProcessCheck& running);

    const std::vector<ClientWindowEntry>& Entries() const { return m_entries; }

private:
    std::vector<ClientWindowEntry> m_entries;
};
