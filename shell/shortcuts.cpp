#include "shell/shortcuts.h"

#include <algorithm>
#include <cstdio>

#include "foundation/commandid.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "view/drawingview.h"

namespace {

constexpr int kFrame = ShortcutEntry::kTargetFrame;
constexpr int kView = ShortcutEntry::kTargetView;
// Keys a hot key can carry: virtual keys up to 0xFE and the three
// modifier bits (Alt, Ctrl, Shift).
constexpr int kMaxVirtualKey = 0xFE;
constexpr int kModifierBits = 0x7;
constexpr UINT kDocumentMenu = 129;

struct DefaultEntry {
    int category;
    int id;
    CommandId command;
    int target;
    int flags;
    int modifiers;
    int key;
};

// The defaults, category after category in list order. Fixed entries
// carry the key the accelerator table, the system or the view implements;
// assignable ones carry none. Six entries once shared hot-key id 4411 and
// two shared 5614: each now has its own id (4411-4416, 5614-5615) so that
// each keeps its own key and reaches its own command.
constexpr DefaultEntry kDefaults[] = {
    // category 0
    {0, 0, CommandId::FileNew, kFrame, 0x1, 2, 0x4E},  // Ctrl+N
    {0, 1, CommandId::FileOpen, kFrame, 0x1, 2, 0x4F},  // Ctrl+O
    {0, 2, CommandId::FileClose, kView, 0x1, 2, 0x73},  // Ctrl+F4
    {0, 3, CommandId::FileSave, kFrame, 0x1, 2, 0x53},  // Ctrl+S
    {0, 4, CommandId::FileSaveAs, kView, 0x2, 0, 0},
    {0, 5, CommandId::FileSaveAll, kView, 0x2, 0, 0},
    {0, 6, CommandId::FileMerge, kView, 0x1, 2, 0x45},  // Ctrl+E
    {0, 7, CommandId::FileBrowse, kFrame, 0x2, 0, 0},
    {0, 20, CommandId::FileReadDisk, kFrame, 0x2, 0, 0},
    {0, 21, CommandId::FileWriteDisk, kView, 0x2, 0, 0},
    {0, 22, CommandId::FileFormatDisk, kView, 0x2, 0, 0},
    {0, 40, CommandId::FilePaperTape, kFrame, 0x2, 0, 0},
    {0, 41, CommandId::FileDiskDrive, kFrame, 0x2, 0, 0},
    {0, 42, CommandId::FileEmbroideryMachine, kFrame, 0x2, 0, 0},
    {0, 60, CommandId::FilePrint, kView, 0x1, 2, 0x50},  // Ctrl+P
    {0, 61, CommandId::FilePrintPreview, kView, 0x2, 0, 0},
    {0, 62, CommandId::FilePrintSetup, kFrame, 0x2, 0, 0},
    {0, 63, CommandId::FilePrintLayout, kView, 0x2, 0, 0},
    {0, 80, CommandId::FileScan, kView, 0x2, 0, 0},
    {0, 81, CommandId::FileSendMail, kView, 0x2, 0, 0},
    {0, 82, CommandId::FileDesignInfo, kView, 0x2, 0, 0},
    {0, 100, CommandId::FileExit, kFrame, 0x1, 1, 0x73},  // Alt+F4
    // category 1
    {1, 200, CommandId::EditUndo, kView, 0x1, 2, 0x5A},  // Ctrl+Z
    {1, 201, CommandId::EditRedo, kView, 0x1, 2, 0x59},  // Ctrl+Y
    {1, 202, CommandId::EditCut, kView, 0x1, 2, 0x58},  // Ctrl+X
    {1, 203, CommandId::EditCopy, kView, 0x1, 2, 0x43},  // Ctrl+C
    {1, 204, CommandId::EditPaste, kView, 0x1, 2, 0x56},  // Ctrl+V
    {1, 205, CommandId::EditFindObject, kView, 0x2, 0, 0},
    {1, 206, CommandId::EditReplaceObject, kView, 0x2, 0, 0},
    {1, 207, CommandId::EditFindText, kView, 0x2, 0, 0},
    {1, 208, CommandId::EditReplaceText, kView, 0x2, 0, 0},
    {1, 220, CommandId::EditInsertObject, kView, 0x2, 0, 0},
    {1, 223, CommandId::EditManagementProgram, kFrame, 0x2, 0, 0},
    {1, 224, CommandId::EditTutorialProgram, kFrame, 0x2, 0, 0},
    {1, 240, CommandId::EditGroup, kFrame, 0x1, 2, 0x47},  // Ctrl+G
    {1, 241, CommandId::EditUngroup, kFrame, 0x1, 2, 0x55},  // Ctrl+U
    {1, 260, CommandId::ConvertToCompositeCurve, kView, 0x1, 2, 0x51},  // Ctrl+Q
    {1, 270, CommandId::EditNudgeUp, kView, 0x1, 2, 0x26},  // Ctrl+Up
    {1, 271, CommandId::EditNudgeDown, kView, 0x1, 2, 0x28},  // Ctrl+Down
    {1, 272, CommandId::EditNudgeLeft, kView, 0x1, 2, 0x25},  // Ctrl+Left
    {1, 273, CommandId::EditNudgeRight, kView, 0x1, 2, 0x27},  // Ctrl+Right
    {1, 290, CommandId::EditCopyUp, kView, 0x1, 1, 0x26},  // Alt+Up
    {1, 291, CommandId::EditCopyDown, kView, 0x1, 1, 0x28},  // Alt+Down
    {1, 292, CommandId::EditCopyLeft, kView, 0x1, 1, 0x25},  // Alt+Left
    {1, 293, CommandId::EditCopyRight, kView, 0x1, 1, 0x27},  // Alt+Right
    {1, 294, CommandId::ToolPick, kView, 0x2, 0, 0},
    {1, 295, CommandId::ToolNodeEdit, kView, 0x2, 0, 0},
    {1, 296, CommandId::ToolStitchEdit, kView, 0x2, 0, 0},
    {1, 297, CommandId::ToolZoom, kView, 0x2, 0, 0},
    {1, 298, CommandId::ToolMeasure, kView, 0x2, 0, 0},
    {1, 299, CommandId::ToolLineSelect, kView, 0x2, 0, 0},
    {1, 300, CommandId::ToolStitchPolygonSelect, kView, 0x2, 0, 0},
    // category 2
    {2, 1000, CommandId::ViewRedraw, kView, 0x1, 0, 0x75},  // F6
    {2, 1001, CommandId::ViewFullScreen, kFrame, 0x1, 0, 0x78},  // F9
    {2, 1050, CommandId::ViewGrid, kView, 0x2, 0, 0},
    {2, 1060, CommandId::ViewGuideLines, kView, 0x2, 0, 0},
    {2, 1070, CommandId::ViewStitches, kView, 0x2, 0, 0},
    {2, 1071, CommandId::ViewNeedlePoints, kView, 0x2, 0, 0},
    {2, 1072, CommandId::ViewBorerHoles, kView, 0x2, 0, 0},
    {2, 1073, CommandId::ViewConnectingLines, kView, 0x2, 0, 0},
    {2, 1074, CommandId::ViewJumpStitches, kView, 0x2, 0, 0},
    {2, 1075, CommandId::ViewFunctionCodes, kView, 0x2, 0, 0},
    {2, 1076, CommandId::ViewNeedleShapeCross, kView, 0x2, 0, 0},
    {2, 1077, CommandId::ViewNeedleShapeHorizontal, kView, 0x2, 0, 0},
    {2, 1078, CommandId::ViewNeedleShapeVertical, kView, 0x2, 0, 0},
    {2, 1079, CommandId::ViewNeedleShapeDot, kView, 0x2, 0, 0},
    {2, 1090, CommandId::ViewStartPoints, kView, 0x2, 0, 0},
    {2, 1091, CommandId::ViewOutlines, kView, 0x2, 0, 0},
    {2, 1092, CommandId::ViewBackgroundPicture, kView, 0x2, 0, 0},
    {2, 1093, CommandId::ViewSimulation, kView, 0x1, 0, 0x74},  // F5
    {2, 1094, CommandId::ViewMonochrome, kView, 0x1, 0, 0x73},  // F4
    {2, 1095, CommandId::ViewSlowDisplay, kView, 0x1, 0, 0x76},  // F7
    {2, 1096, CommandId::ViewRepeatDisplay, kView, 0x1, 2, 0x74},  // Ctrl+F5
    {2, 1097, CommandId::ViewSimulatedPunching, kView, 0x2, 0, 0},
    // category 3
    {3, 1200, CommandId::LayoutPageSetup, kView, 0x2, 0, 0},
    {3, 1201, CommandId::LayoutLayerManager, kView, 0x1, 2, 0x72},  // Ctrl+F3
    {3, 1202, CommandId::LayoutLayersByColour, kView, 0x2, 0, 0},
    {3, 1203, CommandId::LayoutSortByColour, kView, 0x2, 0, 0},
    {3, 1204, CommandId::LayoutSortObjects, kView, 0x2, 0, 0},
    {3, 1220, CommandId::LayoutGridRulerSettings, kView, 0x2, 0, 0},
    {3, 1221, CommandId::LayoutGuideLineSettings, kView, 0x2, 0, 0},
    {3, 1230, CommandId::LayoutSnapToGrid, kView, 0x1, 0, 0x79},  // F10
    {3, 1231, CommandId::LayoutSnapToGuides, kView, 0x1, 0, 0x7A},  // F11
    {3, 1232, CommandId::LayoutSnapToObjects, kView, 0x1, 0, 0x7B},  // F12
    {3, 1250, CommandId::LayoutNewLayer, kView, 0x1, 3, 0x4C},  // Ctrl+Alt+L
    {3, 1251, CommandId::LayoutNextLayer, kView, 0x1, 3, 0x6B},  // Ctrl+Alt+Num+
    {3, 1252, CommandId::LayoutPreviousLayer, kView, 0x1, 3, 0x6D},  // Ctrl+Alt+Num-
    // category 4
    {4, 1400, CommandId::ToolFreehand, kView, 0x2, 0, 0},
    {4, 1401, CommandId::ToolBezier, kView, 0x2, 0, 0},
    {4, 1402, CommandId::ToolNaturalPen, kView, 0x2, 0, 0},
    {4, 1403, CommandId::ToolPolyline, kView, 0x2, 0, 0},
    {4, 1404, CommandId::ToolPolygon, kView, 0x2, 0, 0},
    {4, 1405, CommandId::ToolRectangle, kView, 0x2, 0, 0},
    {4, 1406, CommandId::ToolArcThreePoints, kView, 0x2, 0, 0},
    {4, 1407, CommandId::ToolCircleRadius, kView, 0x2, 0, 0},
    {4, 1408, CommandId::ToolSpline, kView, 0x2, 0, 0},
    {4, 1409, CommandId::ToolEllipse, kView, 0x2, 0, 0},
    {4, 1410, CommandId::ToolSpiral, kView, 0x2, 0, 0},
    {4, 1411, CommandId::ToolCompositeCurve, kView, 0x2, 0, 0},
    {4, 1412, CommandId::ToolOffsetCurve, kView, 0x2, 0, 0},
    {4, 1413, CommandId::ToolMesh, kView, 0x2, 0, 0},
    {4, 1414, CommandId::ToolText, kView, 0x2, 0, 0},
    {4, 1415, CommandId::ToolArcStartCentreEnd, kView, 0x2, 0, 0},
    {4, 1416, CommandId::ToolCircleTwoPoints, kView, 0x2, 0, 0},
    {4, 1417, CommandId::ToolCircleThreePoints, kView, 0x2, 0, 0},
    {4, 1418, CommandId::ToolEllipseCentre, kView, 0x2, 0, 0},
    {4, 1419, CommandId::ToolRing, kView, 0x2, 0, 0},
    {4, 1420, CommandId::ToolRingDiameterWidth, kView, 0x2, 0, 0},
    {4, 1421, CommandId::ToolEvenEllipseRing, kView, 0x2, 0, 0},
    {4, 1422, CommandId::ToolUnevenEllipseRing, kView, 0x2, 0, 0},
    {4, 1423, CommandId::ToolAsteriskLines, kView, 0x2, 0, 0},
    // category 5
    {5, 1600, CommandId::PatternSetStartPoint, kView, 0x2, 0, 0},
    {5, 1601, CommandId::PatternClearStartPoint, kView, 0x2, 0, 0},
    {5, 1620, CommandId::ConvertToGraphics, kView, 0x2, 0, 0},
    {5, 1630, CommandId::PatternSwapHeadTail, kView, 0x2, 0, 0},
    {5, 1631, CommandId::PatternTidyStitches, kView, 0x2, 0, 0},
    {5, 1632, CommandId::PatternSplitAtStitch, kView, 0x2, 0, 0},
    {5, 1633, CommandId::PatternSelectCurrentStitchObject, kView, 0x1, 0, 0x77},  // F8
    {5, 1634, CommandId::PatternSelectStitchObjects, kView, 0x1, 4, 0x77},  // Shift+F8
    {5, 1635, CommandId::PatternSwitchToStitchLayer, kView, 0x1, 2, 0x77},  // Ctrl+F8
    {5, 1650, CommandId::PatternInsertCode, kView, 0x2, 0, 0},
    {5, 1651, CommandId::PatternInsertText, kView, 0x2, 0, 0},
    {5, 1652, CommandId::PatternMakeOutline, kView, 0x2, 0, 0},
    {5, 1653, CommandId::PatternMakeOpeningTape, kView, 0x2, 0, 0},
    {5, 1654, CommandId::PatternGenerateStitches, kView, 0x2, 0, 0},
    {5, 1670, CommandId::AddDirectionLine, kView, 0x1, 1, 0x31},  // Alt+1
    {5, 1671, CommandId::AddStitchOutline, kView, 0x1, 1, 0x32},  // Alt+2
    {5, 1672, CommandId::AddVectorTexture, kView, 0x1, 1, 0x33},  // Alt+3
    {5, 1673, CommandId::AddEntryExitPoints, kView, 0x1, 1, 0x34},  // Alt+4
    {5, 1674, CommandId::AddSatinTextureBoundary, kView, 0x1, 1, 0x35},  // Alt+5
    {5, 1675, CommandId::AddTwillBoundary, kView, 0x1, 1, 0x36},  // Alt+6
    {5, 1676, CommandId::AddPatternBoundary, kView, 0x1, 1, 0x37},  // Alt+7
    // category 6
    {6, 1800, CommandId::CopyToPatternClipboard, kView, 0x2, 0, 0},
    {6, 1801, CommandId::LibraryOpenPatternClipboard, kView, 0x2, 0, 0},
    {6, 1802, CommandId::LibrarySavePattern, kView, 0x2, 0, 0},
    {6, 1803, CommandId::LibraryLoadPattern, kView, 0x2, 0, 0},
    {6, 1820, CommandId::CopyToMotifClipboard, kView, 0x2, 0, 0},
    {6, 1821, CommandId::LibraryOpenMotifClipboard, kView, 0x2, 0, 0},
    {6, 1822, CommandId::LibrarySaveMotif, kView, 0x2, 0, 0},
    {6, 1823, CommandId::LibraryLoadMotif, kView, 0x2, 0, 0},
    {6, 1840, CommandId::LibrarySaveParameters, kView, 0x2, 0, 0},
    {6, 1841, CommandId::LibraryLoadParameters, kView, 0x2, 0, 0},
    {6, 1860, CommandId::LibraryCreateLetterLibrary, kView, 0x2, 0, 0},
    {6, 1861, CommandId::LibraryStoreInLetterLibrary, kView, 0x2, 0, 0},
    // category 7
    {7, 2000, CommandId::PictureRead, kView, 0x2, 0, 0},
    {7, 2001, CommandId::PictureSave, kView, 0x2, 0, 0},
    {7, 2020, CommandId::PictureBrightness, kView, 0x2, 0, 0},
    {7, 2040, CommandId::PictureRotate90, kView, 0x2, 0, 0},
    {7, 2041, CommandId::PictureRotate180, kView, 0x2, 0, 0},
    {7, 2042, CommandId::PictureRotate270, kView, 0x2, 0, 0},
    {7, 2060, CommandId::PictureRestore, kView, 0x2, 0, 0},
    {7, 2080, CommandId::PictureLock, kView, 0x2, 0, 0},
    {7, 2081, CommandId::PictureUnlock, kView, 0x2, 0, 0},
    // category 8
    {8, 2200, CommandId::ModifyAttributes, kView, 0x1, 2, 0x4D},  // Ctrl+M
    {8, 2201, CommandId::ModifyCopyAttributes, kView, 0x2, 0, 0},
    {8, 2220, CommandId::ModifySelectAll, kView, 0x1, 2, 0x41},  // Ctrl+A
    {8, 2221, CommandId::ModifyInvertSelection, kView, 0x2, 0, 0},
    {8, 2240, CommandId::ModifyDelete, kView, 0x1, 0, 0x2E},  // Del
    {8, 2241, CommandId::ModifyCopy, kView, 0x2, 0, 0},
    {8, 2242, CommandId::ModifyMirrorHorizontal, kView, 0x2, 0, 0},
    {8, 2243, CommandId::ModifyMirrorVertical, kView, 0x2, 0, 0},
    {8, 2244, CommandId::ModifyMirrorAny, kView, 0x2, 0, 0},
    {8, 2260, CommandId::ModifyMove, kView, 0x2, 0, 0},
    {8, 2261, CommandId::ModifyRotate, kView, 0x2, 0, 0},
    {8, 2262, CommandId::ModifyPlaceHorizontally, kView, 0x2, 0, 0},
    {8, 2263, CommandId::ModifySetSize, kView, 0x2, 0, 0},
    {8, 2280, CommandId::ModifyStepRepeatSelection, kView, 0x2, 0, 0},
    {8, 2281, CommandId::ModifyStepRepeatPattern, kView, 0x2, 0, 0},
    {8, 2282, CommandId::ModifyStepRepeatMotif, kView, 0x2, 0, 0},
    // category 9
    {9, 3000, CommandId::SetDigitizer, kView, 0x2, 0, 0},
    {9, 3001, CommandId::SetConnectDigitizer, kView, 0x2, 0, 0},
    {9, 3020, CommandId::SetDisplayColours, kView, 0x2, 0, 0},
    {9, 3021, CommandId::SetSlowDisplaySpeed, kView, 0x2, 0, 0},
    {9, 3022, CommandId::SetMonochromeWindow, kView, 0x2, 0, 0},
    {9, 3023, CommandId::SetObjectDisplay, kView, 0x2, 0, 0},
    {9, 3040, CommandId::SetBackgroundWhite, kView, 0x1, 3, 0x57},  // Ctrl+Alt+W
    {9, 3041, CommandId::SetBackgroundBlack, kView, 0x1, 3, 0x42},  // Ctrl+Alt+B
    {9, 3042, CommandId::SetBackgroundGrey, kView, 0x1, 3, 0x47},  // Ctrl+Alt+G
    {9, 3060, CommandId::SetBigCrossCursor, kView, 0x1, 0, 0x72},  // F3
    {9, 3070, CommandId::SetMachine, kView, 0x2, 0, 0},
    {9, 3080, CommandId::SetOutputParameters, kView, 0x2, 0, 0},
    {9, 3081, CommandId::SetSimulationParameters, kView, 0x2, 0, 0},
    {9, 3082, CommandId::SetThreadTable, kView, 0x2, 0, 0},
    {9, 3100, CommandId::SetOptions, kView, 0x2, 0, 0},
    {9, 3110, CommandId::LanguageEnglish, kView, 0x2, 0, 0},
    {9, 3120, CommandId::LanguageSimplifiedChinese, kView, 0x2, 0, 0},
    {9, 3130, CommandId::LanguageTraditionalChinese, kView, 0x2, 0, 0},
    {9, 3140, CommandId::LanguageSpanish, kView, 0x2, 0, 0},
    // category 10
    {10, 3301, CommandId::WindowCascade, kFrame, 0x2, 0, 0},
    {10, 3302, CommandId::WindowTile, kFrame, 0x2, 0, 0},
    {10, 3303, CommandId::WindowArrangeIcons, kFrame, 0x2, 0, 0},
    // category 11
    {11, 3521, CommandId::EditTutorialProgram, kFrame, 0x2, 0, 0},
    {11, 3560, CommandId::HelpAbout, kView, 0x2, 0, 0},
    // category 12
    {12, 3800, CommandId::ToolRunningStitch, kView, 0x2, 0, 0},
    {12, 3801, CommandId::ToolManualStitch, kView, 0x2, 0, 0},
    {12, 3802, CommandId::ToolJumpSatin, kView, 0x2, 0, 0},
    {12, 3803, CommandId::ToolSatinColumn, kView, 0x2, 0, 0},
    {12, 3804, CommandId::ToolTriangleSatin, kView, 0x2, 0, 0},
    {12, 3805, CommandId::ToolEStitch, kView, 0x2, 0, 0},
    {12, 3806, CommandId::ToolStereoSatin, kView, 0x2, 0, 0},
    {12, 3807, CommandId::ToolTurningTatami, kView, 0x2, 0, 0},
    {12, 3808, CommandId::ToolCurveTatami, kView, 0x2, 0, 0},
    {12, 3809, CommandId::ToolTatami, kView, 0x2, 0, 0},
    {12, 3810, CommandId::ToolCopyFill, kView, 0x2, 0, 0},
    {12, 3811, CommandId::ToolMotifFill, kView, 0x2, 0, 0},
    {12, 3900, CommandId::ToolMaltStitch, kView, 0x2, 0, 0},
    {12, 3901, CommandId::ToolWaveStitch, kView, 0x2, 0, 0},
    {12, 3902, CommandId::ToolTriangleStitch, kView, 0x2, 0, 0},
    {12, 3903, CommandId::ToolSquareStitch, kView, 0x2, 0, 0},
    {12, 3904, CommandId::ToolLinksStitch, kView, 0x2, 0, 0},
    {12, 3905, CommandId::ToolBirdStitch, kView, 0x2, 0, 0},
    {12, 3906, CommandId::ToolStarStitch, kView, 0x2, 0, 0},
    {12, 3907, CommandId::ShapeDotByCentreRadius, kView, 0x2, 0, 0},
    {12, 3908, CommandId::ShapeDotByDiameter, kView, 0x2, 0, 0},
    {12, 3909, CommandId::ShapeDotByThreePoints, kView, 0x2, 0, 0},
    {12, 3910, CommandId::ShapeEllipseByCentreAxes, kView, 0x2, 0, 0},
    {12, 3911, CommandId::ShapeRingByCentreRadii, kView, 0x2, 0, 0},
    {12, 3912, CommandId::ShapeRingByDiameterWidth, kView, 0x2, 0, 0},
    {12, 3913, CommandId::ShapeEvenEllipseRing, kView, 0x2, 0, 0},
    {12, 3914, CommandId::ShapeUnevenEllipseRing, kView, 0x2, 0, 0},
    {12, 3915, CommandId::ToolLinksStitch2, kView, 0x2, 0, 0},
    // category 13
    {13, 4200, CommandId::ZoomIn, kView, 0x2, 0, 0},
    {13, 4201, CommandId::ZoomOut, kView, 0x2, 0, 0},
    {13, 4202, CommandId::ZoomOneToOne, kView, 0x2, 0, 0},
    {13, 4203, CommandId::ZoomSelection, kView, 0x2, 0, 0},
    {13, 4204, CommandId::ZoomAllObjects, kView, 0x1, 0, 0x71},  // F2
    {13, 4205, CommandId::ZoomFitPage, kView, 0x2, 0, 0},
    {13, 4206, CommandId::ZoomFitPageWidth, kView, 0x2, 0, 0},
    {13, 4207, CommandId::ZoomFitPageHeight, kView, 0x2, 0, 0},
    {13, 4208, CommandId::ZoomPan, kView, 0x2, 0, 0},
    {13, 4209, CommandId::ZoomRealtime, kView, 0x2, 0, 0},
    {13, 4210, CommandId::ZoomPreviousView, kView, 0x2, 0, 0},
    {13, 4211, CommandId::ZoomNextView, kView, 0x2, 0, 0},
    {13, 4220, CommandId::ZoomInAtCursor, kView, 0x4001, 0, 0x5A},  // Z (single key)
    {13, 4221, CommandId::ZoomOutAtCursor, kView, 0x1, 4, 0x5A},  // Shift+Z
    // category 14
    {14, 4400, CommandId::CodeTrim, kView, 0x2, 0, 0},
    {14, 4401, CommandId::CodeTrimUpper, kView, 0x2, 0, 0},
    {14, 4402, CommandId::CodeBorerOn, kView, 0x2, 0, 0},
    {14, 4403, CommandId::CodeBorerOff, kView, 0x2, 0, 0},
    {14, 4404, CommandId::CodePause, kView, 0x2, 0, 0},
    {14, 4405, CommandId::CodeStop, kView, 0x2, 0, 0},
    {14, 4406, CommandId::CodeColourChange, kView, 0x2, 0, 0},
    {14, 4407, CommandId::CodeSlow, kView, 0x2, 0, 0},
    {14, 4408, CommandId::CodeFast, kView, 0x2, 0, 0},
    {14, 4409, CommandId::CodeSequinOn, kView, 0x4001, 0, 0x53},  // S (single key)
    {14, 4410, CommandId::CodeSequinOff, kView, 0x2, 0, 0},
    {14, 4411, CommandId::CodeSequinOn2, kView, 0x2, 0, 0},
    {14, 4412, CommandId::CodeSequinOn3, kView, 0x2, 0, 0},
    {14, 4413, CommandId::CodeSequinOn4, kView, 0x2, 0, 0},
    {14, 4414, CommandId::CodeSequinOn5, kView, 0x2, 0, 0},
    {14, 4415, CommandId::CodeSequinOn6, kView, 0x2, 0, 0},
    {14, 4416, CommandId::CodeMultiSequin, kView, 0x2, 0, 0},
    {14, 4500, CommandId::CodeHighSpeed, kView, 0x2, 0, 0},
    {14, 4501, CommandId::CodeLowSpeed, kView, 0x2, 0, 0},
    {14, 4502, CommandId::CodeTightThread, kView, 0x2, 0, 0},
    {14, 4503, CommandId::CodeLooseThread, kView, 0x2, 0, 0},
    {14, 4504, CommandId::CodeConeUp, kView, 0x2, 0, 0},
    {14, 4505, CommandId::CodeConeDown, kView, 0x2, 0, 0},
    {14, 4506, CommandId::CodeConeIn, kView, 0x2, 0, 0},
    {14, 4507, CommandId::CodeConeOut, kView, 0x2, 0, 0},
    {14, 4508, CommandId::CodeThickThread, kView, 0x2, 0, 0},
    {14, 4509, CommandId::CodeThinThread, kView, 0x2, 0, 0},
    {14, 4510, CommandId::CodeCordOn, kView, 0x2, 0, 0},
    {14, 4511, CommandId::CodeCordOff, kView, 0x2, 0, 0},
    // category 15
    {15, 4800, CommandId::OrderToFront, kView, 0x1, 4, 0x21},  // Shift+PgUp
    {15, 4801, CommandId::OrderToBack, kView, 0x1, 4, 0x22},  // Shift+PgDn
    {15, 4802, CommandId::OrderForwardOne, kView, 0x1, 2, 0x21},  // Ctrl+PgUp
    {15, 4803, CommandId::OrderBackwardOne, kView, 0x1, 2, 0x22},  // Ctrl+PgDn
    {15, 4804, CommandId::OrderInFrontOf, kView, 0x2, 0, 0},
    {15, 4805, CommandId::OrderBehind, kView, 0x2, 0, 0},
    {15, 4806, CommandId::OrderReverse, kView, 0x2, 0, 0},
    // category 16
    {16, 5000, CommandId::AlignLeft, kView, 0x2, 0, 0},
    {16, 5001, CommandId::AlignRight, kView, 0x2, 0, 0},
    {16, 5002, CommandId::AlignTop, kView, 0x2, 0, 0},
    {16, 5003, CommandId::AlignBottom, kView, 0x2, 0, 0},
    {16, 5004, CommandId::AlignCentreHorizontally, kView, 0x2, 0, 0},
    {16, 5005, CommandId::AlignCentreVertically, kView, 0x2, 0, 0},
    {16, 5006, CommandId::AlignCentres, kView, 0x2, 0, 0},
    {16, 5020, CommandId::AlignSameWidth, kView, 0x2, 0, 0},
    {16, 5021, CommandId::AlignSameHeight, kView, 0x2, 0, 0},
    {16, 5022, CommandId::AlignSameSize, kView, 0x2, 0, 0},
    {16, 5040, CommandId::AlignSpaceHorizontally, kView, 0x2, 0, 0},
    {16, 5041, CommandId::AlignSpaceVertically, kView, 0x2, 0, 0},
    {16, 5042, CommandId::AlignSpaceLeftEdges, kView, 0x2, 0, 0},
    {16, 5043, CommandId::AlignSpaceCentresHorizontally, kView, 0x2, 0, 0},
    {16, 5044, CommandId::AlignSpaceRightEdges, kView, 0x2, 0, 0},
    {16, 5045, CommandId::AlignSpaceTopEdges, kView, 0x2, 0, 0},
    {16, 5046, CommandId::AlignSpaceCentresVertically, kView, 0x2, 0, 0},
    {16, 5047, CommandId::AlignSpaceBottomEdges, kView, 0x2, 0, 0},
    // category 17
    {17, 5300, CommandId::ObjectHide, kView, 0x2, 0, 0},
    {17, 5301, CommandId::ObjectForbidPrinting, kView, 0x2, 0, 0},
    {17, 5302, CommandId::ObjectForbidEditing, kView, 0x2, 0, 0},
    {17, 5320, CommandId::ObjectLock, kView, 0x2, 0, 0},
    {17, 5330, CommandId::ObjectLockAndForbidEditing, kView, 0x2, 0, 0},
    {17, 5340, CommandId::ObjectAllowPrinting, kView, 0x2, 0, 0},
    {17, 5341, CommandId::ObjectUnlock, kView, 0x2, 0, 0},
    {17, 5342, CommandId::ObjectShowAll, kView, 0x2, 0, 0},
    {17, 5343, CommandId::ObjectAllowPrintingAll, kView, 0x2, 0, 0},
    {17, 5344, CommandId::ObjectAllowEditingAll, kView, 0x2, 0, 0},
    {17, 5345, CommandId::ObjectUnlockAll, kView, 0x2, 0, 0},
    // category 18
    {18, 5600, CommandId::StitchGoToNumber, kView, 0x2, 0, 0},
    {18, 5601, CommandId::StitchGoToStart, kView, 0x1, 0, 0x24},  // Home
    {18, 5602, CommandId::StitchGoToEnd, kView, 0x1, 0, 0x23},  // End
    {18, 5603, CommandId::StitchBack1, kView, 0x4001, 0, 0x25},  // Left (single key)
    {18, 5604, CommandId::StitchForward1, kView, 0x4001, 0, 0x27},  // Right (single key)
    {18, 5605, CommandId::StitchBack10, kView, 0x4001, 0, 0x26},  // Up (single key)
    {18, 5606, CommandId::StitchForward10, kView, 0x4001, 0, 0x28},  // Down (single key)
    {18, 5607, CommandId::StitchBack100, kView, 0x1, 0, 0xBB},  // =
    {18, 5608, CommandId::StitchForward100, kView, 0x1, 0, 0xBD},  // -
    {18, 5609, CommandId::StitchPreviousElement, kView, 0x2, 0, 0},
    {18, 5610, CommandId::StitchNextElement, kView, 0x2, 0, 0},
    {18, 5611, CommandId::StitchPreviousColour, kView, 0x1, 0, 0x21},  // PgUp
    {18, 5612, CommandId::StitchNextColour, kView, 0x1, 0, 0x22},  // PgDn
    {18, 5613, CommandId::StitchPreviousCode, kView, 0x2, 0, 0},
    {18, 5614, CommandId::StitchNextCode, kView, 0x2, 0, 0},
    {18, 5615, CommandId::StitchFindRepeatedSequin, kView, 0x2, 0, 0},
    // category 19
    {19, 5900, CommandId::InputTwoRails, kView, 0x2, 0, 0},
    {19, 5901, CommandId::InputCentreLine, kView, 0x2, 0, 0},
    {19, 5902, CommandId::InputOppositeSides, kView, 0x2, 0, 0},
    {19, 5903, CommandId::InputPunchMethod0, kView, 0x2, 0, 0},
    {19, 5904, CommandId::InputPunchMethod1, kView, 0x2, 0, 0},
    {19, 5905, CommandId::InputPunchMethod2, kView, 0x2, 0, 0},
    {19, 5906, CommandId::InputPunchMethod3, kView, 0x2, 0, 0},
};

// English names when the menu or the string table has none.
constexpr const char* kFallbackNames[CShortcutTable::kCategoryCount] = {
    "File",  "Edit",         "View",       "Layout",       "Draw",          "Pattern",        "Lib",
    "Image", "Modify",       "Set",        "Window",       "Help",          "Punch",          "Zoom",
    "Machine Code", "Object Sort", "Object Layout", "Object Operate", "Browse", "Input Method"};
// The toolbar titles of categories 12 to 19.
constexpr UINT kToolbarTitles[] = {112, 110, 117, 3805, 3804, 4349, 113, 116};
constexpr int kMenuCategories = 12;

bool IsAssignable(const ShortcutEntry& e) { return (e.nFlags & ShortcutEntry::kAssignable) != 0; }
bool IsRegistered(const ShortcutEntry& e) { return (e.nFlags & ShortcutEntry::kRegistered) != 0; }

// Bit 14 follows whether exactly one of modifiers and key is set.
void MarkSingleKey(ShortcutEntry& e) {
    const bool single = (e.nModifiers != 0) != (e.nKey != 0);
    e.nFlags = single ? (e.nFlags | ShortcutEntry::kSingleKey) : (e.nFlags & ~ShortcutEntry::kSingleKey);
}

CString ProfileKey(const char* stem, int id) {
    char key[40];
    std::snprintf(key, sizeof key, "%s[%d]", stem, id);
    return CString(key);
}

}  // namespace

