// Files dragged from the desktop onto a window: the window takes drags that
// carry local files, and a drop hands their paths to a handler.
#pragma once
#include <functional>
#include <vector>

#include "platform/base/cstring.h"

class CWnd;

namespace stitchora::win {

using FileDropHandler = std::function<void(const std::vector<CString>& paths)>;

// The window takes drops of local files from now on; each drop hands the
// paths (UTF-8, in the dragged order) to the handler. A null handler stops
// it. FALSE when the window has no widget yet.
bool AcceptFileDrops(CWnd* wnd, FileDropHandler handler);

// Drags the paths onto the window and drops them there, as a person with a
// file manager would (the window's own drag and drop handling runs). TRUE
// when the window took the drop.
bool DropFilesOn(CWnd* wnd, const std::vector<CString>& paths);

}  // namespace stitchora::win
