// The offset-curve input: a source curve entered node by node like the
// curve of tool 21, with its result curves following on the screen. Tool 17
// inserts it as a vector object (Alt at the end offers more copies at other
// widths); the punching tools take it as the outline of the stitch object
// under input.
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "objects/edcurve.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "ui/edcurvedlgs.h"
#include "view/drawingview.h"
#include "view/tools/punchinput.h"
#include "view/tools/nodeinput.h"
#include "view/tooltable.h"

namespace {

constexpr int kToolOffsetCurve = 17;

// A new offset curve with the parameters of the default in force and the
// colour of its use.
CEdCurve* NewOffsetCurve(CDrawingView& v, int mode, int stitchType) {
    // Only modes 2 to 4 look for the default kept for the stitch type. In other modes, or when
    // that lookup gives null, the document's default object for this type code is used. The
    // dynamic_cast yields null if that object is of another class, so params may still be null
    // when it reaches the constructor.
    const CEdCurve* params = nullptr;
    if (mode >= 2 && mode <= 4) params = v.GetDefaultOffsetOutline(stitchType);
    if (!params) params = dynamic_cast<const CEdCurve*>(GetObjectParamsIf(&v).GetDefaultObject(CEdCurve::kTypeCode));
    auto* c = new CEdCurve(params);
    int index = 0;
    const int current = GetCurrentColorIndex(index);
    // A zero return means there is no current colour, so whatever was left in index is discarded.
    // In mode 1 the style then gets palette index 0 only, and the colour it took from the defaults
    // stays.
    if (!current) index = 0;
    if (mode == 1) {
        COLORREF colour = 0;
        if (current && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(c->m_style, colour, index);
        else c->m_style.paletteIndex = index;
    } else {
        c->SetRole(v.m_nGuideRole);
        CCurve::SetStyleColor(c->m_style, m_StitchObjOutlineCol, index);
    }
    c->SetResultColor(0, 0, TRUE);
    return c;
}

// Alt held when tool 17 inserted its curve: the expansion dialog, and each
// copy it asks for inserted as an object and undo step of its own.
void InsertOffsetExpansions(CDrawingView& v, const CEdCurve& inserted) {
    CProfileAccess profile;
    CExpandEdCurveDlg dlg(profile, &v);
    // The dialog opens with the side mode and both widths of the curve just inserted, so the user
    // sets the further copies relative to it.
    dlg.m_nSideMode = inserted.m_nSideMode;
    dlg.m_dCurrentWidth1 = inserted.m_dWidth1;
    dlg.m_dCurrentWidth2 = inserted.m_dWidth2;
    if (dlg.DoModal() != IDOK) return;
    int failed = 0;
    for (std::unique_ptr<CEdCurve>& copy : MakeExpansionCopies(inserted, dlg, &failed)) {
        // release() ends the unique_ptr's ownership before the insert. Otherwise the curve would
        // be destroyed with the vector while the document still used it.
        CObject* slot = copy.release();
        v.InsertNewObject(slot, 1);
    }
}

}  // namespace

const CEdCurve* CDrawingView::GetDefaultOffsetOutline(int type) {
    return GetObjectParamsIf(this).GetTextureCurve(type);
}

// Shows or hides the result curves. One and the same DrawOffsets call serves both ways, so
// offsetResultsShown must match the screen, and a request for the state already in force returns
// at once. Regenerate runs only on showing. Callers therefore hide the results before they change
// a node, while the curve still holds the results that were drawn. With a single node a show
// request is dropped and the flag stays 0, so the next hide draws nothing.
void CDrawingView::ShowOffsetResults(int show) {
    CEdCurve* c = Punch().offsetCurve;
    if (!c || (show != 0) == (Punch().offsetResultsShown != 0)) return;
    if (show && (c->GetNodeCount() < 2 || !c->Regenerate())) return;
    ToolDraw td(*this);
    c->DrawOffsets(&td.ctx);
    Punch().offsetResultsShown = show ? 1 : 0;
}

// The first press creates the curve with its first node. Later presses fix the node that follows
// the mouse, but only once m_track.released is set. Returns 0 when no input was begun and 3 when
// the press belongs to a curve under input.
int CDrawingView::OffsetCurveLButtonDown(UINT flags, int x, int y, int mode, CObject*, int stitchType) {
    // A reference, so the assignment further down stores the new curve in the shared punch state,
    // where the move, key and finish handlers find it.
    CEdCurve*& c = Punch().offsetCurve;
    int& trailing = m_nodeInput.trailingCurveNodes;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    if (!CheckToolObjectTypeShown()) return 0;
    if (!c) {
        const bool held = GetCapture() == this;
        // With the mouse already captured by this view, only mode 3 may begin a curve.
        if (held && mode != 3) return 0;
        const int exact = EnterPointByDialog(x, y, nullptr);
        // A negative result gives up the start here, before the mouse is captured or a curve
        // allocated, so there is nothing to undo.
        if (exact < 0) return 0;
        if (IsSnapped()) {
            x = m_snap.window.x;
            y = m_snap.window.y;
        }
        if (!held) SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        SetSnapHold(1);
        const POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        c = NewOffsetCurve(*this, mode, stitchType);
        Punch().offsetResultsShown = 0;
        trailing = 0;
        c->AddInputNode(m_nCurveNodeKind, trailing, p.x, p.y);
        c->SetNodeEditMode(TRUE);
        {
            ToolDraw td(*this);
            c->DrawAll(&td.ctx);
            c->DrawAllNodeMarks(&td.ctx);
        }
        SetToolOverlayHidden(0);
        trailing = c->CountTrailingCurveNodes();
        m_bRubberNode = 0;
        if (exact > 0) {
            // A positive result sets released directly, so the next press can fix a node. If the
            // capture was lost meanwhile, it is only taken back.
            if (GetCapture() == this) m_track.released = 1;
            else SetCapture();
        }
    } else if (m_track.released) {
        // Without the capture, this press only regains it and fixes no node.
        if (GetCapture() != this) {
            SetCapture();
            return 3;
        }
        const int kind = c->GetInputNodeKind(m_nCurveNodeKind, trailing, m_bRubberNode);
        POINT p = design;
        // Only a node that lies on the curve can be entered by dialog or snapped to a design
        // point. Other kinds keep the digitized position.
        if (OnCurvePoint(kind)) {
            POINT ref{};
            const int hasRef = LastFixedNode(c, m_bRubberNode, ref);
            if (EnterPointByDialog(x, y, hasRef ? &ref : nullptr) < 0) return 3;
            if (IsSnapped()) {
                p = m_snap.design;
                SetSnapHold(1);
            }
        }
        // The 45 degree rule needs an earlier node to measure from, hence more than one node
        // including the moving one.
        if ((flags & MK_CONTROL) && m_bRubberNode && c->GetNodeCount() > 1) c->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !m_bRubberNode) OffsetCurveTrack(p);
        // Tracking returns early when the tail already lies at p. A second press on the same spot
        // without a moving node thus rewrites the fixed node in place and adds no duplicate.
        c->SetLastNode(p.x, p.y, 0, 0, FALSE);
        trailing = c->CountTrailingCurveNodes();
        // Clearing the flag is what makes the moving node a fixed one: the next OffsetCurveTrack
        // appends a node instead of moving this one.
        m_bRubberNode = 0;
    } else {
        return 3;
    }
    c->ClearNodeFlag();
    m_track.tracking = 1;
    return 3;
}

