// A tool context without a window, for driving a tool through its class
// alone: ten design units make one pixel, the snapped and typed points are
// what the test sets, and every request of the tool is recorded (the zooms
// and pans too: nothing is zoomed).
#pragma once
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/cobject.h"
#include "view/tools/tool.h"

namespace tooltest {

class StubToolContext : public CToolContext {
public:
    static constexpr int kUnitsPerPixel = 10;
    static constexpr UINT kTabletFlag = 0x80000000u;

    CDrawingDoc* Document() override { return doc; }
    POINT ToDesign(UINT, POINT client) override { return Design(client); }
    POINT PointerDesign() override { return Design(pointer); }
    bool Snapped(POINT& design, POINT& client) override {
        if (!snapped) return false;
        design = *snapped;
        client = {snapped->x / kUnitsPerPixel, snapped->y / kUnitsPerPixel};
        return true;
    }
    void HoldSnap() override { ++snapHolds; }
    int TypedPoint(POINT, const POINT*, POINT& design) override {
        if (typedAnswer > 0) design = typed;
        return typedAnswer;
    }
    bool TabletPoint(UINT flags, POINT& out) override {
        if (!(flags & kTabletFlag) || !tablet) return false;
        out = *tablet;
        return true;
    }
    bool FindSnap(UINT, POINT, POINT& design) override {
        if (!found) return false;
        design = *found;
        return true;
    }
    void MovePointerOnto(POINT design) override { pointerMovedTo = design; }
    bool HasCapture() override { return captured; }
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    SIZE AutoScroll(POINT) override { return {0, 0}; }
    int ShowCursor(int resource) override {
        cursor = resource;
        return 1;
    }
    // The overlay and the inverted marks are counted, not drawn: an even count leaves the window as
    // it was.
    void DrawOverlay(const OverlayDraw&, CDC* dc) override { ++(dc ? paints : overlayDraws); }
    void XorLine(POINT, POINT) override { ++overlayDraws; }
    void XorQuad(const POINT*) override { ++overlayDraws; }
    void XorFrame(POINT, POINT) override { ++overlayDraws; }
    void ShowOverlay(bool shown) override { overlayShown = shown; }
    void SetPrompt(const CString& text) override { prompt = static_cast<const char*>(text); }
    void SetPromptAt(const CString& text, POINT) override { SetPrompt(text); }
    void ShowPromptNow() override {}
    bool AbbreviatedPrompts() override { return false; }
    void SetKeyResult(int result) override { keyResult = result; }
    void KeepContextMenuAway() override { contextMenuKept = true; }
    void Refresh() override { ++refreshes; }
    void RepaintNow() override { ++refreshes; }
    void ReturnToPreviousTool() override { ++returns; }
    void ZoomAt(POINT client, double factor) override { zooms.push_back({"at", client, client, factor}); }
    void ZoomInto(POINT a, POINT b) override { zooms.push_back({"into", a, b, 0.0}); }
    void ZoomOutOf(POINT a, POINT b) override { zooms.push_back({"out of", a, b, 0.0}); }
    bool Pan(POINT client, SIZE& move) override {
        pans.push_back({client, move});
        return true;
    }
    void ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) override {
        zooms.push_back({"drag", anchor, client, startZoom});
        dragAnchorDesign = designAnchor;
    }
    void NoteViewBeforeChange() override { ++viewsNoted; }
    void RecordView() override { ++viewsRecorded; }
    bool IsTinyDrag(POINT a, POINT b) override { return std::abs(a.x - b.x) < 3 && std::abs(a.y - b.y) < 3; }
    void XorWindowFrame(POINT, POINT) override { ++overlayDraws; }
    void ShowZoomMenu(UINT, POINT) override { ++zoomMenus; }
    bool CanCreateObjects() override { return creatable; }
    bool InsertObject(CObject*& slot, bool checkEmpty) override;
    int GuideRole() override { return guideRole; }
    bool HandOverGuide(CObject*, CObject* guide) override;
    void DropPendingPattern() override { ++patternsDropped; }
    int ToolId() override { return toolId; }
    bool OperationPending() override { return operationPending; }
    void ResumeParkedTool() override { ++resumes; }
    bool ToolParked() override { return parked; }
    bool DeleteSelection() override {
        ++deletes;
        return selectionDeletable;
    }

    static POINT Design(POINT client) { return {client.x * kUnitsPerPixel, client.y * kUnitsPerPixel}; }

    CDrawingDoc* doc = nullptr;
    std::optional<POINT> snapped;
    std::optional<POINT> tablet;  // the tablet's position for a tablet event
    std::optional<POINT> found;   // what snapping finds near any point
    std::optional<POINT> pointerMovedTo;
    int typedAnswer = 0;  // what the cursor-coordinate dialog answers
    POINT typed = {0, 0};
    POINT pointer = {0, 0};
    bool captured = false;
    bool overlayShown = false;
    bool contextMenuKept = false;
    int snapHolds = 0;
    int overlayDraws = 0;
    int paints = 0;
    int refreshes = 0;
    int returns = 0;  // the view went back to the previous tool
    int keyResult = 0;
    int cursor = 0;
    std::string prompt;

    // The viewport's calls: kind, the two window points, the factor (or the start zoom of a drag).
    struct Zoom {
        std::string kind;
        POINT a;
        POINT b;
        double factor;
    };
    struct PanStep {
        POINT client;
        SIZE move;
    };
    std::vector<Zoom> zooms;
    std::vector<PanStep> pans;
    POINT dragAnchorDesign = {0, 0};
    int viewsNoted = 0;
    int viewsRecorded = 0;
    int zoomMenus = 0;
    int toolId = 0;  // the view's current tool
    bool operationPending = false;
    int resumes = 0;  // the parked tool came back
    bool selectionDeletable = false;
    int deletes = 0;

    // New objects and guides: what went in is kept (owned) in order.
    bool creatable = true;
    bool guidesTaken = true;
    int guideRole = 0;
    int patternsDropped = 0;
    bool parked = false;
    struct Inserted {
        std::unique_ptr<CObject> object;
        bool checkEmpty;
    };
    std::vector<Inserted> inserted;
    std::vector<std::unique_ptr<CObject>> guides;
    int emptyInserts = 0;  // insertions asked for with nothing to insert
};

inline bool StubToolContext::InsertObject(CObject*& slot, bool checkEmpty) {
    CObject* object = slot;
    slot = nullptr;
    if (!object) {
        ++emptyInserts;
        return false;
    }
    inserted.push_back({std::unique_ptr<CObject>(object), checkEmpty});
    return true;
}

inline bool StubToolContext::HandOverGuide(CObject*, CObject* guide) {
    if (!guidesTaken) return false;
    guides.emplace_back(guide);
    return true;
}

}  // namespace tooltest
