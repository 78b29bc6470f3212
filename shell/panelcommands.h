// The buttons of the stitch objects' panels on the property bar, as data:
// each row names the panel kind, what the button does (its role), its id
// and how its enabling is decided (its rule). The main frame runs one
// command per role and one update per rule for every kind.
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CStitchBarPanel;

namespace panelcmd {

enum class Role {
    kNone,  // enabled by its rule only: its control notifies the bar
    kShapePage, kStitchPage, kCentreLine, kLinkLine, kGeneral, kElement, kTextureDelete, kGraphic,
    kMirrorH, kMirrorV,
    kDensity, kInsert, kUnderlay, kSegment, kGrain, kCheck, kSpecial,
    kBoundaryMenu, kBoundary, kToggle, kKeepCodes, kMotif,
    kTapeMirrorH, kTapeMirrorV, kTapeRecognise,
};

enum class Rule {
    kLive, kView, kCentreLine, kElement, kTextureDelete, kGraphic, kMirror, kCheck, kOddRepeat, kIntervalRepeat,
    kGrain, kTextureCombo, kChordHeight, kSpecial, kPanelView, kPanelCheck, kTape,
};

struct Row {
    int kind;   // the object type code of the panel
    Role role;
    UINT id;
    Rule rule;
    // The boundary type of a boundary item; the texture list of a grain
    // button.
    int arg = 0;
};

// Every row; an id may stand in more than one kind.
const std::vector<Row>& Rows();

// The current object's guides, each mirrored once about the object's
// vertical (H) or horizontal (V) centre line, as one undo step of the
// part's view; nothing without a current object or guides.
void MirrorGuidesH(CStitchBarPanel* common);
void MirrorGuidesV(CStitchBarPanel* common);

}  // namespace panelcmd
