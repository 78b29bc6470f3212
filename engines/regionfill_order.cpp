// The unit graph: reachability, components, paths, the visiting order of the
// units of one component and the chain of components a fill walks.
//
// Every pass runs over the units' neighbour lists, visiting positions in
// ascending order, which is the order a scan of the packed adjacency matrix
// meets them in: the orders and paths are the matrix form's, without building
// a matrix of n² / 2 bytes per search step.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "engines/regionfill.h"

namespace {
constexpr int kUnreached = 0xFFFFF;

long long SquaredDistance(int x1, int y1, int x2, int y2) {
    const long long dx = static_cast<long long>(x1) - x2, dy = static_cast<long long>(y1) - y2;
    return dx * dx + dy * dy;
}
}  // namespace

int CRegionFillEngine::PositionOf(const int* list, int n, int unit) const {
    if (!list) return unit >= 0 && unit < n ? unit : -1;
    const int* at = std::lower_bound(list, list + n, unit);
    return at != list + n && *at == unit ? static_cast<int>(at - list) : -1;
}

void CRegionFillEngine::ReachDistances(int n, const int* list, int source, int* distances, bool includeVisited,
                                       int* lastLowered) {
    char* tempTop = GetTempTop();
    int* stack = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    BYTE* pushed = static_cast<BYTE*>(AllocTemp(static_cast<std::uint32_t>(RoundUpTo4(n)), 1));
    std::fill(distances, distances + n, kUnreached);
    std::memset(pushed, 0, static_cast<std::size_t>(n));
    if (lastLowered) std::fill(lastLowered, lastLowered + n, -2);
    int depth = 0;
    distances[source] = 0;
    pushed[source] = 1;
    stack[depth++] = source;
    while (depth > 0) {
        const int p = stack[--depth];
        const UnitRegion& u = m_pUnits[MapIndex(list, p)];
        if (!includeVisited && u.visited) continue;
        for (int k = 0; k < u.neighbourCount; ++k) {
            const int j = PositionOf(list, n, u.neighbours[k]);
            if (j < 0 || (!includeVisited && m_pUnits[u.neighbours[k]].visited)) continue;
            if (distances[p] + 1 >= distances[j]) continue;
            distances[j] = distances[p] + 1;
            if (lastLowered) lastLowered[j] = p;
            if (!pushed[j]) {
                pushed[j] = 1;
                stack[depth++] = j;
            }
        }
    }
    SetTempTop(tempTop);
}

int CRegionFillEngine::FindPath(int n, const int* list, int from, int to, int* out, bool includeVisited) {
    if (from < 0 || to < 0 || from >= n || to >= n) return -1;
    const UnitRegion& f = m_pUnits[MapIndex(list, from)];
    auto adjacentToFrom = [&](int q) {
        if (q == from) return false;
        if (!includeVisited && (f.visited || m_pUnits[MapIndex(list, q)].visited)) return false;
        return std::find(f.neighbours, f.neighbours + f.neighbourCount, MapIndex(list, q)) !=
               f.neighbours + f.neighbourCount;
    };
    // Neighbours need no search: the usual step of a walk costs nothing.
    if (adjacentToFrom(to)) {
        out[0] = from;
        out[1] = to;
        return 2;
    }
    char* tempTop = GetTempTop();
    int* distances = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    int* before = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    ReachDistances(n, list, from, distances, includeVisited, before);
    int length = 0;
    out[length++] = to;
    int p = before[to];
    while (p >= 0 && length < n - 1) {
        out[length++] = p;
        p = adjacentToFrom(p) ? -1 : before[p];
    }
    SetTempTop(tempTop);
    if (p != -1) return -1;
    out[length++] = from;
    std::reverse(out, out + length);
    return length;
}

int CRegionFillEngine::ReachesAllUnvisited(int position, int n, const int* list) {
    if (position < 0 || position >= n || m_pUnits[MapIndex(list, position)].visited) return 0;
    char* tempTop = GetTempTop();
    int* distances = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    ReachDistances(n, list, position, distances, false);
    int all = 1;
    for (int i = 0; i < n && all; ++i)
        if (!m_pUnits[MapIndex(list, i)].visited && distances[i] == kUnreached) all = 0;
    SetTempTop(tempTop);
    return all;
}