CString CShortcutCategory::GetName() const {
    if (nCode < 0 || nCode >= CShortcutTable::kCategoryCount) return CString();
    CString name;
    if (nCode < kMenuCategories) {
        CMenu menu;
        if (menu.LoadMenu(kDocumentMenu) && nCode < menu.GetMenuItemCount()) {
            menu.GetMenuString(static_cast<UINT>(nCode), name, MF_BYPOSITION);
            StripAccelerator(name);
            RemoveMnemonic(name);
        }
    } else {
        name = LoadResString(kToolbarTitles[nCode - kMenuCategories], 0);
    }
    return name.IsEmpty() ? CString(kFallbackNames[nCode]) : name;
}

CShortcutTable::CShortcutTable(std::vector<ShortcutEntry>* entries)
    : m_pEntries(entries ? entries : &m_ownEntries) {
    if (m_pEntries->empty()) {
        InstallDefaults();
        return;
    }
    // Entries that were there before the table: one run, category 0.
    for (int& first : m_firstOfCategory) first = static_cast<int>(m_pEntries->size());
    m_firstOfCategory[0] = 0;
}

CShortcutTable::~CShortcutTable() { UnregisterAll(); }

void CShortcutTable::InstallDefaults() {
    std::vector<ShortcutEntry>& list = *m_pEntries;
    list.clear();
    int category = 0;
    m_firstOfCategory[0] = 0;
    for (const DefaultEntry& d : kDefaults) {
        while (category < d.category) m_firstOfCategory[++category] = static_cast<int>(list.size());
        ShortcutEntry e{d.id, static_cast<int>(CommandNumber(d.command)), d.target, d.flags, d.modifiers, d.key};
        // A fixed entry keeps only its registration bit and so is listed
        // but never acts; an assignable one starts unregistered.
        if (IsShortcutEntryValid(e)) {
            if (e.nFlags & ShortcutEntry::kFixed) e.nFlags &= ShortcutEntry::kRegistered;
            if (e.nFlags & ShortcutEntry::kAssignable) e.nFlags &= ~ShortcutEntry::kRegistered;
        }
        list.push_back(e);
    }
    while (category < kCategoryCount) m_firstOfCategory[++category] = static_cast<int>(list.size());
}

