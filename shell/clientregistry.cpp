/*
 * Keeps one list of partner programs and started programs, told apart by whether an entry has a
 * pid. Entries stay until Prune tests them, so a reader of the list can meet dead ones.
 */
#include "shell/clientregistry.h"

#include <algorithm>

#include "platform/win/singleinstance.h"

void ClientWindowRegistry::AddEntry(const CString& className, int programNumber,
                                    const std::shared_ptr<stitchora::win::CExchangeConnection>& connection) {
    ClientWindowEntry entry;
    entry.className = className;
    entry.programNumber = programNumber;
    entry.connection = connection;
    m_entries.push_back(std::move(entry));
}

void ClientWindowRegistry::AddProgram(int programNumber, long long pid) {
    if (pid <= 0) return;
    ClientWindowEntry entry;
    entry.programNumber = programNumber;
    entry.pid = pid;
    m_entries.push_back(std::move(entry));
}

bool ClientWindowRegistry::IsAlive(const ClientWindowEntry& entry, const ProcessCheck& running) {
    // A pid alone decides here; without a check function the program counts as gone.
    if (entry.pid > 0) return running && running(entry.pid);
    // The list does not keep a connection alive: once its owners release it, lock() gives null.
    const std::shared_ptr<stitchora::win::CExchangeConnection> connection = entry.connection.lock();
    return connection && connection->IsOpen();
}

void ClientWindowRegistry::Prune(const ProcessCheck& running) {
    std::erase_if(m_entries, [&](const ClientWindowEntry& entry) { return !IsAlive(entry, running); });
}