int CRegionFillEngine::IsReachable(int fromUnit, int toUnit) {
    const int n = m_nUnitCount;
    if (fromUnit < 0 || toUnit < 0 || fromUnit >= n || toUnit >= n) return 0;
    char* tempTop = GetTempTop();
    int* distances = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    ReachDistances(n, nullptr, fromUnit, distances, true);
    const int reached = distances[toUnit] != kUnreached;
    SetTempTop(tempTop);
    return reached;
}

int* CRegionFillEngine::CollectComponent(int unit, int& count) {
    const int n = m_nUnitCount;
    char* tempTop = GetTempTop();
    int* distances = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    ReachDistances(n, nullptr, unit, distances, true);
    count = 0;
    for (int i = 0; i < n; ++i) count += distances[i] != kUnreached;
    int* members = static_cast<int*>(Alloc(static_cast<std::uint32_t>(count), sizeof(int)));
    for (int i = 0, k = 0; i < n; ++i)
        if (distances[i] != kUnreached) members[k++] = i;
    SetTempTop(tempTop);
    return members;
}

int CRegionFillEngine::CountComponents() {
    const int n = m_nUnitCount;
    void* lowTop = GetTop();
    int* marked = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n), sizeof(int)));
    std::fill(marked, marked + n, 0);
    int components = 0;
    for (int i = 0; i < n; ++i) {
        if (marked[i]) continue;
        int count = 0;
        const int* members = CollectComponent(i, count);
        for (int k = 0; k < count; ++k) marked[members[k]] = 1;
        Free(static_cast<std::size_t>(count) * sizeof(int));
        ++components;
    }
    SetTop(lowTop);
    return components;
}

int* CRegionFillEngine::SearchVisitingOrder(const int* list, int n, int start, int end, int& ok) {
    ok = 0;
    int* order = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n), sizeof(int)));
    int* dead = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n), sizeof(int)));
    // Reachability through unvisited units, answered by a walk that stops
    // once it has met every unvisited unit: a candidate that is cut off
    // costs only its own piece, not a pass over the whole component.
    char* tempTop = GetTempTop();
    int* seen = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    int* stack = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    std::fill(seen, seen + n, 0);
    int stamp = 0, unvisited = 0;
    for (int i = 0; i < n; ++i) unvisited += !m_pUnits[MapIndex(list, i)].visited;
    auto reachesAll = [&](int position) {
        if (position < 0 || position >= n || m_pUnits[MapIndex(list, position)].visited) return false;
        ++stamp;
        int depth = 0, reached = 1;
        seen[position] = stamp;
        stack[depth++] = position;
        while (depth > 0 && reached < unvisited) {
            const UnitRegion& at = m_pUnits[MapIndex(list, stack[--depth])];
            for (int k = 0; k < at.neighbourCount; ++k) {
                const int j = PositionOf(list, n, at.neighbours[k]);
                if (j < 0 || seen[j] == stamp || m_pUnits[at.neighbours[k]].visited) continue;
                seen[j] = stamp;
                stack[depth++] = j;
                ++reached;
            }
        }
        return reached >= unvisited;
    };
    auto setVisited = [&](UnitRegion& unit, int value) {
        if (unit.visited != value) unvisited += value ? -1 : 1;
        unit.visited = value;
    };
    auto fail = [&]() { Fail(3, kNoOrderText, kNoOrderTextCode); };
    auto isDead = [&](int pos, int d) { return std::find(dead, dead + d, pos) != dead + d; };
    if (n == 1) {
        order[0] = 0;
        ok = 1;
    }
    int cur = start, placed = 0, d = 0;
    while (!ok && placed < n) {
        UnitRegion& u = m_pUnits[MapIndex(list, cur)];
        setVisited(u, 1);
        int next = -1;
        for (int k = 0; k < u.neighbourCount && next < 0; ++k) {
            const int p = PositionOf(list, n, u.neighbours[k]);
            if (reachesAll(p)) next = p;
        }
        // The end unit can only be placed last.
        if (next >= 0 && !(cur == end && placed != n - 1)) {
            order[placed++] = cur;
            d = 0;
            if (placed == n - 1) {
                order[n - 1] = next;
                ok = 1;
                break;
            }
            cur = next;
            continue;
        }
        setVisited(u, 0);
        if (!isDead(cur, d)) {
            dead[d++] = cur;
            if (d + placed >= n) fail();
        }
        int b = static_cast<int>(std::find(dead, dead + d, cur) - dead);
        for (;;) {
            const UnitRegion& back = m_pUnits[MapIndex(list, dead[b])];
            int found = -1;
            for (int k = 0; k < back.neighbourCount && found < 0; ++k) {
                const int p = PositionOf(list, n, back.neighbours[k]);
                if (p >= 0 && !m_pUnits[back.neighbours[k]].visited && !isDead(p, d)) found = p;
            }
            if (found >= 0) {
                cur = found;
                break;
            }
            if (b == 0) fail();
            --b;
        }
    }
    SetTempTop(tempTop);
    Free(static_cast<std::size_t>(n) * sizeof(int));
    return order;
}

