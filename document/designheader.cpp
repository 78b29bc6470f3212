// The design header: the statistics and the two preview pictures that a
// design file carries for browsers and previews.
#include <algorithm>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/vectorstate.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/blockdraw.h"
#include "view/drawcontext.h"

namespace {

constexpr int kSmallPreview = 32;
constexpr int kLargePreviewWidth = 80;
constexpr int kLargePreviewHeight = 60;
constexpr int kCategoryVector = 0;

struct HeaderCounts {
    int drawing = 0;
    int vector = 0;
    int text = 0;
    int groups = 0;
    int embedded = 0;
};

// Counts an object and, for a group, its members at any depth. A group of two vector shapes and
// one text adds 4 to drawing, 2 to vector and 1 each to text and groups. An empty group adds to
// drawing alone.
void CountObject(CObject* obj, HeaderCounts& c) {
    const ObjectType t = ObjectTypeOf(obj);
    ++c.drawing;
    if (t == ObjectType::Group) {
        const CObList& members = static_cast<CGroup*>(obj)->m_members;
        if (!members.IsEmpty()) ++c.groups;
        for (POSITION pos = members.GetHeadPosition(); pos;) CountObject(members.GetNext(pos), c);
        return;
    }
    // Text and OLE objects are tested before the category, so an object lands in one of the three
    // counters at most.
    if (t == ObjectType::Text || t == ObjectType::Word) ++c.text;
    else if (t == ObjectType::Ole) ++c.embedded;
    else if (GetObjectCategory(t) == kCategoryVector) ++c.vector;
}

}  // namespace

// Joins two sources: a walk over the objects as drawn, and the statistics of the design compiled
// for the machine. Objects on the grid layer enter neither the object counts nor the walk's stitch
// statistics.
void CDrawingDoc::CollectDesignInfo(DesignInfo& info, int& drawingObjects, int& vectorObjects, int& textObjects) {
    InitDesignInfo(info);
    HeaderCounts counts;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (layer->IsGridLayer()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            CObject* obj = layer->m_objects.GetNext(p);
            CountObject(obj, counts);
            CountObjectStitches(obj, info);
        }
    }
    // When the design does not compile, info keeps what the walk above left in it. The embedded
    // and group counts are set afterwards, so the header gets those of CountObject.
    CollectCompiledStatistics(*this, info);
    info.embeddedCount = counts.embedded;
    info.stats.nGroups = counts.groups;
    drawingObjects = counts.drawing;
    vectorObjects = counts.vector;
    textObjects = counts.text;
}

// The three flags work independently: info renews the statistics, small and large the preview
// pictures. A picture whose flag is 0 is neither emptied nor drawn.
void CDrawingDoc::UpdateHeader(int info, int small, int large) {
    // The walks over the design below follow the view's paint.
    stitchora::ClearUpperVectorState();
    DesignHeader& h = m_header;
    if (info) {
        DesignInfo record;
        int drawing = 0, vector = 0, text = 0;
        CollectDesignInfo(record, drawing, vector, text);
        RecalcExtent(nullptr, 0, 0);
        // This counts the whole layer list, the grid layer included, unlike the object counts
        // beside it.
        h.m_nLayerCount = static_cast<int>(m_layers.GetCount());
        h.m_nGroupCount = record.stats.nGroups;
        h.m_nObjectCount = drawing;
        h.m_nVectorCount = vector;
        h.m_nTextCount = text;
        h.m_nPictureCount = static_cast<int>(record.pictures.GetSize());
        h.m_nEmbeddedCount = record.embeddedCount;
        h.m_nStitchObjectCount = record.stats.nStitchObjects;
        h.m_strInfo = record.text;
        h.m_dPrecision = m_output.machine.dPrecision;
        h.m_rcStitchInfo = record.stitchRect;
        h.m_ptFirstStitch = record.firstStitch;
        h.m_ptLastStitch = record.lastStitch;
        h.m_dThreadLength = record.threadLength;
        h.m_dUpperThreadLength = record.upperThreadLength;
        h.m_dBobbinThreadLength = record.bobbinThreadLength;
        int* words[] = {&h.m_nColorCount, &h.m_nColorChangeCount, &h.m_nStitchCount, &h.m_nJumpCount,
                        &h.m_nTrimCount};
        // The pointers above stand in the order of the first five StatWord values and must stay
        // so. The sixth word is not used; the stitch object count comes from record.stats.
        for (int i = 0; i < 5; ++i) *words[i] = record.statWords[i];
        h.m_colorBlocks = record.colourBlocks;
    }
    // The old picture goes before drawing starts, so a failed rendering leaves an empty one and
    // not a picture of an earlier state.
    if (small) h.m_iconSmall.Empty();
    if (large) h.m_iconLarge.Empty();
    if (!small && !large) return;
    // Previews are drawn off screen; no window is needed.
    CDC screen;
    // Without a device context the statistics stay updated and the requested pictures stay empty.
    if (!screen.CreateCompatibleDC(nullptr)) return;
    struct Picture {
        int flag;
        int w, h;
        CDibmp* target;
    } pictures[] = {{small, kSmallPreview, kSmallPreview, &h.m_iconSmall},
                    {large, kLargePreviewWidth, kLargePreviewHeight, &h.m_iconLarge}};
    // The pictures share one walk of the stitches: a large design is
    // mostly stitches that stay in one pixel of either picture.
    ViewMapping mappings[2];
    // Mappings are packed from the front, so shown is both the next free place and the count: with
    // only large asked for, mappings[0] is the large picture's and shown is 1.
    int shown = 0;
    for (const Picture& p : pictures)
        if (p.flag)
            mappings[shown++] = PreviewMapping(RECT{0, 0, p.w, p.h}, p.w, p.h, h.m_nPreviewMarginX,
                                               h.m_nPreviewMarginY);
    stitchora::ClearUpperVectorState();
    // Stays alive through the loop below, which renders from it. The mappings use the same sizes
    // and margins as the RenderPreview calls, and the two must be changed together.
    const SharedPreviewRuns shared(mappings, shown, true);
    for (const Picture& p : pictures) {
        if (!p.flag) continue;
        CBitmap bitmap;
        const RECT r = {0, 0, p.w, p.h};
        if (RenderPreview(r, bitmap, &screen, p.w, p.h, h.m_nPreviewMarginX, h.m_nPreviewMarginY,
                          h.m_clrPreviewBack))
            p.target->LoadPicture(bitmap);
    }
    // The previews are Qt's drawing; the points written next are not.
    stitchora::ClearUpperVectorState();
}
