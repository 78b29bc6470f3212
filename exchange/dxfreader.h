// CDxfReader: reads a DXF drawing (group-code pairs of text lines) into new
// layers of drawing objects, one layer per DXF layer number, in design
// units with the y axis turned downwards, centred on the design origin and
// shrunk to the largest design an import may make. Block references are
// expanded into groups at the end of the file.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CBlock;
class CLayer;

class CDxfReader {
public:
    // Points one entity may carry; an entity with more is dropped.
    static constexpr size_t kMaxEntityPoints = 10'000'000;
    // A line longer than this ends the reading as the end of the file would.
    static constexpr size_t kMaxLineLength = 1u << 20;
    // Text one MTEXT may collect; further pieces are left out.
    static constexpr size_t kMaxEntityText = 1u << 20;

    explicit CDxfReader(const char* path);
    ~CDxfReader();
    CDxfReader(const CDxfReader&) = delete;
    CDxfReader& operator=(const CDxfReader&) = delete;

    // layers receives new CLayer objects (owned by the caller); extent the
    // union of their object rectangles after placing, or an empty
    // rectangle. TRUE when the file could be opened, even when it held
    // nothing usable; FALSE (layers untouched) when it could not.
    BOOL Read(CObList& layers, RECT& extent);

    // Entities left out because they carried more points than one entity
    // may, in the last Read.
    int GetDroppedEntityCount() const { return m_nDroppedEntities; }

private:
    struct Pending {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int radius = 0;
        int start = 0, end = 0;
        std::vector<POINT> points;
        int nextX = 0;
        bool tooManyPoints = false;
        int flags = 0;
        int splineKind = -1;
        int degree = 3;
        double ratio = 0.0;
        double xScale = 1.0, yScale = 1.0;
        std::string text;
        int height = 0;
        double dirX = 0.0, dirY = 0.0;
        int attachment = 0;
        std::string blockName;
        std::string styleName;
        bool wrongStyle = false;
        int rotation = 0;
    };

    void ApplyHeaderPair(const std::string& value, int intValue);
    void EntityBoundary(int newKind, CObList& layers);
    void FinishEntity(CObList& layers);
    void ApplyEntityPair(int code, const std::string& value, int intValue, double realValue);
    void AddPoint(int x, int y);
    int ToUnits(double v) const;

    void AddObject(CObList& layers, int layer, CObject* obj);
    void AddPolyline(CObList& layers, int layer, const std::vector<POINT>& points, int closed);
    void AddArc(CObList& layers, int layer, int cx, int cy, int r, int start, int end, int direction);
    void AddFitSpline(CObList& layers, int layer, const std::vector<POINT>& points, int closed);
    void AddMultiLine(CObList& layers, int layer, const std::vector<POINT>& points, int closed, int width);
    void AddEllipse(CObList& layers, int layer, int cx, int cy, int dx, int dy, double ratio, int start, int end,
                    int direction);
    void AddText(CObList& layers, int layer, int x, int y, int height, const std::string& text);
    void AddMText(CObList& layers, int layer, int x, int y, int height, int width, int attachment, double dirX,
                  double dirY, const std::string& text);
    void AddInsert(CObList& layers, int layer, const std::string& name, int x, int y, double xScale, double yScale,
                   int rotation, int direction);
    void BeginBlock(CObList& layers, int layer, const std::string& name, int x, int y);
    void ResolveReferences(CObList& layers);

    CString m_strPath;
    int m_nColor = 1;
    int m_bInBlock = 0;
    CBlock* m_pBlock = nullptr;  // owned until its ENDBLK
    CObList m_blocks{10};        // owned definitions

    // The state of one Read.
    int m_nSection = -1;
    int m_nKind = -1;
    int m_nKindBefore = -1;
    int m_nHeaderVariable = -1;
    int m_nMeasurement = 0;
    int m_nAngleDirection = 0;
    int m_nLayer = 0;
    Pending m_entity;
    std::unordered_map<int, CLayer*> m_layerByNumber;
    int m_nDroppedEntities = 0;
};
