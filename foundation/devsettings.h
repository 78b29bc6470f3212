// Device, input/output, automatic-sequin, graphics, default-thread and
// start-up settings records with their profile sections.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "foundation/threadrecord.h"

// A forward declaration is enough, as the functions below take the profile by reference.
class CProfileAccess;

// "SYSPARA_DIGITIZER"
struct DigitizerSettings {
    int bLinkWhenBeginning = 0;
    int bInverseY = 0;
    // The remaining twelve entries are 0. ResetDigitizerButtons repeats these values, so change
    // both together.
    int buttonMap[16] = {3, 1, 2, 100};
    CString strName = "WACOM";
    // Index into the model table; a number outside it selects the "UnKnown" model.
    int nType = 0;
    int nMouseType = 0;
    // Values 0 to 3 alter the origin of type 2 and the resolution of type 3. The default 4 lies
    // outside that range.
    int nPageType = 4;
    // This and the other line values match what ApplyDigitizerModel derives for type 0. They are
    // recomputed after each load, so setting one by hand lasts until then.
    int xResolution = 1270;
    int yResolution = 1270;
    int unit = 0;
    int iOriginLocation = 0;
    int iDataFormat = 0;
    int iTransferRate = 100;
    // Not derived from the model, so the stored port survives loading.
    int m_iPort = 2;
    int nBaudrate = 9600;
    BYTE m_nDataBit = 8;
    BYTE m_nStopBit = 1;
    BYTE m_parity = 255;
    int bRegisterMenu = 0;
    POINT menuLTP = {0, 0};
    POINT menuLBP = {0, 0};
    POINT menuRBP = {0, 0};
    int bRegisterScrRgn = 0;
    POINT scrLTP = {0, 0};
    POINT scrRBP = {0, 0};
};
extern DigitizerSettings g_digitizerParams;

void ResetDigitizerSettings(DigitizerSettings& settings);
void ResetDigitizerButtons(DigitizerSettings& settings);
CString DigitizerModelName(int nType);
// Call it after changing nType or nPageType; otherwise the derived fields still describe the
// previous model.
DigitizerSettings& ApplyDigitizerModel(DigitizerSettings& settings);
void WriteDigitizerSection(CProfileAccess& app, DigitizerSettings& settings);
void ReadDigitizerSection(CProfileAccess& app, DigitizerSettings& settings);

// "SYSPARA_IO"
constexpr int kDpAutoRpmSteps = 21;
struct IoSettings {
    int bIDTape = 0;
    int bColorLayer = 0;
    // Must stay positive because it is used as a group size; ReadIoSection turns 0 or less into 3.
    int nJumpNumForCut = 3;
    int bDelBorerJump = 0;
    int bMergeNewLayer = 0;
    int bOpenLastFile = 1;
    int nRecentFileListNum = 4;
    int iLoadTVGYD = 0;
    int bStopToChgColor = 0;
    int bChgSameColToStop = 1;
    // Zeroed by this initializer, then passed to ResetColorNeedleTable by the constructor.
    int ColorNeedleTable[100] = {};
    int bUnChgCurDocWhenSaveAsTape = 1;
    // Limited to 0 to 3 on load; iPatSequinCodeMode is limited to 0 or 1.
    int iDstSequinCodeMode = 2;
    int iPatSequinCodeMode = 0;
    int dpAutoRpm_bAutoAdj = 0;
    int dpAutoRpm_ihrpm0 = 160;
    int dpAutoRpm_ilrpm0 = 90;
    // Number of leading entries in use in both arrays below, from 0 to kDpAutoRpmSteps. Saving and
    // loading clamp it.
    int dpAutoRpm_iNum = 3;
    // Parallel to dpAutoRpm_dStep: entry 0 pairs 60 with 9.0, entry 1 pairs 40 with 6.0. Entries
    // past the count are not stored.
    int dpAutoRpm_iRPM[kDpAutoRpmSteps] = {60, 40, 20};
    double dpAutoRpm_dStep[kDpAutoRpmSteps] = {9.0, 6.0, 4.0};
    int bSpeedUpAfterBorerInHiraoka = 0;
    int bQuiltSZ_DAT_Binary = 0;
    double dLowSpeed_PS_PAT = 55.0;
    int iSaveTVGYD = 0;
    int iDelaySum = 0;
    int bLockTowelEmb = 0;

    IoSettings();
};
extern IoSettings g_ioSettings;

void WriteIoSection(CProfileAccess& app, IoSettings& settings);
void ReadIoSection(CProfileAccess& app, IoSettings& settings);
// Takes a writable record because the step count is clamped in place before it is saved.
void WriteDpAutoRpm(CProfileAccess& app, IoSettings& settings);
void ReadDpAutoRpm(CProfileAccess& app, IoSettings& settings);

