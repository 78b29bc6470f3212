#include "lettering/textguide.h"

#include <algorithm>

#include "objects/edcurve.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"

namespace {
void DeleteAll(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    list.RemoveAll();
}
}  // namespace

IMPLEMENT_DYNAMIC(CWord, CObject)
IMPLEMENT_DYNAMIC(CText, CObject)

CWord::CWord() {
    m_header.type = 16;
}

CText::CText() {
    m_header.type = 17;
}

CWord::~CWord() {
    DeleteAll(m_outlines);
    DeleteAll(m_strokes);
}

CText::~CText() { DeleteAll(m_chars); }

CWord* CText::GetChar(int index, int visibleOnly) const {
    if (index < 0) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        auto* cell = static_cast<CWord*>(m_chars.GetNext(pos));
        if (visibleOnly && !cell->m_bVisible) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}

IMPLEMENT_DYNAMIC(CStroke, CObject)

CStroke::~CStroke() { DeleteAll(m_objects); }

int CStroke::GetEndPoints(POINT* first, POINT* last) const {
    bool hasFirst = false, hasLast = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* guide = m_objects.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (!style) continue;
        POINT a{0, 0}, b{0, 0};
        if (style->role == kRoleEntryPoint && !hasFirst && GetObjectEndPoints(guide, &a, &b)) {
            *first = a;
            hasFirst = true;
        } else if (style->role == kRoleExitPoint && !hasLast && GetObjectEndPoints(guide, &a, &b)) {
            *last = a;
            hasLast = true;
        }
    }
    POINT railFirst{0, 0}, railLast{0, 0};
    bool rails = false;
    int seen = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* guide = m_objects.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        POINT a{0, 0}, b{0, 0};
        if (!style || style->role != kRoleOutline || !GetObjectEndPoints(guide, &a, &b)) continue;
        if (seen++ == 0) railFirst = a;
        railLast = b;
        rails = true;
    }
    if (!hasFirst && rails) *first = railFirst;
    if (!hasLast && rails) *last = railLast;
    return (hasFirst || rails) && (hasLast || rails) ? 1 : 0;
}

int CStroke::AddCrossLine(CObject* line, int testOnly) {
    POINT a{0, 0}, b{0, 0};
    if (!line || GetObjectType(line) != CLine::kTypeCode || !GetObjectEndPoints(line, &a, &b)) return 0;
    RECT box{0, 0, 0, 0};
    bool any = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* guide = m_objects.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        RECT r;
        if (!style || style->role != kRoleOutline || !GetObjectRect(guide, r)) continue;
        box = any ? RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                         std::max(box.bottom, r.bottom)}
                  : r;
        any = true;
    }
    auto inside = [&](const POINT& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    };
    if (!any || !inside(a) || !inside(b)) return 0;
    if (!testOnly) {
        SetObjectRole(line, kRoleCrossLine);
        m_objects.AddTail(line);
    }
    return 1;
}

int CStroke::ApplyTemplate(const CEdCurve* templ) {
    int applied = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* guide = m_objects.GetNext(pos);
        if (GetObjectType(guide) != CEdCurve::kTypeCode) continue;
        static_cast<CEdCurve*>(guide)->CopyOffsetParams(templ, TRUE);
        ++applied;
    }
    return applied;
}

int CText::GetCharCount(int visibleOnly) const {
    int n = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        if (!visibleOnly || cell->m_bVisible) ++n;
    }
    return n;
}

int CText::AddCrossLineToStrokes(CObject* line) {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        for (POSITION s = cell->m_strokes.GetHeadPosition(); s;)
            if (static_cast<CStroke*>(cell->m_strokes.GetNext(s))->AddCrossLine(line, 0)) return 1;
    }
    return 0;
}

void CText::SetStrokeEdgeParams(const CEdCurve& edge) {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        for (POSITION s = cell->m_strokes.GetHeadPosition(); s;)
            static_cast<CStroke*>(cell->m_strokes.GetNext(s))->ApplyTemplate(&edge);
    }
}
