// The one road by which the picture code tells the user something (a
// refused transform, a bitmap it cannot hold). Services that make pictures
// for other programs show nothing: they open a quiet scope around their
// work.
#pragma once
#include "platform/base/wintypes.h"

// Shows the text with the icon bits of type; with systemCaption the box
// has no owner and the system's own caption, else the program's title.
// Nothing while a quiet scope is open.
void ShowPictureNotice(const char* text, UINT type, bool systemCaption = false);
// The text of a string-table id.
void ShowPictureNotice(UINT id, UINT type);
bool PictureNoticesQuiet();

class QuietPictureNotices {
public:
    QuietPictureNotices();
    ~QuietPictureNotices();
    QuietPictureNotices(const QuietPictureNotices&) = delete;
    QuietPictureNotices& operator=(const QuietPictureNotices&) = delete;
};
