// CImage: a raster picture placed in a layer for the designer to trace
// over. It keeps the picture as a packed device-independent bitmap, its
// placement as an accumulated affine transform with a frame rectangle in
// design units, and a resampled copy while the transform rotates, shears or
// mirrors it.
#pragma once
#include <memory>
#include <vector>

#include "foundation/records_header.h"
#include "geometry/matrix.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CBitmap;
class CDC;
class CPalette;
class CPolyLine;
class CRasterImage;
class CStringArray;
struct BITMAPINFOHEADER;
struct DocOpRequest;
struct DrawContext;
struct PickRequest;
struct ViewMapping;

class CImage : public CObject {
    DECLARE_SERIAL(CImage)
public:
    static constexpr int kTypeCode = 100;
    static constexpr int kVersion = 0;
    static constexpr int kPictureVersion = 0;

    CImage();
    ~CImage() override;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Version, header, style, origin, pixel size, rotated flag, transform,
    // then the picture block (version, byte count, the packed bitmap).
    void Serialize(CArchive& ar) override;

    // ---- construction and copying ----
    // Takes a copy of a packed bitmap; 0 when it fails the bitmap check
    // (CheckPackedDib). The frame is emptied and the physical size derived
    // from the bitmap's resolution.
    int SetFromDib(const BYTE* dib, size_t size);
    // Takes a 24-bit copy of a rendered bitmap; 0 for an empty one.
    int SetFromBitmap(const CBitmap& bitmap);
    CImage* Clone() const;
    void CopyFrom(const CImage* other);
    void DeleteCachedBitmap(int alsoPalette);
    bool HasPicture() const { return !m_dib.empty(); }
    // The colour table as a palette; none for 16, 24 and 32 bits.
    std::unique_ptr<CPalette> CreatePaletteObject() const;
    // For a picture with its bitmap: the count goes up by one and the line
    // "RGB-<bits> bits,<bytes> bytes,<w>x<h>mm" (frame in millimetres) is
    // appended.
    void AddStatisticsLine(int& pictureCount, CStringArray& lines) const;

    // ---- physical size ----
    // Pels per metre below 1 keep the picture's own resolution, else the
    // screen's. 0 without a picture.
    int SetPhysicalSize(double pelsX, double pelsY);
    int FixResolution(int reset);
    // Dots per inch; 0 or less keeps the picture's own resolution.
    int SetPixelSize(double dpiX, double dpiY);

    // ---- files (imagefile.cpp) ----
    // Reads a picture file chosen by its extension; non-zero when the
    // picture holds a bitmap afterwards. A refused file leaves the reader's
    // own reason, where it gives one, in LoadFailure().
    int LoadPictureFile(const char* path);
    const CString& LoadFailure() const { return m_strLoadFailure; }
    // For a reader that refuses a file with its reason.
    void SetLoadFailure(const CString& reason) { m_strLoadFailure = reason; }
    // Writes the picture as drawn; the format follows the extension. 1 when
    // written, 0 when it could not be (a type without a writer included).
    int SavePictureFile(const char* path);
    int SaveAsBmp(const char* path);
    // The picture as drawn written by the PCX writer.
    int SaveAsPcx(const char* path);
    // A rendered bitmap (the simulated stitch picture) written at the given
    // dots per inch; the format follows the extension. 1 when written, 0 for
    // a failed write or a type without a writer.
    static int SaveSimulatedPicture(const char* path, const CBitmap& bitmap, double dpiX, double dpiY);
    // Whether SavePictureFile can write files of this type code.
    static bool CanSaveType(int fileType);
    // The picture as drawn (the stored bitmap when it is only moved, else a
    // resampled copy) handed to a raster picture; 0 without a picture.
    int GetDrawnDib(CRasterImage& raster);
    // The read and write slots of the picture-file classes: 1 when the
    // picture was filled or the file written. A plain picture reads and
    // writes nothing.
    virtual int ReadFile(const char* path) { return 0; }
    virtual int WriteFile(const char* path) { return 0; }

    // ---- transform (imagetransform.cpp) ----
    void Transform(const AffineMatrix& m);
    int BuildRotatedDib();
    int RestoreInitialState(int reset);
    void Offset(int dx, int dy);
    // Colour-table entries (1, 4 and 8 bits) or the bytes of a 24-bit
    // picture shifted by delta, clamped to 0-255; 16 and 32 bits stay.
    void AdjustBrightness(int delta);
    // This picture's colours become the source's shifted by delta; the
    // source has the same size and depth.
    void AdjustBrightnessFrom(const CImage* source, int delta);