void CShortcutTable::CopyFrom(const CShortcutTable& other) {
    if (&other == this) return;
    m_pWnd = other.m_pWnd;
    m_bZoomAtCursor = other.m_bZoomAtCursor;
    *m_pEntries = *other.m_pEntries;
    for (int i = 0; i <= kCategoryCount; ++i) m_firstOfCategory[i] = other.m_firstOfCategory[i];
}

CShortcutCategory CShortcutTable::GetCategory(int code) const {
    CShortcutCategory c;
    c.nCode = code;
    if (code < 0 || code >= kCategoryCount) return c;
    // The list may have been changed behind the table: clamp to its size.
    const int size = static_cast<int>(m_pEntries->size());
    const int first = std::min(m_firstOfCategory[code], size);
    const int end = std::min(m_firstOfCategory[code + 1], size);
    c.nFirst = first;
    c.nCount = end > first ? end - first : 0;
    return c;
}

int CShortcutTable::RegisterEntry(CWnd* pWnd, ShortcutEntry& e) {
    if (!IsAssignable(e) || !IsShortcutEntryValid(e) || !pWnd) return 0;
    if (IsRegistered(e) && m_pWnd && UnregisterHotKey(m_pWnd, e.nHotKeyId)) e.nFlags &= ~ShortcutEntry::kRegistered;
    MarkSingleKey(e);
    if (e.nModifiers == 0 || e.nKey == 0) return 0;
    if (RegisterHotKey(pWnd, e.nHotKeyId, static_cast<UINT>(e.nModifiers), static_cast<UINT>(e.nKey)))
        e.nFlags |= ShortcutEntry::kRegistered;
    return 1;
}

