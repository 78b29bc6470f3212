// The clipboard: the program's own formats registered by name, plain text
// and device-independent bitmaps, on the system clipboard (QClipboard).
// Data is set between OpenClipboard and CloseClipboard, as on the original:
// everything set while open is published together at the close.
#pragma once
#include <vector>
#include "platform/base/cstring.h"
#include "platform/win/winmsg.h"

class CWnd;
class QImage;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;

// The same name always gives the same number (0xC000 and up); 0 for an
// empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
// FALSE for a number that was never registered.
BOOL GetClipboardFormatName(UINT format, CString& name);

BOOL OpenClipboard(CWnd* pOwner);
BOOL CloseClipboard();
// Clears what is being put together (and, at the close, the clipboard).
BOOL EmptyClipboard();

// Only while open. Text is UTF-8; a DIB is a packed DIB (header, colour
// table, bits).
BOOL SetClipboardBytes(UINT format, const void* data, size_t size);
BOOL SetClipboardText(const CString& text);
BOOL SetClipboardImage(const QImage& image);

// Readable without opening.
BOOL IsClipboardFormatAvailable(UINT format);
bool GetClipboardBytes(UINT format, std::vector<BYTE>& out);
bool GetClipboardText(CString& text);
// The clipboard's picture as a packed DIB (24-bit), false when it has none.
bool GetClipboardDib(std::vector<BYTE>& out);
