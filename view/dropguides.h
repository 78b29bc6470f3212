// CViewDropGuides: the drop menu's commands that hand the dragged objects to
// the stitch object they were released on: as vector textures, satin-texture
// boundaries or outlines and holes, as the main pattern, or as twill and
// pattern texture boundaries. It keeps nothing of its own: the drag record
// and the selection are the view's. The view's command groups offer it
// every command with the other groups (view/commands/commandgroups.h).
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "view/commands/viewcommandtarget.h"

class CDrawingView;
class CObject;
class CObjectPosArray;
class CUndoRecord;
struct ObjectIndexPair;
struct ObjectPos;

class CViewDropGuides : public CViewCommandTarget {
public:
    explicit CViewDropGuides(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewDropGuides(const CViewDropGuides&) = delete;
    CViewDropGuides& operator=(const CViewDropGuides&) = delete;

    // Commands 5030, 5031, 5034, 5032, 5033, 5035 and 5036 of the drop menu.
    void OnDropMakeVectorTexture();
    void OnDropMakeSatinTextureBoundary();
    void OnDropMakeStitchOutline();
    void OnDropMakeVectorPattern();
    void OnDropMakeBitmapPattern();
    void OnDropMakeTwillBoundary();
    void OnDropMakePatternBoundary();
    // The objects at positions, moved by vector, become guides of the role
    // (16 vector texture, 17 satin-texture boundary, 1 outline or hole) of
    // the stitch object at target; 1 when done.
    int AddSelectionAsGuides(const CObjectPosArray& positions, const ObjectPos& target, int role, POINT vector);
    // The objects at positions become the main vector pattern of the stitch
    // object at target; 1 when done.
    int AddSelectionAsPattern(const CObjectPosArray& positions, const ObjectPos& target);
    // The objects at positions, moved by vector, become texture boundaries
    // of the kind (703 twill, 700 pattern) of the stitch object at target,
    // each paired with its own copy of the texture; 1 when done.
    int AddSelectionAsTextureBoundaries(const CObjectPosArray& positions, const ObjectPos& target, int kind,
                                        POINT vector);
    // After a change that took the selection out of the design: the object
    // at pos alone selected and current, the stitch cursor recounted, the
    // old frame (design units) and the new one repainted.
    void SelectObjectAlone(const ObjectPos& pos, const RECT& oldFrame);
    // The object at pos taken out of the design, neither selected nor in
    // node editing. With a record the record keeps it (and its place, when
    // given) and a copy comes back; null when nothing was there or no copy
    // could be made.
    CObject* TakeOutForDrop(const ObjectPos& pos, CUndoRecord* record, const ObjectIndexPair* place);

    DECLARE_MESSAGE_MAP()
};
