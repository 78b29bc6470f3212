// The plain records of the view core that the drawing code of the core
// library reads: the drawing context, its stitch-display record and the
// object path. Header only, without Qt and without windows, so that the
// non-windowed code can use them while the view itself lives in the UI
// library.
#pragma once
#include "foundation/sequin.h"
#include "foundation/headcopygrid.h"
#include "foundation/hittest.h"
#include "foundation/viewmapping.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDC;
class CPen;
class CStitch;
class CDrawingDoc;
struct LinkLineParams;
struct ObjectCriteria;
struct TypeSwitches;
struct OutputParams;
struct NeedlePoint;

// The stitch-display record of a drawing context: display switches set by the
// view before each paint, and the running state that joins consecutive blocks
// and objects. ObjectCriteria::InitAttrFlags gives the initial values.
struct DisplaySwitches {
    static constexpr int kColours = 100;
    static constexpr int kSequinKinds = 6;

    // Point markers and connections.
    int showStitchPoints = 0;
    int showJumpPoints = 0;
    int showCodeSymbols = 0;
    int showLinkLines = 0;
    int secondOutlineOwnColour = 0;  // second satin outline in its own colour
    // Display modes.
    int shadedPicture = 0;
    int threadDisplay = 0;
    int stitchesHidden = 0;
    int slowDisplay = 0;
    int monoDisplay = 0;
    int repeatDisplay = 0;
    int repeatCopy = 0;
    int notYetEmbroidered = 0;  // objects shown as not yet embroidered
    int drawWhileBorerIn = 0;
    int showStitchLines = 0;
    int showOutlines = 0;
    int showCursor = 0;
    int slowAborted = 0;
    int drawCopies = 0;  // bDrawDuplication
    // Schiffli machine state along the design and as displayed.
    int looseThread = 0;
    int borerIn = 0;
    int borerNumber = 0;
    int shownBorerIn = 0;
    int shownBorerNumber = 0;
    int pointMarkerWidth = 0;
    int pointMarkerHeight = 0;
    // Per-colour display states.
    enum ColourState : BYTE { kColourUnused = 0, kColourHidden = 1, kColourShown = 2 };
    BYTE colourStates[kColours] = {};  // 2: shown in the monochrome display
    int slowDelay = 0;                 // milliseconds per point
    const int* colourIndexTable = nullptr;  // the document's 100 entries
    CPen* const* colourPens = nullptr;      // the document's 100 pens
    // Cursor and last point.
    int pastCursor = 0;
    int cursorSeen = 0;
    int greyAfterCursor = 0;
    int hasLastPoint = 0;
    const NeedlePoint* lastPoint = nullptr;
    int lastX = 0;
    int lastY = 0;
    int lastPicked = 0;
    int currentColour = 0;
    int trimAccepted = 0;
    int jumpRunDashed = 0;
    const LinkLineParams* linkParams = nullptr;
    const OutputParams* outputParams = nullptr;  // for the copy grid
    int jumpRunLeft = 0;
    const CStitch* container = nullptr;
    POSITION blockPosition = nullptr;
    int lastNeedleX = 0;
    int lastNeedleY = 0;
    // Set by objects passed over undrawn: whether one holds selected needle
    // points (kept once found, until the next paint).
    int pointSelectionSeen = 0;
    // Device sizes and colours of the markers: the stitch, jump and code
    // markers, then the six sequin kinds.
    enum MarkerSlot { kMarkerStitch = 0, kMarkerJump = 1, kMarkerCode = 2, kMarkerFirstSequin = 3, kMarkerSlots = 9 };
    int markerSize[kMarkerSlots] = {};
    COLORREF markerColour[kMarkerSlots] = {};
    // Outer and inner device diameters of the six sequin kinds.
    int sequinOuter[kSequinKinds] = {};
    int sequinInner[kSequinKinds] = {};
    // Point markers: markerSize[kMarkerStitch] is the stitch mark's
    // half-length, markerSize[kMarkerJump] the jump circle's radius and
    // markerSize[kMarkerCode] the code symbol size s (device pixels). The margins below are design units.
    int stitchMarkStyle = 0;  // 0 cross, 1 horizontal bar, 2 vertical bar
    int showBorerPoints = 0;
    int stitchMargin = 0;
    int jumpMargin = 0;
    int codeMargin = 0;
    // Per sequin kind: design diameters, display type (0 circular,
    // 1 eccentric, 2 shaped) and the eccentric run values hole H, sequin S
    // and margin G in millimetres.
    int sequinOuterDesign[kSequinKinds] = {};
    int sequinInnerDesign[kSequinKinds] = {};
    int sequinType[kSequinKinds] = {};
    double sequinRun[kSequinKinds][3] = {};
    // Per sequin kind: the record of a drop-shaped sequin, in design units.
    SequinDropParams sequinSegments[kSequinKinds] = {};
    // Device half-sizes of the schiffli borer mark by borer number.
    int borerSize[16] = {};
    // The view's own words (ApplyViewDefaults gives a new view's values;
    // together with the fields above they are the stored words s0..s14).
    int showStartPoint = 0;
    int showBorerLinks = 0;  // connection lines between holes
    int stitchesOnly = 0;    // 1: no vector objects and no guides of stitch objects
    int pictureMerge = 0;    // pictures merged into the simulated display
};

