// The numbered parts of the column and fill objects that their sheets edit
// (GetObjectPart).
#pragma once

enum StitchRecordPart : int {
    kPartUnderlay = 2,        // UnderlayParams
    kPartDensityRecord = 3,   // DensityParams
    kPartSegmentation = 4,    // SatinSplitParams
    kPartInsert = 5,          // SatinInsertParams
    kPartMaxStep = 8,         // double, mm
    kPartMinStep = 9,         // double, mm
    kPartRepeat = 10,         // int
};
