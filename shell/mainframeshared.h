// What the main window shares with the readers and engines: the scratch
// buffer, into which the readers of machine files load a whole file, the work
// buffer that curve flattening and closest-point searches use as their arena,
// and the input/output options the readers obey. The main frame and its
// options page set them; everything else only reads them. Header only and
// free of the window layer, so that core code can include it.
#pragma once
#include <cstddef>

struct MainFrameBuffer {
    void* pData = nullptr;
    std::size_t nSize = 0;  // capacity in bytes
    int bExists = 0;
};

inline MainFrameBuffer g_mainScratchBuffer;
inline MainFrameBuffer g_mainWorkBuffer;

// "删除雕孔跳针": the schiffli readers drop the jumps beside borer codes. Off
// at start-up; set by the input/output options page.
inline int g_bDeleteBorerJumps = 0;
