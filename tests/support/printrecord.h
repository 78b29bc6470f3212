// A print-parameter record with a changed value in every group, as the
// stored-form tests write and read it back; and its stored bytes, which
// compare every stored field at once.
#pragma once
#include "platform/base/archive.h"
#include "print/printparams.h"
#include "tests/support/archivebytes.h"

namespace testsupport {

// Margins, line width, a face, the template, item 30 (selected, order 27,
// its text), the current sheet and two listed sheets.
inline void ChangeEveryGroup(CPrintParams& p) {
    p.nTop = 12.5;
    p.dLineWidth = 1.5;
    p.strTitleType = "宋体";
    p.nTemplate = 1;
    p.tp0_bSelect[30] = 1;
    p.tp0_nOrder[30] = 27;
    p.strItemText[30] = "批号A";
    p.curSheet.tp2_sOrderSampleNum = "订单7";
    p.curSheet.tp2_sChgColor[15][5] = "绿";
    p.nSheetIndex = 1;
    p.lstSheets.resize(2);
    p.lstSheets.back().tp2_sMode = "M2";
}

inline Bytes StoredPrintParams(CPrintParams& p) {
    return StoreWith([&](CArchive& ar) { p.Serialize(ar); });
}

}  // namespace testsupport
