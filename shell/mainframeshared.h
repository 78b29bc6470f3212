// What the main window shares with the readers and engines: the scratch
// buffer, into which the readers of machine files load a whole file, and the
// work buffer that curve flattening and closest-point searches use as their
// arena. The main frame sets them; everything else only reads them. The
// input/output options the readers obey ("删除雕孔跳针" among them) are the
// profile's, in g_ioSettings (foundation/devsettings.h). Header only and free
// of the window layer, so that core code can include it.
#pragma once
#include <cstddef>

#include "platform/base/wintypes.h"

struct OutputParams;

struct MainFrameBuffer {
    void* pData = nullptr;
    std::size_t nSize = 0;  // capacity in bytes
    int bExists = 0;
};

// The clipboard format "CF_KVD_DRAWING" of the views' clipboard commands;
// the main frame registers it at start-up (0 until then).
inline WORD g_cfDrawing = 0;

inline MainFrameBuffer g_mainScratchBuffer;
inline MainFrameBuffer g_mainWorkBuffer;

// Option of the cross-line marks: the nodes of a column's cross lines get
// larger marks turned along the line.
inline int g_bCrossLineMarks = 0;

class CMotif;
// The motif the main frame holds as the current one (the copy fill and the
// motif fill take a clone of it); null when there is none.
inline CMotif* g_pCurMotifClip = nullptr;
inline CMotif* GetCurMotifClip() { return g_pCurMotifClip; }

class CVectorPattern;
// The vector pattern the main frame holds as the current one (new columns
// whose texture mode asks for it take a clone); null when there is none.
inline CVectorPattern* g_pCurPatternClip = nullptr;
inline CVectorPattern* GetCurPatternClip() { return g_pCurPatternClip; }

// The output parameters of the document of the active drawing view, for the
// connections the generators lay between characters; the main frame
// installs the lookup. Null (or a null answer): the defaults apply.
inline const OutputParams* (*g_pfnActiveOutputParams)() = nullptr;

class CFont;
// One of the program's fonts by kind and size (the application's
// CreateAppFont); the application installs it. Null, or a FALSE answer
// without a running application: no program font is made.
inline BOOL (*g_pfnCreateAppFont)(CFont& font, int kind, int size) = nullptr;

// The palette entry the colour bar marks as current: new stitch objects take
// its index and new outlines its colour. -1 when none is current.
inline int g_nCurrentColorIndex = -1;
// The current palette index into out (0 when none is current); 1 when one is.
inline int GetCurrentColorIndex(int& out) {
    out = g_nCurrentColorIndex >= 0 ? g_nCurrentColorIndex : 0;
    return g_nCurrentColorIndex >= 0 ? 1 : 0;
}

// The thread colours of the design being edited, which the colour bar
// shows, and how many there are; the main frame installs the lookup. Null
// (or a null answer): no colours are known.
inline const COLORREF* (*g_pfnActiveThreadColors)(int& count) = nullptr;
// The colour of the current palette entry into out; 1 when one is current
// and its colour known, else 0 with out unchanged.
inline int GetCurrentThreadColor(COLORREF& out) {
    int count = 0;
    const COLORREF* colours = g_pfnActiveThreadColors ? g_pfnActiveThreadColors(count) : nullptr;
    if (!colours || g_nCurrentColorIndex < 0 || g_nCurrentColorIndex >= count) return 0;
    out = colours[g_nCurrentColorIndex];
    return 1;
}

// The main frame's lettering settings: whether new texts are art texts (the
// text panel's art-text switch without a text shown sets it).
struct LetteringFrameSettings {
    int bArtTextDefault = 0;
};
inline LetteringFrameSettings g_letteringFrame;