int CShortcutTable::RegisterAll(CWnd* pWnd) {
    if (IsEmpty() || !pWnd) return 0;
    for (ShortcutEntry& e : *m_pEntries) RegisterEntry(pWnd, e);
    m_pWnd = pWnd;
    return 1;
}

int CShortcutTable::UnregisterEntry(ShortcutEntry& e) {
    if (!IsAssignable(e) || !IsRegistered(e) || !IsShortcutEntryValid(e) || !m_pWnd) return 0;
    if (!UnregisterHotKey(m_pWnd, e.nHotKeyId)) return 0;
    e.nFlags &= ~ShortcutEntry::kRegistered;
    return 1;
}

int CShortcutTable::UnregisterAll() {
    int any = 0;
    if (m_pWnd) {
        for (ShortcutEntry& e : *m_pEntries) {
            if (!IsRegistered(e) || !IsAssignable(e) || !IsShortcutEntryValid(e)) continue;
            any = 1;
            if (UnregisterHotKey(m_pWnd, e.nHotKeyId)) e.nFlags &= ~ShortcutEntry::kRegistered;
        }
    }
    m_pWnd = nullptr;
    return any;
}

ShortcutEntry* CShortcutTable::FindById(int id, int usableOnly, int requiredFlags) {
    for (ShortcutEntry& e : *m_pEntries) {
        if (e.nHotKeyId != id || (e.nFlags & requiredFlags) != requiredFlags) continue;
        if (usableOnly && !IsShortcutEntryValid(e)) continue;
        return &e;
    }
    return nullptr;
}

