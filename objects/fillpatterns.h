// The pattern objects that stitch fills keep in their pattern lists: vector
// patterns (a tile of drawing objects), bitmap patterns (a dot matrix) and
// slant textures (twill settings).
#pragma once
#include "foundation/records_stitch.h"
#include "platform/base/collections.h"
#include "platform/base/intarray.h"

struct AffineMatrix;
struct DrawContext;

class CVectorPattern : public CObject {
    DECLARE_SERIAL(CVectorPattern)
public:
    CVectorPattern();
    // A pattern of the one object, moved so that its bounds start at (0, 0).
    explicit CVectorPattern(CObject* object);
    ~CVectorPattern() override;
    CVectorPattern(const CVectorPattern&) = delete;
    CVectorPattern& operator=(const CVectorPattern&) = delete;

    void Serialize(CArchive& ar) override;
    CVectorPattern* Clone() const;
    void CopyFrom(const CVectorPattern* source);
    // Name "draw", the other strings empty, every number 0.
    void Reset();
    // Primitive drawing objects of the list.
    int CountObjects() const;
    // Moves the objects to the origin and takes width and height from them;
    // setAll also sets spacings, offsets and the reference words.
    void RecalcExtent(int setAll);
    // Each object in the colour; the last draw's answer, 0 when empty.
    int DrawInColour(DrawContext* ctx, COLORREF colour);
    // Transforms the objects, moves them to the origin and takes the extent;
    // 0 for an empty list, 1 when the result has no bounds.
    int TransformToOrigin(const AffineMatrix* m);

    PatternHeader m_params;
    CObList m_objects;

private:
    // Bounds of the objects, moved to the origin when they start elsewhere;
    // false when the union is a point.
    bool MoveToOrigin(RECT& bounds);
};

class CBitmapPattern : public CObject {
    DECLARE_SERIAL(CBitmapPattern)
public:
    void Serialize(CArchive& ar) override;
    CBitmapPattern* Clone() const;
    // Record, both words and both arrays.
    void CopyFrom(const CBitmapPattern* source);

    PatternHeader m_params;
    int m_nWord1 = 0;
    int m_nWord2 = 0;
    CIntArray m_array1;
    CIntArray m_array2;
};

// The slant-texture record as the fill engines take it.
struct SlantTextureEngineRecord {
    int roundedStep = 0;
    double step = 0.0;
    double offsetA = 0.0;
    double offsetB = 0.0;
    int repeat = 0;
    int refX = 0;
    int refY = 0;
};

class CSlantTexture : public CObject {
    DECLARE_SERIAL(CSlantTexture)
public:
    CSlantTexture() = default;
    CSlantTexture(const CSlantTexture& other) : CObject(), m_params(other.m_params) {}
    CSlantTexture& operator=(const CSlantTexture&) = delete;

    void Serialize(CArchive& ar) override;
    CSlantTexture* Clone() const { return new CSlantTexture(*this); }
    void CopyFrom(const CSlantTexture* source) {
        if (source) m_params = source->m_params;
    }
    void FillEngineRecord(SlantTextureEngineRecord& out) const;

    SlantTextureParams m_params;
};
