// The system-parameter sections of the profile that the foundation owns:
// the globals (named like their keys), their defaults by category, and the
// section readers and writers.
#pragma once
#include "platform/base/cstring.h"
#include "foundation/sequin.h"
#include "platform/base/wintypes.h"

class CProfileAccess;

// "SYSPARA_GENERAL"
extern int m_nShapeHandW2;
extern int m_nGenHandW2;
extern double m_StitchPointSize;      // design units
extern double m_CodeSPointSize;
extern double m_EmbStartSPointSize;
extern double m_CurStitchPointSize;
// The sequin codes ("AUTO_SEQUIN_PARA") are g_SequinFunctionCodes.
extern int m_CurStitchPointW2;
extern int m_CurStitchPointFW;
extern int m_LineScrollSize;
extern double m_dSmallMoveDeltax, m_dSmallMoveDeltay;
extern int m_bObjOrderFrontAsListHead;
extern int m_bZoomBrowseObject;
extern int m_bCenterBrowseObject;
extern int g_bAutoVisibleWhenBrowseStitch;
extern int g_bPeculiarVersion;
extern int g_bPeculiarVersion1;
extern int g_bKeepStitchNumber;
extern int g_bSaveAttrBarValue;
extern int m_bGlobalBigCrossCursor;
extern int m_bScreenTips;
constexpr int kUserCursorInfoCount = 20;
extern int g_iUserCursorInfoType[kUserCursorInfoCount];
extern double g_dUserCursorInfoValue[kUserCursorInfoCount];
extern double g_dArrowCopyDeltax, g_dArrowCopyDeltay;

// "SYSPARA_CURVE"
extern double m_nCurveDispTol;
extern double m_CurveTol;

// "SYSPARA_HIT"
extern int m_nMouseSingleTickW2;
extern int m_nCurveHitW2;
extern int m_nHitObjectMode;
extern int g_bHitRunObjInByOutline;
extern int g_bHitRunObjOutlineByStitch;
extern int m_nHitStitchPointMode;
extern int m_nStitchPointHitW2;
extern int g_bRectPickRightToLeftMode;
struct PolygonPickOptions {
    int bWithIntersect = 0;
    int bByStitchLine = 0;
    int bWithIntersectSP = 0;
};
extern PolygonPickOptions g_ppoData;

// "SYSPARA_SNAP"
extern int m_nGuideLineSolidLen;
extern int m_bMaxLenSnapToGrid, m_MaxLenSnapToGrid;
extern int m_bMaxLenSnapToGuideLine, m_MaxLenSnapToGuideLine;
extern int m_bMaxLenSnapToObject, m_MaxLenSnapToObject;
extern int g_bSnap3PCutCurve;

// "SYSPARA_AUTOSAVE"
extern int m_bAutoSave;
extern int m_nAutoSaveInterval;
extern int g_bPromptWhenAutoSave;
extern int g_bForegroundWhenAutoSave;
extern int g_iAutoSaveFolderMode;
extern CString g_strAutoSaveFolder;
extern int g_bSaveTapeAsKVDWhenAutoSave;

// "SYSPARA_MONITOR"
extern int m_nMonitorType;
extern int g_bSndDisplayBuffer;
extern int g_nMaxZoomPrevLevel;

// "SYSPARA_LINKLINE"
extern int m_bStitchLinkLineCol;
extern int m_bPostStitchLinkLineNeedle;
extern int m_bGlobalLinkPara;
extern int g_bCutLinkLineWhenChgColor;

// "INPUT_MODE"
extern int m_nZoomInputMode;

// The sequin shapes live in g_SequinSettings (foundation/sequin.h).
using SequinDropShape = SequinDropParams;
using EccentricSequinShape = EccentricRingParams;

extern double g_dScreenMMPerPixel;

// Category 0 resets everything, 1 to 12 one group each.
void ResetSystemDefaults(int category);

void WriteSystemParams(CProfileAccess& app);
void ReadSystemParams(CProfileAccess& app);
void WriteSystemColors(CProfileAccess& app);
void ReadSystemColors(CProfileAccess& app);
void WriteSequinShapeParams(CProfileAccess& app);
void ReadSequinShapeParams(CProfileAccess& app);

// Drops undefined entries and moves the defined ones to the front.
void ValidateUserCursorInfo(int* types, double* values, bool pack);

void ComputeScreenScale(int screenWidthPixels);

// The private per-user folder for automatic saves, created (mode 0700) when
// missing. Empty when it cannot be made private.
CString DefaultAutoSaveFolder();
// The program's per-user data folder: $XDG_DATA_HOME/Stitchora, or
// $HOME/.local/share/Stitchora (no trailing separator).
CString UserDataFolder();
// An existing folder of this user that no one else may write into.
bool IsPrivateFolder(const char* path);
