// Starting another program of the desktop: found through PATH, started with
// its arguments as a list (no shell), not waited for.
#pragma once
#include <vector>

#include "platform/base/cstring.h"

// The full path of an executable program found in PATH; false when none.
bool FindProgramInPath(const char* program, CString* pathOut = nullptr);
// Starts args[0] (looked up in PATH) with the arguments; the program runs on
// after the caller ends. False when it could not be started.
bool LaunchDetached(const std::vector<CString>& args);
// Runs args[0] (looked up in PATH, then in the system folders /usr/sbin and
// /sbin) with the arguments, its output discarded, and waits for it: its
// exit code, or -1 when it could not be started or did not end normally.
int RunProgramAndWait(const std::vector<CString>& args);
