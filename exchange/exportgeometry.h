// The geometry a design gives to the DXF and plotter exports: the outline
// curves of its vector shapes and, as the export options ask, the outlines, needle
// positions and stitches of its stitch objects.
#pragma once

class CDrawingDoc;
class CObject;
class CObList;
struct GraphSettings;

// Appends the object's exportable geometry to out as curves (owned by the
// caller): vector shapes (rectangles, circles, ellipses, polygons, lines,
// texts) give their outline curves, groups their members';
// stitch objects give their outline guides under rwPara_bSObjOutline (two
// rails of a satin-like object one closed figure when rwPara_bClose is set
// too; manual and run objects their needle positions instead under
// rwPara_bRunSP) and their stitches as one polyline under rwPara_bStitch;
// under rwPara_iEdCurveMode an offset curve gives its two sides, joined
// into one closed figure under rwPara_bClose.
void CollectExportGeometry(const CObject* obj, CObList& out, const GraphSettings& options);
// The same for every object of every layer of the design, with the export
// options in force.
void CollectExportGeometry(CDrawingDoc& doc, CObList& out);
