// The function-code commands of the design view: function codes, sequin codes
// and stitch points inserted at the stitch cursor, the insert-code dialog and
// the conversion of needle points between running and jump.
#pragma once
#include "view/drawingview.h"

class CViewFuncCodeCommands : public CCmdTarget {
public:
    explicit CViewFuncCodeCommands(CDrawingView& view) : m_view(view) {}
    CViewFuncCodeCommands(const CViewFuncCodeCommands&) = delete;
    CViewFuncCodeCommands& operator=(const CViewFuncCodeCommands&) = delete;

    // Availability of a code after the current stitch: variant 0 embroidery,
    // 1 schiffli, 2 quilting; code 255 asks only for the machine type.
    int CanInsertFunctionCode(int code, int variant);
    int CanInsertCode(int code);
    int CanInsertPoint(int kind, int code);
    int CanInsertCodeType2(int code);
    void GetSequinCommandState(int& enabled, int& checked, int code);
    void OnInsertFunctionCode(UINT id);
    void OnUpdateInsertFunctionCode(CCmdUI* pCmdUI);
    void OnSequinCode(UINT id);
    void OnUpdateSequinCode(CCmdUI* pCmdUI);
    void OnInsertColourChange();
    void OnInsertNeedleArrangement();
    // 32910: the insert-function-code dialog.
    void OnInsertCodeByDialog();
    void OnUpdateStitchPointCommand(CCmdUI* pCmdUI);
    // 33049 / 33054: tool 33 inserts running stitches / jumps.
    void OnStitchInsertMode(UINT id);
    // 33055, 33056, 33078, 33079: needle-point conversions.
    void OnConvertNeedlePoints(UINT id);
    void OnUpdateConvertNeedlePoints(CCmdUI* pCmdUI);

    int m_nSequinDeviceMask = 0;  // sequin devices switched on: 0x1 code 15, 0x2 code 51, ...

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
