// CNodeEditTool, tool 6: a press picks a node of the current object, a drag
// moves the selected nodes with snapping as one undo step, a click on a
// segment lets the object act on it, a band selects the nodes inside it and
// a click elsewhere makes another object current. Its keys delete the
// selected nodes, change their kind and step the selection; a double click
// on a node opens the node-edit dialog.
//
// The sub-states commands arm on tool 6 are served here too: the target
// picks, the motif's reference line and the guide input of the current
// stitch object (the view's, reached through the context). A guide line
// grabbed by a press is dragged by the view's guide-line drag.
#pragma once
#include <memory>

#include "foundation/hittest.h"
#include "view/tools/tool.h"

class CMotifLineTool;

class CNodeEditTool : public CTool {
public:
    // The drag under way: none; a press on a node or segment of the current
    // object; a press beside it that ends as a click or a band.
    enum class Step { Idle, Nodes, Band };

    explicit CNodeEditTool(CToolContext& context);
    ~CNodeEditTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnDoubleClick(UINT flags, POINT client) override;
    void OnRightPress(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;
    int SetCursor() override;

    // The cursor of a hit code (1 node, 2 outline, 3, 100-108 guide lines)
    // in the sub-state; 1 when one was shown.
    int ShowCursorFor(int hitCode);

    Step GetStep() const { return m_step; }
    // The last press hit the current object, and what it hit.
    bool NodeHit() const { return m_nodeHit; }
    const HitTestInfo& Hit() const { return m_hit; }
    // The motif's reference line of the sub-state a command arms.
    CMotifLineTool& MotifLine();

private:
    // The press that started the drag, and where the pointer has been.
    struct Drag {
        bool shown = false;  // the band is on the screen, or the nodes have moved
        POINT anchorClient = {0, 0};
        POINT previousClient = {0, 0};
        POINT currentClient = {0, 0};
        POINT anchorDesign = {0, 0};
        POINT previousDesign = {0, 0};
        POINT currentDesign = {0, 0};
    };

    void BeginDrag(UINT flags, POINT client);
    void DragTo(UINT flags, POINT client);
    void EndDrag(UINT flags, POINT client);
    // A release that hit nothing of the current object; true when it was a
    // click inside that object that hits it again at the point (local).
    bool ReleaseOffObject(UINT flags, POINT client, HitTestInfo& local);
    void HandleKey(UINT key, UINT repeat, UINT flags);
    void Escape(CObject* obj);
    void StepNode(CObject* obj, int code);
    void HandleDoubleClick(POINT client);
    // Bits 0 (entry) and 1 (exit) of the points that stood at their
    // automatic places before the drag, when they are to follow the rails.
    int EntryExitAtRails(CObject* obj) const;
    void FinishEntryExit(CObject* obj, int bits, const POINT kept[2]);

    Step m_step = Step::Idle;
    Drag m_drag;
    bool m_nodeHit = false;
    HitTestInfo m_hit;
    // The current object before the node drag.
    std::unique_ptr<CObject> m_backup;
    std::unique_ptr<CMotifLineTool> m_motifLine;
};
