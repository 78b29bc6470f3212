/*
 * Keeps one process-wide lookup function and the list of entries it turned down, both behind a
 * single mutex. AcceptResourceCommand adds to the list and TakeRefusedCommands drains it;
 * installing another lookup leaves the entries noted so far in place.
 */
#include "platform/win/commandlookup.h"

#include <QtGlobal>
#include <mutex>

namespace stitchora::win {

namespace {

struct LookupState {
    std::mutex lock;
    CommandLookup lookup = nullptr;
    std::vector<std::string> refused;
};

LookupState& State() {
    static LookupState state;
    return state;
}

}  // namespace

void SetCommandLookup(CommandLookup lookup) {
    LookupState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.lookup = lookup;
}

CommandLookup GetCommandLookup() {
    LookupState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.lookup;
}

bool AcceptResourceCommand(UINT id, const char* resource) {
    LookupState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    // The lookup runs while the mutex is held, so it must not call back into these functions:
    // std::mutex cannot be locked twice by one thread.
    if (!s.lookup || s.lookup(id)) return true;
    std::string entry = std::string(resource ? resource : "resource") + " " + std::to_string(id);
#ifndef NDEBUG
    qWarning("%s: command %u has no row in the command table; the item is left out", resource ? resource : "resource",
             id);
#endif
    s.refused.push_back(std::move(entry));
    return false;
}

std::vector<std::string> TakeRefusedCommands() {
    LookupState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    std::vector<std::string> out;
    out.swap(s.refused);
    return out;
}

}  // namespace stitchora::win
