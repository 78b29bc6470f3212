// The merge command of the design view (another file into the design) and the
// loaders that turn a file into a pending placement source: a tape of
// stitches, a whole design or a list of drawing objects. The merge placement
// tool then puts the source down; nothing here inserts.
#pragma once
#include "view/drawingview.h"

class CViewPlaceCommands : public CCmdTarget {
public:
    explicit CViewPlaceCommands(CDrawingView& view) : m_view(view) {}
    CViewPlaceCommands(const CViewPlaceCommands&) = delete;
    CViewPlaceCommands& operator=(const CViewPlaceCommands&) = delete;

    // Command 32901: a file chosen by the merge dialog becomes a pending
    // placement source of the merge placement tool 39.
    void OnFileMerge();
    // Loaders of the pending sources; each answers 1 when a placement began.
    // merged is 1 from the merge command, 0 from opening a file.
    int LoadDesignForPlacement(const char* path);
    int LoadDxfForPlacement(const char* path, int merged);
    int LoadPlotFileForPlacement(const char* path, int merged);
    int LoadMetafileForPlacement(const char* path, int merged);
    int LoadMachinePathFileForPlacement(const char* path, int format, int merged);
    // Schiffli (21xx, DAT as 2104 or 2106) and NC (2000) files become the
    // pending tape through the tape's own readers.
    int LoadTapeFileForPlacement(const char* path, int format, int merged);
    int ImportStitchBufferForPlacement(const BYTE* buffer, int length, int format, int flag);
    int OpenStitchFileForPlacement(const char* path, int format);
    int LoadStitchDataForPlacement(const BYTE* data, int length, int format);
    // "X:\NAME.EXT" of a machine floppy; settings receive the disk reader's
    // read settings.
    int OpenDiskFileForPlacement(const char* diskPath, struct OutputParams* settings);
    // boundsKnown: the pending tape's reader kept its stitches' bounds.
    int BeginTapePlacement(bool boundsKnown = false);
    int BeginMergedTapePlacement();
    BOOL GrowPageToFit(int left, int top, int right, int bottom);
    // The merge's reader of a chosen format; 1 when a placement began.
    int MergeFileAs(const char* path, int format);
    // Starts tool 39 for the pending source of that kind.
    void BeginPlacement(int kind, const RECT& rect, int opened);
    // The point of the pending source of the kind that the placement keeps
    // under the mouse: 0 start point, 1 first stitch, 4 the rectangle's
    // top-left, -1 no source of that kind.
    int GetPlacementReferencePoint(int kind, int left, int top, int right, int bottom, POINT& out);
    // Command 32953: a text made in the insert-text dialog from a letter
    // library becomes the read-in placement's object.
    void OnInsertText();

    // A loaded source waits for the merge placement tool: opened from a file
    // (not merged), of the kind BeginPlacement was given.
    int m_bPlacementPending = 0;
    int m_bPlacementOpened = 0;
    int m_nPlacementKind = 0;
    // The merged or placed file's name, shown with the placement prompt.
    CString m_strMergeFileName;

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