    // ---- selection and generic operations ----
    void SetLocked(int locked) { m_header.editable = locked ? 0 : 1; }
    int SetSelected(int value);
    int ClearEditing() {
        m_bEditing = 0;
        return 0;
    }
    int HitTestPoint(int x, int y, RECT* out, int kind, PickRequest* request);
    int IsPointInside(int x, int y) const;
    int HitTestRect(const RECT& pick, RECT* out, int kind);
    // Selected by kind when the frame lies in the lasso (lasso data: the
    // crossing switch first).
    int SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* out, int kind);
    int UpdateSelection(int hit, RECT* out, int kind);
    // Appends a closed polyline through the four frame corners.
    void AddOutlinePolygon(CObList& out) const;
    CObject* ApplyOperation(DocOpRequest* request, int queryOnly);

    // ---- drawing (imagedraw.cpp) ----
    void Draw(DrawContext* ctx);
    // The natural rectangle's corners mapped through the transform, and on
    // to the device through the mapping when given.
    void GetCorners(POINT out[4], const ViewMapping* mapping = nullptr, bool withScroll = true);
    // The quadrilateral clipped to the device rectangle: -1 nothing
    // visible, 0 no clip needed, 1 the quadrilateral itself, 2 the polygon
    // in out (at most 16 points, sorted by angle about their centroid).
    static int ClipQuadToRect(const RECT& rect, const POINT corners[4], POINT out[16], int& count);
    // A device bitmap of the drawn bitmap at its pixel size; the cached one
    // passes to the caller.
    int GetDeviceBitmap(CBitmap& out, CDC* dc);
    // The drawn bitmap stretched onto the device rectangle; a negative
    // width or height is the pixel size.
    int DrawAt(CDC* dc, int x, int y, int width, int height);

    // ---- packed-bitmap access ----
    // The header of the stored (or rotated) bitmap; false without one.
    bool GetDibHeader(BITMAPINFOHEADER& out, bool rotated = false) const;
    // The bitmap as drawn: the rotated copy while rotated, else the stored one.
    const std::vector<BYTE>& DrawnDib() const { return m_bRotated && !m_rotDib.empty() ? m_rotDib : m_dib; }

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    int m_nWidth = 0;   // pixels of the bitmap that is drawn
    int m_nHeight = 0;
    int m_bRotated = 0;
    AffineMatrix m_transform;
    std::vector<BYTE> m_dib;     // the packed bitmap: header, colour table, rows
    std::vector<BYTE> m_rotDib;  // the resampled copy while rotated
    int m_bSelected = 0;
    int m_bEditing = 0;
    CObList m_attached{10};  // owned; not stored
    CObList m_history{10};   // CUndoRecord steps (owned); neither stored nor copied

private:
    // Frame, header centre and handle, and origin together.
    void SetFrame(const RECT& frame);
    // The natural extent in design units of the stored bitmap; false
    // without a resolution.
    bool NaturalExtent(int& widthUnits, int& heightUnits) const;
    // The natural rectangle's corners through the transform, in design
    // units (top-left, top-right, bottom-right, bottom-left of the picture);
    // false without a resolution (the corners then meet at the origin's image).
    bool TransformedCorners(POINT out[4]) const;
    // Writes pels per metre into the stored header.
    void StoreResolution(LONG x, LONG y);
    // Takes the checked bitmap as the stored one; the placement stays.
    bool TakeDib(std::vector<BYTE> dib);
    // The cached device bitmap for dc, made when missing or made for
    // another device context; false when it cannot be made.
    bool MakeCachedBitmap(CDC* dc);
    // The drawn bitmap made ready for drawing, kept until the picture's
    // pixels change, and the device context it was made for.
    std::unique_ptr<CBitmap> m_pCached;
    const CDC* m_pCachedFor = nullptr;
    std::unique_ptr<CPalette> m_pPalette;
    CString m_strLoadFailure;
};

// A packed bitmap's header-plus-colour-table size: 40 and 2, 16 or 256
// four-byte entries for 1, 4 and 8 bits per pixel, none above.
int GetDibHeaderSize(const BITMAPINFOHEADER& h);