void CDrawingView::OffsetCurveLButtonUp(UINT, int, int, int) { NodeInputLButtonUp(*this, Punch().offsetCurve != nullptr); }

int CDrawingView::OffsetCurveRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    // The finish is passed as a callable with cancel 0, so ending this way keeps a curve that has
    // enough nodes.
    return NodeInputRButtonUp(*this, Punch().offsetCurve != nullptr, 3, [&] { return OffsetCurveFinish(mode, stitch, 0); });
}

void CDrawingView::OffsetCurveMouseMove(UINT flags, int x, int y, int) {
    CEdCurve* c = Punch().offsetCurve;
    SetSnapHold(1);
    if (!c) return;
    // A move without the capture only takes it back. The node follows from the next move on.
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    int kind = 0;
    const POINT p = CurveInputMovePoint(*this, c, flags, x, y, m_bRubberNode, kind);
    OffsetCurveTrack(p);
    // The snap hold set at the top is taken off again for kinds that do not lie on the curve.
    if (!OnCurvePoint(kind)) SetSnapHold(0);
    // The length prompt while the segment being placed starts at a line point.
    if (c->GetNodeCount() >= 2) {
        const POSITION tail = c->m_nodes.GetTailPosition();
        const CurveNode before = c->GetNodeAt(c->m_nodes.PrevOf(tail));
        const CurveNode last = c->GetNodeAt(tail);
        if (before.code == kNodeCorner)
            AppendToolPromptAt(FormatSegmentPrompt(POINT{before.x, before.y}, POINT{last.x, last.y}), last.x, last.y);
    }
}

