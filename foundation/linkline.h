// Tie-in, tie-off, trim and link-line record of every stitch object, the
// pull-compensation record, and the global embroidery settings.
#pragma once
#include "platform/base/wintypes.h"

class CArchive;
class CProfileAccess;

// 96 bytes in the file; lengths in mm.
struct LinkLineParams {
    int LockMode = 0;
    int LockMode2 = 0;
    int LockType = 0;
    double LockLength = 3.0;
    int FixMode = 0;
    int FixMode2 = 0;
    int FixType = 0;
    double FixLength = 2.0;
    int Number = 1;
    double RunStep = 2.0;
    int CutMode = 0;
    double CutLength = 6.0;
    int LinkMode = 1;
    double LinkStep = 6.0;

    static void Init(LinkLineParams& params);
};

// 16 bytes in the file.
struct CompensationParams {
    int bOn = 0;
    double dLen = 0.167;

    static void Init(CompensationParams& params);
};

constexpr int kLinkLineBlockSize = 96;
constexpr int kCompensationBlockSize = 16;

// Version 0 followed by the block; a reader meeting another version stops
// and leaves the record as it was.
void SerializeLinkLineParams(CArchive& ar, LinkLineParams& params);
void SerializeCompensationParams(CArchive& ar, CompensationParams& params);
// The raw blocks, little-endian with zero padding; decoding keeps a field's
// value where the block holds a length that is not a finite number.
void EncodeLinkLineParams(const LinkLineParams& params, BYTE out[kLinkLineBlockSize]);
void DecodeLinkLineParams(const BYTE in[kLinkLineBlockSize], LinkLineParams& params);
void EncodeCompensationParams(const CompensationParams& params, BYTE out[kCompensationBlockSize]);
void DecodeCompensationParams(const BYTE in[kCompensationBlockSize], CompensationParams& params);

struct ThreadLengthRatios {
    int iType = 1;
    double Sur_Real_Ther_Ratio = 5.0 / 3.0;
    double Und_Sur_Ratio = 2.0 / 3.0;

    static void Init(ThreadLengthRatios& r);
    // Ratios of the record's type, kept within [0.8, 3.0] and [0.3, 2.0].
    static int Apply(const ThreadLengthRatios& r, double& top, double& bobbin);
};

struct EmbroiderySysParams {
    CompensationParams compensation;   // "COMPENSATION_PARA"
    ThreadLengthRatios threadLength;   // "CALTHREADLEN_PARA"
    int nMaxStepDivMode = 0;
    double dMSDRandFactor = 0.3;
    double dMinStep0 = 0.0;
    double dMinStep1 = 12.7;
    double dMaxStep0 = 0.01;
    double dMaxStep1 = 9999.0;
    int bAlterSatVecTexture = 1;
    int SlowVelocity = 50;
    int pasteSelector = 0;             // not stored
    int nPasteTypeDfltT = 0;
    int nPasteTypeDfltF = 1;
    int bKeepCodeWhenCreateStitch = 1;
    int bCopyWithCurSPNeedle = 0;
    int bAddSObjOnlyAtCurLayer = 1;
    int bArrowDirectionHand = 1;
    int bSBtoNextColorTail = 0;
    int bSBtoPrevColorHead = 0;
    int bInsertObjWithSameColor = 1;
    int bShowTempDragHandObjOutline = 1;
    int bShowTempDragHandObjStitch = 1;
    int nPunchMode = 0;
    int bCreateDefaultDirection = 0;
    int bSatinEntryPt = 1;
    int bSatinVectorTexture = 0;
    int bDupFillAutoAdjStepSpace = 1;
    int bRunAfterInputOther = 1;
    int bRunLineAfterInputOther = 1;
    int bRestoreCurveTypeWhenReturn = 1;
    int bRButtonToggle = 1;
    int bInstantCreateStitch = 0;
    int bKeepDefaultEntry = 1;
    int bReCreateStitch_Mirror = 1;
    int bReCreateStitch_Rotate = 1;
    int bDivideObjWhenDelSP = 0;
    int runtimeWords[2] = {0, 0};      // not stored
    int bWSES_ShowKeyPt = 1;
    int bWSES_ShowEmbRect = 1;

    static void Init(EmbroiderySysParams& params);
};

extern LinkLineParams g_linkLineParams;        // "LINK_LINE_PARA"
extern EmbroiderySysParams g_embroiderySysParams;

constexpr int kColorNeedleCount = 100;
void ResetColorNeedleTable(int* table);

void WriteLinkLineSection(CProfileAccess& app, LinkLineParams& params);
void ReadLinkLineSection(CProfileAccess& app, LinkLineParams& params);
void WriteEmbroiderySections(CProfileAccess& app, EmbroiderySysParams& params);
void ReadEmbroiderySections(CProfileAccess& app, EmbroiderySysParams& params);
void WriteColorNeedleTable(CProfileAccess& app, int* table);
void ReadColorNeedleTable(CProfileAccess& app, int* table);
