// Other programs and web pages: a program is started from its absolute path
// with an argument list (never through a shell), and a page goes to the
// desktop's opener only when its address is https.
#pragma once
#include <vector>

#include "platform/base/cstring.h"

namespace stitchora::win {

// Starts path (absolute) with args as a program of its own, which outlives
// this one; its process id, or 0 when the path is not absolute or the
// program cannot be started.
long long LaunchProgram(const CString& path, const std::vector<CString>& args);

// Whether the address is an https address with a host.
bool IsSecureWebAddress(const CString& address);
// Hands an https address to the desktop; false for any other address.
bool OpenWebAddress(const CString& address);

}  // namespace stitchora::win
