/*
 * Registers two fills with MFC, frees the previews and frames of CDupFill, and copies and stores
 * the settings of CEdgeSat. An edge satin takes the satin part first and then the offset settings
 * into m_pEdge. Its copy constructor and SetParams also push m_pEdge into the rail guide, while
 * CopyFillFrom leaves the rail as it was.
 */
#include "foundation/objectlist.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"

IMPLEMENT_SERIAL(CDupFill, CStitchFill, 0)
IMPLEMENT_SERIAL(CEdgeSat, CSatin, 0)

CDupFill::CDupFill(const CDupFill& source) : CDupFillBase(kType, source) {
    // The base has just copied the whole record, so these two are reset after it: a copy starts at
    // scale 1 without rotation.
    m_params.scale = 1.0;
    m_params.rotation = 0.0;
}

CDupFill::~CDupFill() { DeleteFrames(); }

// Shared by the destructor and CopyFillFrom. The pointers are nulled so that a second call finds
// nothing left to delete.
void CDupFill::DeleteFrames() {
    m_bKeepFrames = 0;
    delete m_pFramePreview;
    m_pFramePreview = nullptr;
    delete m_pDragPreview;
    m_pDragPreview = nullptr;
    if (m_pFrameList) {
        // A CObList does not delete its elements, so they go before the list.
        DeleteAllObjects(*m_pFrameList);
        delete m_pFrameList;
        m_pFrameList = nullptr;
    }
}

void CDupFill::CopyFillFrom(const CStitchFill* source) {
    CDupFillBase::CopyFillFrom(source);
    DeleteFrames();
}

CEdgeSat::CEdgeSat() : CSatin(kType), m_pEdge(std::make_unique<CEdCurve>()) {
    m_pEdge->m_nSideMode = CEdCurve::kBothSides;
    m_pEdge->m_dWidth1 = kEdgeWidth;
    m_pEdge->m_dWidth2 = kEdgeWidth;
}

CEdgeSat::CEdgeSat(const CEdgeSat& source) : CEdgeSat() {
    CSatin::SetParams(source, 0);
    m_pEdge->CopyOffsetParams(source.m_pEdge.get(), FALSE);
    UpdateLinkedEdgeCurve();
}

void CEdgeSat::CopyFillFrom(const CStitchFill* source) {
    CSatin::CopyFillFrom(source);
    if (const auto* edge = dynamic_cast<const CEdgeSat*>(source)) m_pEdge->CopyOffsetParams(edge->m_pEdge.get(), FALSE);
}

int CEdgeSat::SetParams(const CSatinBase& source, int regenerate) {
    // Passing 0 holds generation back until the rail has the new edge settings; otherwise the
    // stitches would follow the old offset.
    CSatin::SetParams(source, 0);
    if (const auto* edge = dynamic_cast<const CEdgeSat*>(&source)) m_pEdge->CopyOffsetParams(edge->m_pEdge.get(), FALSE);
    UpdateLinkedEdgeCurve();
    if (regenerate) GenerateStitches();
    return 1;
}

void CEdgeSat::Serialize(CArchive& ar) {
    CSatin::Serialize(ar);
    CCurve::ExchangeVersion(ar, kClassVersion, "CEdgeSat");
    m_pEdge->Serialize(ar);
    ShowObjectStorageProgress(ar);
}

void CEdgeSat::UpdateLinkedEdgeCurve() {
    if (HasTextGuide()) return;
    CObject* guide = GetGuideOfRole(kRoleOutline);
    if (guide && ObjectTypeOf(guide) == ObjectType::EdCurve)
        static_cast<CEdCurve*>(guide)->CopyOffsetParams(m_pEdge.get(), TRUE);
}