// The view's display words are the fields of DisplaySwitches.
using ViewDisplaySwitches = DisplaySwitches;

// The nested position list of an object path: the path from the document's
// layer list down to a block of a stitch container and a point of that block.
//
// The address of one needle point or one object in a design: the layer node,
// the object node, then the nested list (CPositionList): for a stitch object
// the block node and the point node inside its CStitch; for a group the
// member's position followed by the member's own nested positions; empty for
// an object-level path. The cursor indexes the nested list. Copyable by value.
struct ObjectPath {
    static constexpr int kMaxDepth = 16;
    POSITION layerPos = nullptr;
    POSITION objectPos = nullptr;
    POSITION positions[kMaxDepth] = {};
    int count = 0;
    int cursor = 0;

    void Reset() {
        layerPos = nullptr;
        objectPos = nullptr;
        for (POSITION& p : positions) p = nullptr;
        count = 0;
        cursor = 0;
    }
    // Whether the nested list is within its capacity; a path that is not
    // never resolves.
    bool IsValid() const { return count >= 0 && count <= kMaxDepth && cursor >= 0; }
    // Appends a nested position; false, with the path unchanged, when full.
    bool Add(POSITION p) {
        if (count < 0 || count >= kMaxDepth) return false;
        positions[count++] = p;
        return true;
    }
    // Resolving starts at the head of the nested list.
    bool BeginResolve() {
        cursor = 0;
        return IsValid();
    }
    // Empties the nested list; layer and object stay.
    void Clear() {
        for (POSITION& p : positions) p = nullptr;
        count = 0;
        cursor = 0;
    }
    // With more than one nested position, the first or the second; else none.
    POSITION GetFirst() const { return count > 1 ? positions[0] : nullptr; }
    POSITION GetSecond() const { return count > 1 ? positions[1] : nullptr; }
    // Same layer and object, and the same nested positions in order.
    bool Equals(const ObjectPath& other) const {
        if (layerPos != other.layerPos || objectPos != other.objectPos || count != other.count) return false;
        for (int i = 0; i < count && i < kMaxDepth; ++i)
            if (positions[i] != other.positions[i]) return false;
        return true;
    }
};

// Empties the nested-position list of a path: layer, object and list cursor
// all become none.
inline void ResetNeedlePointList(ObjectPath& path) { path.Reset(); }

// Drawing state of the hit mark: forced to 1 while guides are drawn.
struct DrawHitMark {
    int drawing = 0;
};