// Moves the rubber node to p, or appends one if the last node is fixed. The order matters: results
// hidden, preview updated for the old nodes, node changed, preview updated for the new nodes,
// results shown again. The draw flags are read afresh after the change because they depend on the
// nodes.
void CDrawingView::OffsetCurveTrack(POINT p) {
    CEdCurve* c = Punch().offsetCurve;
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        const CurveNode tail = c->m_nodes.GetTail();
        if (tail.x == p.x && tail.y == p.y) return;
    }
    ShowOffsetResults(0);
    {
        ToolDraw td(*this);
        BOOL outline = TRUE, track = FALSE;
        if (m_bRubberNode || !c->IsLastNodeCorner()) {
            c->GetInputDrawFlags(&outline, &track);
            c->UpdateInputPreview(&td.ctx, outline, m_bRubberNode, track);
        }
        if (m_bRubberNode) c->SetLastNode(p.x, p.y, 0, 0, FALSE);
        else c->AddInputNode(m_nCurveNodeKind, m_nodeInput.trailingCurveNodes, p.x, p.y);
        c->CompleteCurveInput(&td.ctx, -1);
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(&td.ctx, outline, TRUE, track);
    }
    // From here on the tail counts as movable, also when it was appended just now.
    m_bRubberNode = 1;
    ShowOffsetResults(1);
}

int CDrawingView::OffsetCurveKeyDown(UINT key, int mode, CObject* stitch) {
    CEdCurve* c = Punch().offsetCurve;
    if (IsInputMethodKey(key)) return c ? 3 : 0;
    if (!c) {
        // Before the first node a kind key still takes effect: it sets the kind the curve will
        // start with.
        if (SelectCurveNodeKindByKey(key)) {
            m_nKeyResult = 8;
            SetCurveNodeKindCursor();
        }
        return 0;
    }
    if (GetCapture() != this) {
        SetCapture();
        return 0;
    }
    // SelectCurveNodeKindByKey changes m_nCurveNodeKind itself, so the old value is kept for the
    // case that the curve refuses the new kind.
    const BYTE previous = m_nCurveNodeKind;
    if (SelectCurveNodeKindByKey(key)) {
        m_nKeyResult = 8;
        ShowOffsetResults(0);
        int refused = 0;
        {
            ToolDraw td(*this);
            refused = c->SetInputKind(&td.ctx, m_bRubberNode, m_nCurveNodeKind);
        }
        if (!refused) {
            m_nodeInput.trailingCurveNodes = 1;
            SetCurveNodeKindCursor();
        } else {
            m_nCurveNodeKind = previous;
        }
        ShowOffsetResults(1);
        return 3;
    }
    switch (key) {
    case VK_BACK: m_nKeyResult = 9; return OffsetCurveDeleteLastNode(mode, stitch);
    case VK_RETURN: m_nKeyResult = 14; return OffsetCurveFinish(mode, stitch, 0);
    case VK_ESCAPE: m_nKeyResult = 13; return OffsetCurveFinish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        if (m_bRubberNode && c->GetNodeCount() >= 2 && c->GetSnappedLastPoint(&p)) {
            m_nKeyResult = 20;
            OffsetCurveTrack(p);
            // Zero tells OffsetCurveKeyUp that Ctrl has moved the node away from the mouse and
            // that it must be brought back on release.
            m_track.tracking = 0;
        }
        return 3;
    }
    case 'T':
        // The arc needs three nodes, the moving one included.
        if (m_bRubberNode && c->GetNodeCount() >= 3 && !c->IsNodeFlagged()) {
            ShowOffsetResults(0);
            int done = 0;
            {
                ToolDraw td(*this);
                done = c->CompleteArcInput(&td.ctx, -1);
            }
            if (done) m_nKeyResult = 20;
            ShowOffsetResults(1);
        }
        return 3;
    default: return 3;
    }
}

int CDrawingView::OffsetCurveKeyUp(UINT key, int mode, CObject* stitch) {
    CEdCurve* c = Punch().offsetCurve;
    if (!c) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (key == VK_CONTROL && m_bRubberNode && c->GetNodeCount() > 1 && !m_track.tracking) {
        POINT p{};
        // The last mouse position is converted anew, so the node returns under the pointer without
        // waiting for a move.
        InputPointFromDigitizer(0, m_ptMouse.x, m_ptMouse.y, p);
        OffsetCurveTrack(p);
        m_track.tracking = 1;
    } else if (key == 'T' && m_bRubberNode && c->MarkNodeFlag(FALSE)) {
        return OffsetCurveDeleteLastNode(mode, stitch);
    }
    return 3;
}