ShortcutEntry* CShortcutTable::FindByKeys(int modifiers, int key) {
    for (ShortcutEntry& e : *m_pEntries)
        if (e.nModifiers == modifiers && e.nKey == key) return &e;
    return nullptr;
}

void CShortcutTable::LoadProfile(CProfileAccess& profile) {
    m_bZoomAtCursor = profile.GetProfileIntText(kSection, "m_bZoomAtCursor", m_bZoomAtCursor) != 0 ? 1 : 0;
    for (ShortcutEntry& e : *m_pEntries) {
        if (!IsAssignable(e)) continue;
        const int modifiers = profile.GetProfileIntText(kSection, ProfileKey("fuModifiers", e.nHotKeyId), e.nModifiers);
        const int key = profile.GetProfileIntText(kSection, ProfileKey("uVirtKey", e.nHotKeyId), e.nKey);
        // A value no key press can give (edited by hand) leaves the entry
        // without a key.
        const bool valid = (modifiers & ~kModifierBits) == 0 && key >= 0 && key <= kMaxVirtualKey;
        e.nModifiers = valid ? modifiers : 0;
        e.nKey = valid ? key : 0;
        MarkSingleKey(e);
    }
}

void CShortcutTable::SaveProfile(CProfileAccess& profile) const {
    profile.WriteProfileIntText(kSection, "m_bZoomAtCursor", m_bZoomAtCursor);
    for (const ShortcutEntry& e : *m_pEntries) {
        if (!IsAssignable(e)) continue;
        profile.WriteProfileIntText(kSection, ProfileKey("fuModifiers", e.nHotKeyId), e.nModifiers);
        profile.WriteProfileIntText(kSection, ProfileKey("uVirtKey", e.nHotKeyId), e.nKey);
    }
}

// ---------------------------------------------------------------- frame

CShortcutTable& CMainFrame::GetShortcutTable() {
    if (!m_pShortcutTable) m_pShortcutTable = std::make_unique<CShortcutTable>(&m_shortcuts);
    return *m_pShortcutTable;
}

void CMainFrame::UnregisterShortcuts() {
    if (m_pShortcutTable) m_pShortcutTable->UnregisterAll();
}

void CMainFrame::OnHotKey(int id, UINT, UINT) {
    if (::GetCapture()) return;
    const ShortcutEntry* e = GetShortcutTable().FindById(id, 1, 0);
    // A key no entry takes is dropped: no key press is ever made up for
    // another program.
    if (!e || CWnd::GetForegroundWindow() != this) return;
    const UINT command = static_cast<UINT>(e->nCommand);
    if (e->nTarget == ShortcutEntry::kTargetView) {
        if (CDrawingView* view = GetActiveDrawingView()) view->SendMessage(WM_COMMAND, command);
        return;
    }
    SendMessage(WM_COMMAND, command);
}
