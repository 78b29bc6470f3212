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
struct AffineMatrix;
struct DrawContext;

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

    COleObj* m_pOwner = nullptr;
    std::vector<BYTE> m_leading;
    std::vector<BYTE> m_storage;
    int m_nTrailing = 0;

private:
    CDocument* m_pDocument = nullptr;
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

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    COleItem* m_pItem = nullptr;
    SIZE m_extent = {0, 0};
    RECT m_rcPosition = {0, 0, 0, 0};
    CDocument* m_pDocument = nullptr;
    int m_bSelected = 0;
    int m_bEditing = 0;
    CObList m_attached;  // owned, neither stored nor copied
};