// Takes back the last input step. When InputStep reports that nothing is left, the input ends as a
// cancel, which deletes the curve.
int CDrawingView::OffsetCurveDeleteLastNode(int mode, CObject* stitch) {
    CEdCurve* c = Punch().offsetCurve;
    if (!c) return 0;
    ShowOffsetResults(0);
    BOOL rubber = m_bRubberNode;
    int none = 0;
    {
        ToolDraw td(*this);
        none = c->InputStep(&td.ctx, &rubber, m_nCurveNodeKind);
    }
    m_bRubberNode = rubber ? 1 : 0;
    if (none) return OffsetCurveFinish(mode, stitch, 1);
    ShowOffsetResults(1);
    m_nodeInput.trailingCurveNodes = c->CountTrailingCurveNodes();
    const int last = c->GetLastNodeKind();
    // The node kind in force follows the node that is now last, if its kind is one of the
    // selectable 0 to 4, and the cursor changes with it.
    if (last >= 0 && last < 5 && last != m_nCurveNodeKind) {
        m_nCurveNodeKind = static_cast<BYTE>(last);
        SetCurveNodeKindCursor();
    }
    return 3;
}

// Ends the input and settles who owns the curve. Returns 0 without a curve, 1 when it is discarded
// for a cancel or too few nodes or when the mode 1 insert is refused, and 2 otherwise. For
// example, mode 3 with one node deletes the curve, drops the pending pattern and returns 1.
int CDrawingView::OffsetCurveFinish(int mode, CObject* stitch, int cancel) {
    CEdCurve* c = Punch().offsetCurve;
    if (!c) return 0;
    if (GetCapture() == this) ReleaseCapture();
    ShowOffsetResults(0);
    {
        ToolDraw td(*this);
        if (m_bRubberNode) {
            BOOL outline = TRUE, track = FALSE;
            c->GetInputDrawFlags(&outline, &track);
            c->UpdateInputPreview(&td.ctx, outline, TRUE, track);
            // This comes before the node counts below, so they judge the curve as the ended input
            // leaves it, not with the rubber node still in play.
            c->EndInput(&td.ctx);
            m_bRubberNode = 0;
            c->DrawAllNodeMarks(&td.ctx);
            if (!c->IsLastNodeCorner()) c->UpdateInputPreview(&td.ctx, TRUE, FALSE, FALSE);
        } else {
            c->DrawAllNodeMarks(&td.ctx);
        }
    }
    const bool guide = mode >= 2 && mode <= 4;
    int result = 2;
    if (cancel || c->GetNodeCount() < 2 || !guide) {
        // Off the screen: a discarded curve, or one the document draws anew.
        ToolDraw td(*this);
        // The qualified call runs the base class drawing only. The result curves were already
        // taken off by ShowOffsetResults above.
        c->CCurve::Draw(&td.ctx, TRUE);
    }
    if (cancel || c->GetNodeCount() < 2) {
        delete c;
        if (guide) DropPendingPattern(*this);
        result = 1;
    } else if (mode == 1) {
        c->Regenerate();
        c->ClearEndNodeKinds(nullptr);
        CObject* slot = c;
        // Alt is read before the insert, so the work done there cannot change the answer.
        const bool alt = GetKeyState(VK_MENU) < 0;
        result = InsertNewObject(slot, 1) ? 2 : 1;
        if (result == 2 && alt) InsertOffsetExpansions(*this, *c);
    } else if (guide) {
        // The guide stays visible with its results, which were hidden above while the preview was
        // being cleared.
        ShowOffsetResults(1);
        {
            ToolDraw td(*this);
            c->DrawAllNodeMarks(&td.ctx);
            c->ClearEndNodeKinds(&td.ctx);
        }
        c->SetNodeEditMode(TRUE);
        // On success the curve belongs to the receiver. Otherwise it is still owned here and must
        // be deleted.
        if (!HandOverGuide(*this, stitch, c)) delete c;
    } else {
        delete c;
    }
    // By now the curve is deleted or owned elsewhere, so the pointer must go. The shown flag is
    // reset without drawing, which leaves a guide's results on the screen.
    Punch().offsetCurve = nullptr;
    Punch().offsetResultsShown = 0;
    if (mode == 1) SetToolOverlayHidden(1);
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---- the row of tool 17 ----

void RegisterOffsetCurveToolRows() {
    ToolRow row;
    // The row runs in mode 1 without a stitch object. The stitch type -1 is never looked up, since
    // only modes 2 to 4 use it.
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.OffsetCurveLButtonDown(f, p.x, p.y, 1, nullptr, -1); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.OffsetCurveLButtonUp(f, p.x, p.y, 1); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.OnNodeInputEventNoOp(f, p.x, p.y); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        return v.OffsetCurveRButtonUp(f, p.x, p.y, 1, nullptr) != 0 ? 1 : 0;
    };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.OffsetCurveMouseMove(f, p.x, p.y, 1); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT, UINT) { v.OffsetCurveKeyDown(k, 1, nullptr); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT, UINT) { v.OffsetCurveKeyUp(k, 1, nullptr); };
    row.setCursor = [](CDrawingView& v, UINT) { return v.SetCurveNodeKindCursor(); };
    RegisterToolRow(kToolOffsetCurve, row);
}