// "AUTO_SEQUIN_PARA"
struct AutoSequinParams {
    BYTE bChanged = 0;         // edited or its sheet closed; not stored
    int bStatusPermitted = 0;
    int iMode = 0;             // 0 manual, 1 automatic; manual after every load
    int iStitchMode = 0;
    double dOutSpace = 0.2;    // mm
    int bBothSides = 0;        // not stored
    int bOffsetInn = 1;
    int nRepeat = 0;           // not stored
    double dMaxStep = 3.5;     // mm, not stored
    double dMinStep = 0.0;     // mm, not stored
    int bMaxStep = 0;          // not stored
    int bMinStep = 0;          // not stored
    int iFourLineAngle = 90;   // degrees, not stored
    int bSingleSide = 0;       // not stored
    double dStereoInnDia = 4.0;
    double dStereoDensity = 0.5;
    int bAngle = 1;
    int iAngle = 180;
    int iSequinAngle = 270;
    int iSide = 0;
    int iSpaceMode = 0;
    int iRangeAngle = 60;
    int bAutosequinoff = 1;
    int nSequinOffDelay = 10000;

    static void Init(AutoSequinParams& params);
    // Another name for Init; both return every field to its default, including those not stored.
    static void SetDefaults(AutoSequinParams& params) { Init(params); }
};
extern AutoSequinParams g_autoSequinParams;
void WriteAutoSequinSection(CProfileAccess& app, AutoSequinParams& params);
void ReadAutoSequinSection(CProfileAccess& app, AutoSequinParams& params);

// "SYSPARA_GRAPH": the plotter-file reader's input half ("PLT_ir_...")
// and the writer's output half ("PLT_iw_...", "PLT_dw_...", "PLT_bw_...").
// Copied whole by callers that swap it in for one write.
struct PlotterFileSettings {
    int PLT_ir_mvori = 1;
    int PLT_ir_zmmax = 1;
    int PLT_ir_unit = 1016;
    int PLT_ir_cdtype = 0;
    int PLT_iw_Plotter = 0;
    int PLT_iw_unit = 1016;
    int PLT_iw_ori = 0;
    int PLT_iw_end = 0;
    double PLT_dw_xOff = 0.0;
    double PLT_dw_yOff = 0.0;
    double PLT_dw_xPage = 1800.0;
    int PLT_iw_type = 0;
    int PLT_iw_cdtype = 0;
    int PLT_bw_rpCmd = 0;
};
struct GraphSettings {
    int bBackgroundImage = 1;
    int bBackgroundOLE = 1;
    // First of five curve switches, bLine to bTBezier. At least one must be on; saving, loading
    // and SelectEnabledMode switch this one on when none is.
    int bLine = 1;
    int bSpline = 1;
    int bArc = 1;
    int bQBezier = 1;
    int bTBezier = 1;
    int iDrawCircleMode = 1;
    int bOriginDxf = 0;
    int rwPara_bSObjOutline = 0;
    int rwPara_bRunSP = 0;
    int rwPara_bStitch = 0;
    int rwPara_iEdCurveMode = 0;
    int rwPara_bClose = 0;
    // The plotter-file keys ("PLT_..."), read and written with the
    // section.
    PlotterFileSettings plotter;
    int runtimeWord = 202;  // not stored
    // Where the drawing's origin lies in an exported drawing, design
    // units; set by the writers, not stored.
    int plotOriginX = 0;
    int plotOriginY = 0;
};
extern GraphSettings g_graphSettings;
void WriteGraphSection(CProfileAccess& app, GraphSettings& settings);
void ReadGraphSection(CProfileAccess& app, GraphSettings& settings);
// Handles just the "PLT_" keys of the section; WriteGraphSection calls it for its own plotter
// member.
void WritePlotterFileKeys(CProfileAccess& app, PlotterFileSettings& plotter);
void ReadPlotterFileKeys(CProfileAccess& app, PlotterFileSettings& plotter);
// kind: 0 polyline, 1 spline, 2 arc, 3 quadratic, 4 cubic Bezier points.
int SelectEnabledMode(BYTE& kind);

// "SYSEMBTHREAD_DEFAULT"
void WriteDefaultThread(CProfileAccess& app, ThreadRecord& entry, int n);
// Accepts n from 0 to 99; for other values the entry is left unchanged.
void ReadDefaultThread(CProfileAccess& app, ThreadRecord& entry, int n);

// "SYSPARA_INIT"
struct WindowSettings {
    // White is the value before Init, which puts the system background colour here.
    int color = RGB(255, 255, 255);
    BYTE border = 1;
    BYTE shadow = 1;
    BYTE thwart = 1;

    static void Init(WindowSettings& settings);
};
struct InitSettings {
    // Chooses the tool that InitialToolOfOperation returns; 2 leads to tool 38.
    int nOperationNum = 2;
    int PageType = 4;
    double PageW = 457.2;
    double PageH = 304.8;
    int PageUnit = 1;
    // Stored in the same section as the fields around it, under keys starting with "Window".
    WindowSettings window;
    int nTempZoom = 0;
    int bDocCfgObj = 1;
    int bDrawDuplication = 0;
};
extern InitSettings g_initSettings;
void WriteInitSection(CProfileAccess& app, InitSettings& settings);
void ReadInitSection(CProfileAccess& app, InitSettings& settings);
void WritePageDefaults(CProfileAccess& app, InitSettings& settings);
void ReadPageDefaults(CProfileAccess& app, InitSettings& settings);
void WriteWindowDefaults(CProfileAccess& app, WindowSettings& settings);
void ReadWindowDefaults(CProfileAccess& app, WindowSettings& settings);
int InitialToolOfOperation();