long long CRegionFillEngine::UnitDistance(int x, int y, int unit, int& crossing) const {
    const UnitRegion& u = m_pUnits[unit];
    const EnginePoint* p = m_pCrossings;
    crossing = u.a0;
    long long best = SquaredDistance(x, y, p[u.a0].x, p[u.a0].y);
    if (best == 0) return 0;
    for (const auto& [a, b] : {std::pair{u.a0, u.a1}, std::pair{u.b0, u.b1}}) {
        for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
            const long long dd = SquaredDistance(x, y, p[i].x, p[i].y);
            if (dd >= best) continue;
            best = dd;
            crossing = i;
            if (best == 0) return 0;
        }
    }
    return best;
}

int CRegionFillEngine::NearestUnitAmong(int x, int y, int& crossing, const int* distances, int fallback) const {
    // Strict improvement: the first of equally near units wins, and nothing
    // beats a distance of 0.
    int bestUnit = fallback;
    long long best = -1;
    for (int u = 0; u < m_nUnitCount && best != 0; ++u) {
        if (distances && distances[u] != kUnreached) continue;
        int c = 0;
        const long long dd = UnitDistance(x, y, u, c);
        if (best >= 0 && dd >= best) continue;
        best = dd;
        bestUnit = u;
        crossing = c;
    }
    return bestUnit;
}

int CRegionFillEngine::FindNearestUnit(int x, int y, int& crossing) const {
    return NearestUnitAmong(x, y, crossing, nullptr, 0);
}

int CRegionFillEngine::FindNearestUnitOutside(int x, int y, int& crossing, int unit) {
    const int n = m_nUnitCount;
    char* tempTop = GetTempTop();
    int* distances = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    ReachDistances(n, nullptr, unit, distances, true);
    const int nearest = NearestUnitAmong(x, y, crossing, distances, unit);
    SetTempTop(tempTop);
    return nearest;
}

void CRegionFillEngine::FindComponentLink(const int* listA, int nA, const int* listB, int nB, int& posA,
                                          int& crossingA, int& posB, int& crossingB) {
    const EnginePoint* p = m_pCrossings;
    auto corners = [](const UnitRegion& u) { return std::array<int, 4>{u.a0, u.b0, u.a1, u.b1}; };
    posA = posB = 0;
    crossingA = m_pUnits[MapIndex(listA, 0)].a0;
    crossingB = m_pUnits[MapIndex(listB, 0)].a0;
    long long best = SquaredDistance(p[crossingA].x, p[crossingA].y, p[crossingB].x, p[crossingB].y);
    for (int i = 0; i < nA; ++i) {
        const auto ca = corners(m_pUnits[MapIndex(listA, i)]);
        for (int j = 0; j < nB; ++j) {
            const auto cb = corners(m_pUnits[MapIndex(listB, j)]);
            for (int s : ca)
                for (int t : cb) {
                    const long long dd = SquaredDistance(p[s].x, p[s].y, p[t].x, p[t].y);
                    if (dd >= best) continue;
                    best = dd;
                    posA = i;
                    posB = j;
                    crossingA = s;
                    crossingB = t;
                }
        }
    }
    const UnitRegion& a = m_pUnits[MapIndex(listA, posA)];
    const int unitB = MapIndex(listB, posB);
    for (const auto& [s, e] : {std::pair{a.a0, a.a1}, std::pair{a.b0, a.b1}}) {
        for (int i = std::min(s, e); i <= std::max(s, e); ++i) {
            int c = 0;
            const long long dd = UnitDistance(p[i].x, p[i].y, unitB, c);
            if (dd >= best) continue;
            best = dd;
            crossingA = i;
            crossingB = c;
        }
    }
}

