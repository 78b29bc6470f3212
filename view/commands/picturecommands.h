// The picture commands of the design view: reading, saving, turning, lightening
// and locking background pictures, and the simulated picture of the design.
#pragma once
#include "view/drawingview.h"

class CViewPictureCommands : public CCmdTarget {
public:
    explicit CViewPictureCommands(CDrawingView& view) : m_view(view) {}
    CViewPictureCommands(const CViewPictureCommands&) = delete;
    CViewPictureCommands& operator=(const CViewPictureCommands&) = delete;

    // The placed picture into the active layer as one step; 0 for no picture.
    int InsertPlacedPicture(CObject* obj);
    void OnReadPicture();
    void OnUpdateReadPicture(CCmdUI* pCmdUI);
    // A picture file at the client centre as one step (the scan command's
    // result); dots per inch of 0 or less keep the file's. 0 when the file
    // does not load (its reader's reason, if any, then goes to failure).
    int InsertPictureFileAtCentre(const char* path, double dpiX, double dpiY, CString* failure = nullptr);
    // "非法图象格式,不能打开: <path>", and the reader's reason below it.
    static CString BadPictureText(const char* path, const CString& reason);
    void OnSavePicture();
    void OnSaveSimulatedPicture();
    void OnUpdateSaveSimulatedPicture(CCmdUI* pCmdUI);
    // One picture selected and no tool operation running.
    void OnUpdatePictureCommand(CCmdUI* pCmdUI);
    // The brightness dialog on the current picture; OK is one undo step.
    void OnAdjustBrightness();
    // 32945-32947 turn the current picture, 32948 restores its first
    // placement; one undo step each.
    void TurnPicture(UINT id);
    void OnLockPictures();
    void OnUpdateLockPictures(CCmdUI* pCmdUI);
    void OnUnlockPictures();
    void OnUpdateUnlockPictures(CCmdUI* pCmdUI);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
