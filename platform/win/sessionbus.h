// The desktop's message bus (D-Bus) as the window system layer meets it at
// start-up. Qt's accessibility bridge connects to the session bus when the
// first window is made, and waits for the answer. Where no session bus can
// be reached, libdbus still tries to start one by running `dbus-launch`
// (searched along the whole PATH, after forking the program), which costs
// the first window tens of milliseconds on a loaded machine and ends in the
// same failure.
#pragma once

namespace stitchora::win {

// Whether libdbus could find or start a session bus: an address in
// DBUS_SESSION_BUS_ADDRESS (address), a socket "bus" in the runtime folder
// (runtimeDir, XDG_RUNTIME_DIR), or a `dbus-launch` it could run (in its own
// folder /usr/bin or along path, PATH). Null or empty arguments count as
// unset.
bool SessionBusReachable(const char* address, const char* runtimeDir, const char* path);

// With a QApplication in place: where the environment says no session bus
// can be reached, lets Qt's one attempt to connect (made now, through the
// accessibility bridge) fail at once instead of through `dbus-launch`. The
// environment is left as it was, so programs started later see it unchanged.
void SettleUnreachableSessionBus();

}  // namespace stitchora::win