int CRegionFillEngine::BuildComponentRoutes(int startUnit, int endUnit) {
    for (int u = 0; u < m_nUnitCount; ++u) m_pUnits[u].visited = 0;
    const int components = CountComponents();
    const int reach = IsReachable(startUnit, endUnit);
    const bool single = components == 1 || reach;
    m_nComponentCount = single ? 1 : components;
    AlignLowTop();
    m_pComponents = static_cast<ComponentRoute*>(Alloc(static_cast<std::uint32_t>(m_nComponentCount),
                                                       sizeof(ComponentRoute)));
    std::memset(static_cast<void*>(m_pComponents), 0, sizeof(ComponentRoute) * m_nComponentCount);
    ComponentRoute* r = m_pComponents;
    const int last = m_nComponentCount - 1;
    if (components == 1) {
        r[0].unitCount = m_nUnitCount;
    } else {
        r[0].units = CollectComponent(startUnit, r[0].unitCount);
        if (!single) {
            r[last].units = CollectComponent(endUnit, r[last].unitCount);
            char* tempTop = GetTempTop();
            BYTE* marked = static_cast<BYTE*>(AllocTemp(static_cast<std::uint32_t>(RoundUpTo4(m_nUnitCount)), 1));
            std::memset(marked, 0, static_cast<std::size_t>(m_nUnitCount));
            for (int k : {0, last})
                for (int i = 0; i < r[k].unitCount; ++i) marked[r[k].units[i]] = 1;
            int next = 1;
            for (int u = 0; u < m_nUnitCount && next < last; ++u) {
                if (marked[u]) continue;
                r[next].units = CollectComponent(u, r[next].unitCount);
                for (int i = 0; i < r[next].unitCount; ++i) marked[r[next].units[i]] = 1;
                ++next;
            }
            SetTempTop(tempTop);
        }
    }
    r[0].start = m_ptStart;
    r[0].entryCrossing = m_ptStartCrossing;
    r[0].entryIndex = m_nStartCrossing;
    r[0].entryUnit = PositionOf(r[0].units, r[0].unitCount, startUnit);
    r[last].end = m_ptEnd;
    r[last].exitCrossing = m_ptEndCrossing;
    r[last].exitIndex = m_nEndCrossing;
    r[last].exitUnit = PositionOf(r[last].units, r[last].unitCount, endUnit);
    int ok = 0;
    for (int i = 1; i <= last; ++i) {
        int posA = 0, posB = 0, ca = 0, cb = 0;
        FindComponentLink(r[i - 1].units, r[i - 1].unitCount, r[i].units, r[i].unitCount, posA, ca, posB, cb);
        const POINT pa{m_pCrossings[ca].x, m_pCrossings[ca].y}, pb{m_pCrossings[cb].x, m_pCrossings[cb].y};
        r[i - 1].exitCrossing = r[i - 1].end = pa;
        r[i - 1].exitIndex = ca;
        r[i - 1].exitUnit = posA;
        r[i].entryCrossing = r[i].start = pb;
        r[i].entryIndex = cb;
        r[i].entryUnit = posB;
        r[i - 1].order = SearchVisitingOrder(r[i - 1].units, r[i - 1].unitCount, r[i - 1].entryUnit,
                                             r[i - 1].exitUnit, ok);
    }
    r[last].order = SearchVisitingOrder(r[last].units, r[last].unitCount, r[last].entryUnit, r[last].exitUnit, ok);
    return ok;
}

int CRegionFillEngine::BuildRoutesFromEnds() {
    int crossing = 0;
    m_nStartUnit = FindNearestUnit(m_ptStart.x, m_ptStart.y, crossing);
    m_nStartCrossing = crossing;
    m_nEndUnit = FindNearestUnit(m_ptEnd.x, m_ptEnd.y, crossing);
    m_nEndCrossing = crossing;
    for (int u = 0; u < m_nUnitCount; ++u) m_pUnits[u].visited = 0;
    if (m_bMoveEndUnit && CountComponents() > 1 && IsReachable(m_nStartUnit, m_nEndUnit)) {
        m_nEndUnit = FindNearestUnitOutside(m_ptEnd.x, m_ptEnd.y, crossing, m_nEndUnit);
        m_nEndCrossing = crossing;
    }
    m_ptStartCrossing = POINT{m_pCrossings[m_nStartCrossing].x, m_pCrossings[m_nStartCrossing].y};
    m_ptEndCrossing = POINT{m_pCrossings[m_nEndCrossing].x, m_pCrossings[m_nEndCrossing].y};
    return BuildComponentRoutes(m_nStartUnit, m_nEndUnit);
}

void CRegionFillEngine::PrepareUnits() {
    m_nUnitCount = BuildUnitRegions();
    if (m_nUnitCount <= 0) Fail(11);
    BuildNeighbourLists();
    BuildRoutesFromEnds();
}
