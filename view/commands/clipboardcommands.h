// The clipboard commands of the design view: copy and paste of objects,
// pictures and text through the system clipboard, and the scanner.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewClipboardCommands : public CViewCommandTarget {
public:
    explicit CViewClipboardCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewClipboardCommands(const CViewClipboardCommands&) = delete;
    CViewClipboardCommands& operator=(const CViewClipboardCommands&) = delete;

    // Copy 57634 and paste 57637 through the program's own clipboard format
    // (the class-tagged object list), plain text and bitmaps.
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    // With Ctrl held: a single picture as a bitmap or a single text as
    // plain text; FALSE when nothing was put on the clipboard.
    BOOL CopyPictureOrTextToClipboard();
    // Puts the main frame's object clipboard on the system clipboard in the
    // program's own format; FALSE when it is empty or the clipboard cannot
    // be opened.
    BOOL CopyClipListToClipboard();
    void PasteFromClipObjects(int insertAfter);
    // 0 when the clipboard's private data was missing or malformed (a
    // message was shown, nothing inserted).
    int PasteFromClipboardData(int insertAfter);
    // In the text tool the clipboard's text is typed character by character.
    void PasteText();
    // Scan 32940: the scanning dialog's picture placed at the window centre.
    void OnScan();
    // Ctrl+copy of a picture: its bitmap as drawn on the clipboard.
    BOOL CopyPictureToClipboard(const CImage& picture);
    // The clipboard's bitmap as a new picture at the window centre, with
    // the resolutions in dots per inch (0 or less: the bitmap's own); 0
    // when there is no usable bitmap.
    int PasteBitmapAsPicture(double xResolution, double yResolution);
    // The design point at the middle of the client area.
    POINT WindowCentre() const;
    // Moves obj so that the middle of its rectangle stands at the middle of
    // the client area.
    void CentreObjectInWindow(CObject* obj);
    int PasteOleObjectFromData(COleDataObject* data, int insertAfter);

    DECLARE_MESSAGE_MAP()
};
