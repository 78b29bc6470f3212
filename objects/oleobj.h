// COleObj: an embedded document of another program placed in a layer, and
// COleItem, the embedded item it owns. No program runs embedded items here:
// the item keeps its stored bytes unchanged and is never activated, and the
// object draws a placeholder (its rectangle framed, with both diagonals).
#pragma once
#include <vector>

#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CDocument;
class COleObj;
class CPolyLine;
struct AffineMatrix;
struct DesignStatistics;
struct DocOpRequest;
struct DrawContext;
struct PickRequest;

class COleItem : public CObject {
    DECLARE_SERIAL(COleItem)
public:
    // The compound-file signature that every embedded storage begins with.
    static constexpr BYTE kStorageSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // At most this many bytes of the item's own fields precede its storage.
    static constexpr int kMaxLeadingBytes = 256;

    COleItem() = default;
    // Enters the document's item list.
    COleItem(CDocument* document, COleObj* owner);
    ~COleItem() override;
    COleItem(const COleItem&) = delete;
    COleItem& operator=(const COleItem&) = delete;

    // The item's leading fields, the storage as a 32-bit byte count and its
    // bytes, then its trailing int32; read by that framing and written back
    // byte for byte. A storage without the signature, or a count beyond the
    // data, fails the load naming the embedded object.
    void Serialize(CArchive& ar) override;
    // A blank item holds no storage.
    bool IsBlank() const { return m_storage.empty(); }
    void CopyBytesFrom(const COleItem& other);
    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document);
    // The extent last reported for the item (0.01 mm); false when it has
    // none. Nothing here runs the item's program, so only an extent handed
    // in by whoever made the item is known.
    bool GetCachedExtent(SIZE& out) const;
    void SetCachedExtent(const SIZE& extent);
    void ClearCachedExtent() { m_bHasExtent = false; }
    // Resizes the owner to the item's extent: a known object keeps its
    // top-left corner, a new one (extent 0, 0) grows around its centre.
    // Answers 1 when the owner changed.
    int UpdateExtent();
    // Item states of an embedded item; 3 and 4 are active in place.
    enum { kStateEmpty = 0, kStateLoaded = 1, kStateOpen = 2, kStateActive = 3, kStateActiveUI = 4 };
    int GetItemState() const { return m_nItemState; }
    bool IsInPlaceActive() const { return m_nItemState == kStateActive || m_nItemState == kStateActiveUI; }

    COleObj* m_pOwner = nullptr;
    std::vector<BYTE> m_leading;
    std::vector<BYTE> m_storage;
    int m_nTrailing = 0;

private:
    CDocument* m_pDocument = nullptr;
    SIZE m_cachedExtent = {0, 0};
    bool m_bHasExtent = false;
    int m_nItemState = kStateLoaded;
};

class COleObj : public CObject {
    DECLARE_SERIAL(COleObj)
public:
    static constexpr int kTypeCode = 10100;
    static constexpr int kVersion = 0;

    COleObj();
    explicit COleObj(const RECT& rect);
    ~COleObj() override;
    COleObj(const COleObj&) = delete;
    COleObj& operator=(const COleObj&) = delete;

    void Serialize(CArchive& ar) override;
    void Draw(DrawContext* ctx);
    // A copy with a copy of the item's bytes; null without an item.
    COleObj* Clone() const;
    void CopyFrom(const COleObj& other);
    void Transform(const AffineMatrix& m, int x, int y, int useGivenHandle);
    void Offset(int dx, int dy);
    int ClearEditing() {
        m_bEditing = 0;
        return 0;
    }
    // Repaints the object's area in every view of its document.
    void Invalidate();

    // Selection as a closed shape over the rectangle's outline. A pick
    // request whose second word is set never picks an embedded object, and
    // the point must lie in the bounds themselves.
    int SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int SelectInRect(const RECT& rect, RECT* out, int mode);
    int SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode);
    int PtInside(int x, int y) const;
    // The four corners of the bounds as a closed polyline of line nodes.
    int GetOutlinePolyline(CPolyLine& out) const;
    // Appends a new closed polyline of the bounds (five points).
    void CollectOutlineCurves(CObList& out) const;
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // Transform, unite bounds and the two match codes; nothing else.
    COleObj* ApplyRequest(DocOpRequest* request, int testOnly);

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    COleItem* m_pItem = nullptr;
    SIZE m_extent = {0, 0};
    RECT m_rcPosition = {0, 0, 0, 0};
    CDocument* m_pDocument = nullptr;
    int m_bSelected = 0;
    int m_bEditing = 0;
    CObList m_attached;  // owned, neither stored nor copied
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied
};
