#include "shell/objectproperties.h"

#include <cmath>
#include <map>
#include <memory>

#include "foundation/restext.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "lettering/text.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "ui/sheets/curvepages.h"
#include "ui/sheets/curveshapepages.h"
#include "ui/sheets/fillsheets.h"
#include "ui/sheets/grouppage.h"
#include "ui/sheets/imagesheet.h"
#include "ui/sheets/vectorshapemeshpages.h"
#include "ui/sheets/vectorsheetole.h"
#include "ui/sheets/vectorshapepages.h"
#include "ui/sheets/slanttexturesheet.h"
#include "ui/sheets/satinsheets.h"
#include "ui/sheets/specialshapesheets.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/textsheet.h"
#include "ui/sheets/vectorpatternsheet.h"

namespace {

constexpr UINT kArtTextCaption = 4045, kTextCaption = 4046;

int RunGroupSheet(const PropertySheetCall& call) {
    auto* group = dynamic_cast<CGroup*>(call.object);
    if (!group) return kNoPropertySheet;
    CGroupSheet sheet(call.parent, group, call.apply);
    return static_cast<int>(sheet.DoModal());
}

// The container form: the sheet only reports the transform, the caller
// applies it.
int RunGroupContainerSheet(const PropertySheetCall& call) {
    auto* group = dynamic_cast<CGroup*>(call.object);
    if (!group) return kNoPropertySheet;
    CGroupSheet sheet(call.parent, group, 1);
    sheet.m_page.m_bApplyOnOK = 0;
    const int result = static_cast<int>(sheet.DoModal());
    if (result == IDOK && call.matrix) MatrixCopy(*call.matrix, sheet.m_page.m_result);
    return result;
}

// An embedded object's container form: the page leaves its transform for
// the caller, which records it as one step.
int RunOleContainerSheet(const PropertySheetCall& call) {
    if (!dynamic_cast<COleObj*>(call.object)) return kNoPropertySheet;
    COleObjSheet sheet(call.parent, call.object, 1, 0);
    sheet.m_page.m_bApplyDirect = 0;
    const int result = static_cast<int>(sheet.DoModal());
    if (result == IDOK && call.matrix) MatrixCopy(*call.matrix, sheet.m_page.m_matrix);
    return result;
}

bool ImageSheetIsIdentity(const AffineMatrix& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m.m[r][c] - (r == c ? 1.0 : 0.0)) > 1e-9) return false;
    return true;
}

// A picture's sheet changes the picture at Apply and at OK; what both did
// comes back as one transform and the picture is left as it was, so that
// the caller records the whole change as one step (also a change that
// Apply made before Cancel).
int RunImageContainerSheet(const PropertySheetCall& call) {
    auto* picture = dynamic_cast<CImage*>(call.object);
    if (!picture) return kNoPropertySheet;
    std::unique_ptr<CImage> before(picture->Clone());
    AffineMatrix back;
    if (!before || !MatrixInverse(before->m_transform, back)) return IDCANCEL;
    CImageSheet sheet(call.parent, picture, picture->m_header.editable);
    sheet.DoModal();
    AffineMatrix change;
    MatrixCopy(change, back);
    MatrixMultiply(change, picture->m_transform);
    picture->CopyFrom(before.get());
    if (ImageSheetIsIdentity(change)) return IDCANCEL;
    if (call.matrix) MatrixCopy(*call.matrix, change);
    return IDOK;
}

int RunTextSheet(const PropertySheetCall& call) {
    auto* text = dynamic_cast<CText*>(call.object);
    if (!text) return kNoPropertySheet;
    const CString caption = LoadResString(text->m_bArtText ? kArtTextCaption : kTextCaption, 0);
    CTextSheet sheet(text, 1, caption, call.parent, UINT(call.page), 0);
    const int result = static_cast<int>(sheet.DoModal());
    if (result != IDOK) return result;
    // The edit page leaves the new string and font to its owner, and the
    // shape page only writes the shape number: the text is built again.
    sheet.m_editPage.Apply();
    if (text->m_bArtText) text->ReapplyArtText();
    return result;
}

// An object's sheet (vector or stitch object, tape) with value 1; a call
// that does not apply its result opens the sheet in its reduced form, as on
// a default object.
template <class Sheet>
int RunVectorSheet(const PropertySheetCall& call) {
    Sheet sheet(call.parent, call.object, 1, call.apply ? 0 : 1);
    return static_cast<int>(sheet.DoModal());
}

// The edge satin opens the satin sheet's second variant.
int RunEdgeSatinSheet(const PropertySheetCall& call) {
    CSatinSheet sheet(call.parent, call.object, 1, call.apply ? 0 : 1, CSatinSheet::EdgeSatin{});
    return static_cast<int>(sheet.DoModal());
}

// The special-shape tool's object: its one page edits it in place.
int RunSpecialShapeSheet(const PropertySheetCall& call) {
    auto* shape = dynamic_cast<CSpecialShape*>(call.object);
    if (!shape) return kNoPropertySheet;
    CSpecialShapeSheet sheet(call.parent, shape, 1, 0);
    return static_cast<int>(sheet.DoModal());
}

// A pattern's sheet: it edits the pattern in place on OK.
template <class Sheet, class Pattern>
int RunPatternSheet(const PropertySheetCall& call) {
    auto* pattern = dynamic_cast<Pattern*>(call.object);
    if (!pattern) return kNoPropertySheet;
    Sheet sheet(call.parent, pattern);
    return static_cast<int>(sheet.DoModal());
}

