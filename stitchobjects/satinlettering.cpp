// Satin lettering: a satin (or edge satin) whose rail is a text stitches
// every stroke of every visible character as a satin block, joined stroke to
// stroke by short links and character to character by the link settings.
#include "engines/satinengine.h"
#include "foundation/memarena.h"
#include "foundation/tiedecision.h"
#include "lettering/stroke.h"
#include "lettering/textguide.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/generationframe.h"
#include "stitchobjects/satinsetup.h"

namespace {

constexpr double kStrokeLinkStep = 2.0;  // mm between the strokes of a character
constexpr int kDistanceMode = 2;         // ties decided by the distance to the neighbours

CStroke* StrokeAt(const CWord& cell, int j) {
    const POSITION pos = cell.m_strokes.FindIndex(j);
    return pos ? static_cast<CStroke*>(cell.m_strokes.GetAt(pos)) : nullptr;
}

// The start of the first stroke after j that has end points.
bool FollowingStrokeStart(const CWord& cell, int j, POINT& start) {
    const int m = static_cast<int>(cell.m_strokes.GetCount());
    for (int k = j + 1; k < m; ++k) {
        POINT a{0, 0}, b{0, 0};
        if (StrokeAt(cell, k)->GetEndPoints(&a, &b)) {
            start = a;
            return true;
        }
    }
    return false;
}

// Where the work after stroke j of character i begins, as the distance
// ties need it; the last stroke of the text gives back the object's own.
void SettleNextStart(const CWord& cell, const CWord* next, int i, int n, int j, int m, const TieNext& object) {
    POINT start{0, 0};
    bool found = false;
    auto followingOrNext = [&] {
        found = FollowingStrokeStart(cell, j, start);
        if (!found && next) {
            start = next->GetEntryPoint();
            found = true;
        }
    };
    const bool inner = (i > 0 && i < n - 1) || (j > 0 && j < m - 1);
    if (i == 0 && j == 0) {
        if (m == 1 && next) {
            start = next->GetEntryPoint();
            found = true;
        } else if (m >= 2) {
            followingOrNext();
        }
    } else if (inner) {
        if (j == m - 1 && next) {
            start = next->GetEntryPoint();
            found = true;
        } else if (j < m - 1) {
            followingOrNext();
        }
    }
    if (found) SetTieNextPoint(start.x, start.y);
    if (i == n - 1 && j == m - 1) RestoreTieNext(object);
}

}  // namespace

POSITION CSatin::AddGuide(CObject* guide, int role) {
    if (role == kRoleOutline && ObjectTypeOf(guide) == ObjectType::Text) {
        static_cast<CText*>(guide)->PrepareForSatin();
        return CSatinBase::AddGuide(guide, role);
    }
    if (role == kRoleCrossLine && HasTextGuide()) {
        CText* text = GetTextGuide();
        // Kept by a stroke: the answer is the text's place among the guides.
        if (text->AddCrossLineToStrokes(guide)) return m_guides.Find(text);
        delete guide;
        return nullptr;
    }
    return CSatinBase::AddGuide(guide, role);
}

int CSatin::GenerateFromTextGuide() {
    if (m_guides.IsEmpty() || !g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return 0;
    CText* text = GetTextGuide();
    const int n = text ? text->GetCharCount(1) : 0;
    if (n < 1) return 0;
    const LinkLineParams& links = n == 1 ? m_link : text->m_link;
    const bool distance = text->m_link.LockMode == kDistanceMode || text->m_link.FixMode == kDistanceMode;
    const TieNext objectNext = SaveTieNext();
    // The connections follow the active design's output settings; without
    // an active view the built-in defaults.
    const OutputParams* output = g_pfnActiveOutputParams ? g_pfnActiveOutputParams() : nullptr;

    const int result = RunGenerationFrame(*this, [&](CMemArena& arena) {
        bool stored = false, hasPrevious = false;
        POINT previous{0, 0};
        for (int i = 0; i < n; ++i) {
            const CWord* cell = text->GetChar(i, 1);
            if (!cell) break;
            if (cell->m_strokes.IsEmpty()) continue;
            const CWord* next = i + 1 < n ? text->GetChar(i + 1, 1) : nullptr;
            const int m = static_cast<int>(cell->m_strokes.GetCount());
            for (int j = 0; j < m; ++j) {
                CStroke* stroke = StrokeAt(*cell, j);
                POINT start{0, 0}, end{0, 0};
                if (!stroke->GetEndPoints(&start, &end)) continue;
                if (distance) {
                    SetTieOwnEnds(start.x, start.y, end.x, end.y);
                    SettleNextStart(*cell, next, i, n, j, m, objectNext);
                }
                CNeedleStitch* block = GenerateStroke(arena, *stroke, start, end);
                if (!block) continue;
                stored = true;
                if (hasPrevious && j > 0) {
                    block->ExtendToPoint(previous.x, previous.y, kStrokeLinkStep, true);
                } else if (hasPrevious && i > 0) {
                    if (const NeedlePoint* first = block->GetFirstPoint(1))
                        block->AddConnection(previous.x, previous.y, first->x, first->y, links, output, true, true);
                }
                if (const NeedlePoint* last = m_stitch.GetLastPoint(1)) {
                    previous = POINT{last->x, last->y};
                    hasPrevious = true;
                    if (distance) SetTiePrevious(&m_stitch, previous.x, previous.y);
                }
            }
            if (i + 1 < n && !next) break;
        }
        AddEntryAndExit();
        return stored ? kStepStored : kStepNothing;
    });
    // The context points into this object's stitches, which a later
    // regeneration or a deletion frees: the run ends with it switched off.
    if (distance) EnableTieContext(0);
    return result;
}

CNeedleStitch* CSatin::GenerateStroke(CMemArena& arena, CStroke& stroke, const POINT& start, const POINT& end) {
    try {
        // Every stroke has the whole buffer; an overflow loses this stroke only.
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        CSatinEngine engine(this, &arena, &stroke.m_objects);
        engine.SetEnds(start.x, start.y, end.x, end.y);
        PrepareSatinEngine(engine, *this);
        int count = 0;
        const POINT* points = engine.Generate(count);
        if (!AppendPlainBlock(*this, points, count)) return nullptr;
        return static_cast<CNeedleStitch*>(m_stitch.Blocks().GetTail());
    } catch (const CMemArenaJump&) {
        return nullptr;
    }
}

void CSatin::AddEntryAndExit() {
    POINT a{0, 0}, b{0, 0};
    CObject* entry = GetGuideOfRole(kRoleEntryPoint);
    CNeedleStitch* first = m_stitch.GetFirstBlock(1);
    if (entry && first && GetObjectEndPoints(entry, &a, &b)) first->ExtendToPoint(a.x, a.y, kStrokeLinkStep, true);
    CObject* exit = GetGuideOfRole(kRoleExitPoint);
    CNeedleStitch* last = m_stitch.GetLastBlock(1);
    if (exit && last && GetObjectEndPoints(exit, &a, &b)) last->ExtendToPoint(a.x, a.y, kStrokeLinkStep, false);
}
