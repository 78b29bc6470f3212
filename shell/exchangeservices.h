// Design services for partner programs, file previews and printing: each
// reads one file (a design, vector, picture or machine file, or a design on
// a machine floppy named "@ A:\..." or "@ B:\...") into a private document
// that no window shows, makes a picture, record, metafile or conversion of
// it and lets the document go. Mode 0 writes the result into the exchange
// folder and answers its full path (or the reply text); mode 1 hands the
// object itself over; any other mode fails. No service shows a message.
#pragma once
#include <memory>

#include "document/designinfo.h"
#include "image/dibmp.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CDC;
class CDrawingDoc;

struct ExchangeAnswer {
    bool ok = false;
    CString text;                      // mode 0
    std::unique_ptr<CDibmp> picture;   // mode 1 of the picture services
    std::unique_ptr<DesignInfo> info;  // mode 1 of GetDesignInfo
};

// The full path of name directly inside the exchange folder (made when
// missing); false when the folder cannot be had or name is not a plain file
// name. A link or other non-file standing at the path is removed, so that
// nothing is written through it.
bool ExchangeFolderFile(const char* name, CString& full);
// An output path a request names: only a plain file directly inside the
// exchange folder (by its canonical folder) is accepted.
bool ResolveExchangeOutput(const CString& requested, CString& full);
// A request path the services may read: an absolute path, or a machine-disk
// path "@ A:\" or "@ B:\" and a name with the extension FDR, FMC, ZSK or ZSS.
bool IsExchangeInputPath(const CString& path);

ExchangeAnswer GetDesignIcon(const CString& path, int type, int mode);
ExchangeAnswer GetDesignInfo(const CString& path, int type, int mode);
// direction 1 writes the six items to "tempdoc.dat"; -1 applies the record
// of dataPath when its flag is -1 (answer "-1"): an open design takes them
// and is marked modified, a closed design file is rewritten.
ExchangeAnswer ExchangeUserPrintItems(const CString& path, int type, int direction, const CString& dataPath,
                                      int mode);
ExchangeAnswer RenderDesignImage(const CString& path, int type, int width, int height, int mode, int keepColour,
                                 COLORREF background, int extended, int sheet);
ExchangeAnswer RenderSimulationImage(const CString& path, int type, int mode, int info, int sheet);
ExchangeAnswer ExportDesignMetafile(const CString& path, int type, int option, int width, int height, int mode);
ExchangeAnswer ConvertDesignFile(const CString& path, int type, int format);
// Draws the file into rect of dc (colour mode 2: on the design's own
// background, else on colour); 0 on failure.
int DrawDesignFile(const CString& path, int type, const RECT& rect, CDC* dc, int colourMode, COLORREF colour);

// The stored 80 x 60 picture of a design file and the bitmap a DKT file
// carries; null when the file holds none that can be read.
std::unique_ptr<CDibmp> ReadStoredDesignPicture(const CString& path);
std::unique_ptr<CDibmp> ReadDktPicture(const CString& path);
// The metafile's rectangle for a design extent and a requested size: the
// extent at 0,0, fitted into the size keeping its proportions.
RECT ComputeMetafileRect(const RECT& extent, int width, int height);