using Table = std::map<int, PropertySheetRow>;

Table& TableOf(PropertySheetTable which) {
    // The sheets that exist; the other subsystems add theirs.
    static Table objects{{kTypeGroup, RunGroupSheet},
                         {kTypeText, RunTextSheet},
                         {kTypeCurve, RunVectorSheet<CCurveSheet>},
                         {kTypePolyLine, RunVectorSheet<CPolyLineSheet>},
                         {kTypeEdCurve, RunVectorSheet<CEdCurveSheet>},
                         {kTypeEllipse, RunVectorSheet<CEllipseSheet>},
                         {kTypePolygon, RunVectorSheet<CPolygonSheet>},
                         {kTypeSpline, RunVectorSheet<CSplineSheet>},
                         {kTypeBezier, RunVectorSheet<CTBezierSheet>},
                         {kTypeArc3, RunVectorSheet<CArc3Sheet>},
                         {kTypeAlterCurve, RunVectorSheet<CAlterCurveSheet>},
                         {kTypeRectangle, RunVectorSheet<CRectangleSheet>},
                         {kTypeSpiral, RunVectorSheet<CSpiralSheet>},
                         {kTypeMesh, RunVectorSheet<CMeshSheet>},
                         {kTypeCircle, RunVectorSheet<CCircleSheet>},
                         {kTypeTrapezia, RunVectorSheet<CTrapeziaSheet>},
                         {kTypeOle, RunVectorSheet<COleObjSheet>},
                         {kTypeManual, RunVectorSheet<CManualSheet>},
                         {kTypeRun, RunVectorSheet<CRunSheet>},
                         {kTypeTape, RunVectorSheet<CTapeSheet>},
                         {202, RunVectorSheet<CSatinSheet>},
                         {203, RunVectorSheet<CTriangleSatinSheet>},
                         {204, RunVectorSheet<CStereoSheet>},
                         {205, RunVectorSheet<CJumpSatinSheet>},
                         {206, RunVectorSheet<CECharSheet>},
                         {212, RunEdgeSatinSheet},
                         {221, RunVectorSheet<CHelicedShapeSheet>},
                         {CMaltShape::kType, RunVectorSheet<CMaltShapeSheet>},
                         {CWaveShape::kType, RunVectorSheet<CWaveShapeSheet>},
                         {CTriangleShape::kType, RunVectorSheet<CTriangleShapeSheet>},
                         {CSquareShape::kType, RunVectorSheet<CSquareShapeSheet>},
                         {CLinksShape::kType, RunVectorSheet<CLinksShapeSheet>},
                         {CBirdShape::kType, RunVectorSheet<CBirdShapeSheet>},
                         {CAstroidShape::kType, RunVectorSheet<CAstroidShapeSheet>},
                         {CCrossShape::kType, RunVectorSheet<CCrossShapeSheet>},
                         {kTypeSpecialShape, RunSpecialShapeSheet},
                         {CTwoLinksShape::kType, RunVectorSheet<CTwoLinksShapeSheet>},
                         {207, RunVectorSheet<CTurnCeedSheet>},
                         {208, RunVectorSheet<CCurveCeedSheet>},
                         {209, RunVectorSheet<CCeedSheet>},
                         {210, RunVectorSheet<CDupFillSheet>},
                         {211, RunVectorSheet<CMotifFillSheet>}};
    static Table containers{{kTypeGroup, RunGroupContainerSheet},
                            {kTypeOle, RunOleContainerSheet},
                            {kTypeImage, RunImageContainerSheet}};
    static Table patterns{{kTypeVectorPattern, RunPatternSheet<CVectorpatternSheet, CVectorPattern>},
                          {kTypeSlantTexture, RunPatternSheet<CSlantTextureSheet, CSlantTexture>},
                          {kTypeMotif, RunPatternSheet<CMotifSheet, CMotif>}};
    switch (which) {
    case PropertySheetTable::Object: return objects;
    case PropertySheetTable::Container: return containers;
    default: return patterns;
    }
}

int Run(PropertySheetTable which, int type, const PropertySheetCall& call) {
    const Table& table = TableOf(which);
    const auto it = table.find(type);
    return it == table.end() || !it->second ? kNoPropertySheet : it->second(call);
}

}  // namespace

PropertySheetRow RegisterPropertySheet(PropertySheetTable table, int type, PropertySheetRow row) {
    Table& rows = TableOf(table);
    PropertySheetRow before;
    if (const auto it = rows.find(type); it != rows.end()) before = std::move(it->second);
    if (row)
        rows[type] = std::move(row);
    else
        rows.erase(type);
    return before;
}

int EditObjectProperties(CObject* object, CWnd* parent, int editMode, int page) {
    if (!object) return kNoPropertySheet;
    return Run(PropertySheetTable::Object, GetObjectType(object), {object, parent, editMode, page, nullptr});
}

int EditContainerPropertiesSheet(CObject* object, CWnd* parent, AffineMatrix* matrix) {
    if (matrix) MatrixIdentity(*matrix);
    if (!object) return kNoPropertySheet;
    return Run(PropertySheetTable::Container, GetObjectType(object), {object, parent, 1, 0, matrix});
}

int EditPatternPropertiesSheet(CObject* pattern, CWnd* parent, int apply) {
    if (!pattern) return kNoPropertySheet;
    return Run(PropertySheetTable::Pattern, GetPatternType(pattern), {pattern, parent, apply, 0, nullptr});
}