// The record that every drawing operation receives.
struct DrawContext {
    // pDC is the DC actually drawn into.
    CDC* pDC = nullptr;
    CDC* pTargetDC = nullptr;     // where the result ends up: window, printer, memory picture
    CDC* pOffscreenDC = nullptr;  // the memory DC
    int bUseOffscreen = 0;        // 1: draw into the memory DC
    int bPrinting = 0;
    CDrawingDoc* pDoc = nullptr;
    CRect clientRect;             // device units
    int bClipValid = 0;           // clipRect holds a clip box
    int bMapWithScroll = 1;  // 0: design to device without the scroll offset
    ViewMapping mapping;
    CRect paintRect;  // design units; without extent on both axes: everything
    CRect clipRect;   // window coordinates
    int bSecondRect = 0;
    CRect secondRectWindow;
    CRect secondRectDesign;
    COLORREF background = 0;
    int bXorDrawing = 0;
    int bToolOverlayHidden = 0;  // the view hides the tools' objects under construction
    CPen* pFixedPen = nullptr;
    int bFixedPen = 0;
    // Special output: off screen or printing. The highlight, picked,
    // unsewn-after-cursor and selected pens are used only when it is 0; the
    // view's own double-buffered screen paint counts as on screen.
    int bOffScreen = 0;  // bitmap or printer
    // Work buffer (the arena of the shaded picture), from g_mainWorkBuffer.
    int bScratch = 0;
    void* pScratch = nullptr;
    size_t scratchSize = 0;
    // The pass word (also "mode word", "outline-only mode word"). 1: the
    // bookkeeping pass: vector objects draw nothing, stitch containers draw
    // no stitches, copies are skipped; objects only advance the drawing state.
    int nOutlineOnly = 0;  // 1: no stitches
    int modeWord2 = 0;    // a text forces it to 1 while drawing its cells
    int drawEditing = 1;  // 0: objects in node-edit state are skipped
    int normalPaint = 0;  // 1 in a normal paint; a copy fill in editing state draws its copies only at 0
    int guideSwitch = 1;
    int guidesOnly = 0;
    int primaryOutline = 0;  // the primary outline of an editing two-rail object is being drawn
    int guideDrawing = 0;
    int plainCopy = 0;       // read by the picture drawing
    DrawHitMark hitMark;
    int outputPreview = 0;
    OutputParams* pCtxOutput = nullptr;  // the document's output parameters
    ObjectCriteria* pDisplayFilter = nullptr;
    // The stop word is pSwitches->slowAborted.
    DisplaySwitches* pSwitches = nullptr;
    // The copy grid (the "copy table", the "stitch part" that
    // SetupSchiffliContext prepares, saved and restored around it): its
    // state is the "code byte" of a cell, devX/devY the second pair of offset
    // tables, and keptWords the two words that mark the stitch part active.
    HeadCopyGrid grid;
    POINT gridPos = {0, 0};  // device position where the last grid segment ended
    double scaleNum = 1.0;   // design to device, for the grid's device offsets
    double scaleDen = 1.0;
    // Pictures and OLE objects of a paint: 1 only those switched on below,
    // 2 everything but those, 0 no restriction.
    int pictureOleMode = 0;
    int drawPictures = 0;
    int drawOle = 0;
};

// What the selection operations read of the view's stitch-pick settings.
struct StitchPickSettings {
    int filterAttributes = 0;  // objects with stitches pass only when every block passes
    int stitchOnly = 0;        // without attribute filtering: nothing passes
    const ObjectCriteria* criteria = nullptr;  // the block test's criteria
};

// The request of the selection and pick operations.
struct PickRequest {
    int searchMode = 0;  // 0 bounds only, 1 outline, 2 and 3 outline then inside, 100 inside only
    int second = 0;
    int hasMapping = 0;
    int requestMode = 0;  // 3: a group passes when any one member passes
    ViewMapping mapping;
    HitTestInfo hit;
    const TypeSwitches* pTypeFilter = nullptr;  // null: every type
    const StitchPickSettings* pStitchPick = nullptr;
};
