#include "foundation/objectcriteria.h"

#include "foundation/devsettings.h"

int TypeSwitches::PositionOfType(int code) {
    switch (code) {
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    case 20: return 8;
    case 7: return 9;
    case 8: return 10;
    case 11: return 11;
    case 12: return 12;
    case 13: return 13;
    case 14: return 14;
    case 15: return 15;
    case 17: return 16;
    case 100: return 18;
    case 223: return 39;
    case 218: return 40;
    case 219: return 41;
    case 221: return 42;
    case 600: return 43;
    case 10100: return 45;
    default: break;
    }
    if (code >= 200 && code <= 217) return 21 + (code - 200);
    return -1;
}

namespace {

bool IsSwitchWord(int i) {
    return i == TypeSwitches::kWordA || i == TypeSwitches::kWordB || i == TypeSwitches::kWordC ||
           i == TypeSwitches::kWordE || i == TypeSwitches::kWordF || i == TypeSwitches::kWordG ||
           i == TypeSwitches::kWordD;
}

// Clears every type flag (switch words and groups flag excepted), clears
// words B, C and G and sets the groups flag.
void ClearTypesForSearch(TypeSwitches& s) {
    for (int i = 0; i < TypeSwitches::kCount; ++i)
        if (!IsSwitchWord(i) && i != TypeSwitches::kGroups) s.flags[i] = 0;
    s.flags[TypeSwitches::kWordB] = 0;
    s.flags[TypeSwitches::kWordC] = 0;
    s.flags[TypeSwitches::kWordG] = 0;
    s.flags[TypeSwitches::kGroups] = 1;
}

}  // namespace

void ObjectCriteria::InitTypeFlags(TypeSwitches& s, int mode, CObject* reference, int kind,
                                   int category) {
    s.flags[TypeSwitches::kWordA] = 1;
    s.flags[TypeSwitches::kWordF] = 1;
    s.flags[TypeSwitches::kWordD] = 1;
    if (mode < 0) mode = 0;
    if (mode == 3) {
        ClearTypesForSearch(s);
        int pos = TypeSwitches::PositionOfType(kind);
        if (pos >= 0) s.flags[pos] = 1;
        return;
    }
    if (mode == 5) {
        ClearTypesForSearch(s);
        int from = 0, to = -1;
        switch (category) {
        case 0: from = 3, to = 16; break;
        case 1: from = 21, to = 43; break;
        case 3: from = to = 18; break;
        case 4: from = to = 45; break;
        default: break;
        }
        for (int i = from; i <= to; ++i) s.flags[i] = 1;
        return;
    }
    if (mode == 2 && reference) {
        ClearTypesForSearch(s);
        return;
    }
    for (int i = 0; i < TypeSwitches::kCount; ++i)
        if (i != TypeSwitches::kWordE) s.flags[i] = 1;
}

// The initial display settings. The stored initial words are, in order:
// 1, 1, 0, 1, 1, eight 0, 1, 1, 1 (showStitchLines, showOutlines,
// notYetEmbroidered, showLinkLines, secondOutlineOwnColour; showStitchPoints,
// showJumpPoints, showCodeSymbols, shadedPicture, threadDisplay,
// stitchesHidden, slowDisplay, monoDisplay; drawWhileBorerIn, trimAccepted,
// showCursor); the slow-display stop flag; the draw-copies flag; the schiffli
// state words; two marker sizes 7 and 7; the 100 colour states; the slow delay
// 50 ms; the two tables; the cursor words 0, 0, 1 (pastCursor, cursorSeen,
// greyAfterCursor) and seven 0 (last point and picked, current colour, repeat
// words); the output parameters; the jump-run words; container and block
// position; the last needle position; nine marker (size, colour) pairs; the
// sequin diameters. This function is the one place where that order is tied
// to the named fields.
void ObjectCriteria::InitAttrFlags(DisplaySwitches& s, const int* colourTable,
                                   CPen* const* penTable) {
    s = DisplaySwitches{};
    s.showStitchLines = 1;
    s.showOutlines = 1;
    s.notYetEmbroidered = 0;
    s.showLinkLines = 1;
    s.secondOutlineOwnColour = 1;
    s.drawWhileBorerIn = 1;
    s.trimAccepted = 1;
    s.showCursor = 1;
    s.slowAborted = 0;
    s.drawCopies = g_initSettings.bDrawDuplication;
    s.pointMarkerWidth = 7;
    s.pointMarkerHeight = 7;
    s.slowDelay = 50;
    s.colourIndexTable = colourTable;
    s.colourPens = penTable;
    s.greyAfterCursor = 1;
    s.outputParams = nullptr;
    static constexpr int kSizes[DisplaySwitches::kMarkerSlots] = {4, 6, 8, 12, 10, 10, 10, 10, 10};
    for (int i = 0; i < DisplaySwitches::kMarkerSlots; ++i) {
        s.markerSize[i] = kSizes[i];
        s.markerColour[i] = RGB(0, 128, 0);
    }
}

void ObjectCriteria::Set(ObjectCriteria& c, int mode, CObject* reference, int kind, int type,
                         const int* colourTable, CPen* const* penTable) {
    c.mode = mode < 0 ? 0 : mode;
    c.reference = reference;
    c.kind = kind;
    c.type = type;
    if (c.pDisplay) InitAttrFlags(*c.pDisplay, colourTable, penTable);
    if (c.pTypes) InitTypeFlags(*c.pTypes, c.mode, reference, kind, type);
}

void DocOpRequest::Reset(DocOpRequest& r) {
    r.op = -1;
    r.count = 1;
    r.word = 0;
    r.pointers[0] = r.pointers[1] = nullptr;
    r.rect.SetRectEmpty();
    r.word2 = 0;
    ResetNeedlePointList(r.path);
    r.pFilter = nullptr;
    r.pResult = nullptr;
}

int DocOpRequest::WalkKind(int code) {
    switch (code) {
    case 0: case 1: case 2: case 3:
    case 100: case 101: case 102: case 103:
    case 200: case 300: return 5;
    case 201: case 202: return 4;
    case 400: case 401: return 2;
    case 402: return 3;
    case 403: case 404: return 1;
    default: return 0;
    }
}
