// What a change of the design touched, so that the view repaints exactly
// that: the extents and looks of the objects and layers taken before the
// change and compared with those after it.
#pragma once
#include <unordered_map>
#include <vector>

#include "platform/base/wintypes.h"

class CDrawingDoc;
class CDrawingView;
class CLayer;
class CObject;
class CUndoRecord;

class DesignExtents {
public:
    // Takes the design as it is now; the objects at the record's index
    // pairs (its merged steps' too) count as changed whatever they look
    // like after, since a step may change an object in place.
    DesignExtents(CDrawingView& view, const CUndoRecord* step);
    // Invalidates in the view the old and the new extents of every object
    // that came, went, moved, changed its draw order, its selection or its
    // layer's look, or stands at the record's pairs, with the link lines to
    // its sewn neighbours when they are shown; the whole window when
    // the thread colours or the stitch cursor changed (the cursor greys or
    // marks stitches all over the design).
    void InvalidateChanges() const;

private:
    struct ObjectState {
        RECT rect;
        const CLayer* layer;
        int order;  // among the objects of the design, in draw order
        int selected;
        int editing;
        bool stitches;  // sewn: a link line joins it to the stitch objects before and after
    };
    struct LayerLook {
        int visible;
        int monochrome;
        COLORREF colour;
    };
    void AddNamedRects(std::vector<RECT>& out) const;
    // The link lines that a change of the sewn objects moved: between each
    // changed object and its sewn neighbours, and between neighbours that
    // came together or apart, before and after the change.
    void AddLinkRects(const std::unordered_map<const CObject*, ObjectState>& now,
                      const std::vector<const CObject*>& changed, std::vector<RECT>& out) const;
    std::unordered_map<const CObject*, ObjectState> TakeObjects() const;
    std::unordered_map<const CLayer*, LayerLook> TakeLayers() const;

    CDrawingView& m_view;
    const CUndoRecord* m_step;
    std::unordered_map<const CObject*, ObjectState> m_objects;
    std::unordered_map<const CLayer*, LayerLook> m_layers;
    std::vector<RECT> m_named;
    std::vector<COLORREF> m_threads;
    int m_cursorCurrent = 0;
    int m_cursorTotal = 0;
};
