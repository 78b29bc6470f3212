// The stitch-type conversion commands of the design view: the selected outlines
// or the current object turned into another kind of stitch object, one undo
// step each.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewConversionCommands : public CViewCommandTarget {
public:
    explicit CViewConversionCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewConversionCommands(const CViewConversionCommands&) = delete;
    CViewConversionCommands& operator=(const CViewConversionCommands&) = delete;

    // Each turns the selected outline(s), or the current object, into a new
    // stitch object (or a tape) as one undo step, then selects the result
    // and puts the stitch cursor on its last stitch.
    void OnConvertToManual();
    void OnConvertToRun();
    void OnConvertToSatin();
    void OnConvertToTriangleSatin();
    void OnConvertToStereo();
    void OnConvertToJumpSatin();
    void OnConvertToEStitch();
    void OnConvertToTurnTatami();
    void OnConvertToCurveTatami();
    void OnConvertToTatami();
    void OnConvertToDupFill();
    void OnConvertToMotifFill();
    void OnConvertToEdgeSatin();
    void OnConvertToMalt();
    void OnConvertToWave();
    void OnConvertToTriangle();
    void OnConvertToSquare();
    void OnConvertToLinks();
    void OnConvertToBird();
    void OnConvertToStar();
    void OnConvertToHelical();
    void OnConvertToTwoLinks();
    void OnConvertToTape();
    // The conversion of the generic stitch types (203-208, 213-218, 221,
    // 223): one object, or two selected objects taken as rails.
    void ConvertToStitchType(int type);
    void ShowConvertedObject(CObject* obj);

    DECLARE_MESSAGE_MAP()
};
