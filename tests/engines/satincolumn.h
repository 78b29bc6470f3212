// Test helpers of the satin engine suites: a column of two polyline rails
// with its record filled as a set-up would, and the guards of the global
// settings a column reads.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engines/satinengine.h"
#include "foundation/linkline.h"
#include "foundation/randomsource.h"
#include "geometry/polyline_engine.h"

namespace satintest {

inline std::string Show(const POINT* p, int n) {
    std::string s;
    for (int i = 0; p && i < n; ++i) s += "(" + std::to_string(p[i].x) + "," + std::to_string(p[i].y) + ") ";
    return s;
}

inline std::vector<std::pair<int, int>> Pairs(const POINT* p, int n) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; p && i < n; ++i) v.emplace_back(p[i].x, p[i].y);
    return v;
}

class FixedSource : public RandomSource {
public:
    void Reseed() override {}
    int Next() override { return 7; }
};

// Keeps the global embroidery settings of one test from leaking into others.
struct SysParamsGuard {
    EmbroiderySysParams saved = g_embroiderySysParams;
    FixedSource source;
    SysParamsGuard() { SetRandomSource(&source); }
    ~SysParamsGuard() {
        g_embroiderySysParams = saved;
        SetRandomSource(nullptr);
    }
};

// A column of two polyline rails with the record filled as a set-up would
// (lengths in millimetres), run through SetInputs and the unit scale.
struct Column {
    std::vector<EnginePoint> points;
    std::vector<SatinPart> parts;
    SatinEngineInput input;
    std::vector<char> buffer;
    CSatinEngine engine;
    SysParamsGuard sys;

    Column(const std::vector<POINT>& railA, const std::vector<POINT>& railB, std::size_t bufferSize = 1 << 20)
        : buffer(bufferSize) {
        for (const POINT& p : railA) points.emplace_back(p.x, p.y, kPointLine, 0);
        for (const POINT& p : railB) points.emplace_back(p.x, p.y, kPointLine, 0);
        SatinPart a;
        a.count = static_cast<int>(railA.size());
        a.kind = kSatinRailA;
        SatinPart b = a;
        b.count = static_cast<int>(railB.size());
        b.kind = kSatinRailB;
        parts = {a, b};
        input.spacing = 0.5;
        input.minStitchLength = 0.5;
        input.maxStitchLength = 12.1;
        input.startPoint = railA.front();
        input.endPoint = railB.back();
    }
    // A guide part after the rails: its points (a texture line) or only its
    // pattern object (pattern and twill guides).
    void AddLine(const std::vector<POINT>& line, BYTE closed = 0) {
        for (const POINT& p : line) points.emplace_back(p.x, p.y, kPointLine, 0);
        SatinPart part;
        part.count = static_cast<int>(line.size());
        part.closed = closed;
        part.kind = kSatinTextureLine;
        parts.push_back(part);
    }
    void AddGuide(int kind, const void* pattern) {
        SatinPart part;
        part.kind = kind;
        part.pattern = pattern;
        parts.push_back(part);
    }
    void Load(int bufferSize = 0) {
        engine.SetInputs(points.data(), parts.data(), static_cast<int>(parts.size()), input, buffer.data(),
                         bufferSize ? bufferSize : static_cast<int>(buffer.size()));
        engine.SetUnitScale(1, 10.0);
    }
    std::vector<std::pair<int, int>> Generate() {
        Load();
        int n = 0;
        const POINT* p = engine.Generate(n);
        return Pairs(p, n);
    }
};

using Pts = std::vector<std::pair<int, int>>;

inline std::string ShowPairs(const Pts& v) {
    std::string s;
    for (const auto& p : v) s += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ") ";
    return s;
}

inline Pts EnginePairs(const EnginePoint* p, int n) {
    Pts v;
    for (int i = 0; i < n; ++i) v.emplace_back(p[i].x, p[i].y);
    return v;
}

inline std::string Codes(const EnginePoint* p, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += p[i].code == 0 ? '.' : static_cast<char>(p[i].code);
    return s;
}

// An engine with an arena over its own buffer, for the passes called one by one.
struct Bench {
    std::vector<char> buffer = std::vector<char>(1 << 16);
    CSatinEngine engine;
    template <class F>
    bool Run(F&& f) {
        return engine.RunEntry(buffer.data(), buffer.size(), f);
    }
    EnginePoint* Put(const std::vector<EnginePoint>& points) {
        auto* out = static_cast<EnginePoint*>(engine.Alloc(static_cast<std::uint32_t>(points.size()), sizeof(EnginePoint)));
        for (std::size_t i = 0; i < points.size(); ++i) out[i] = points[i];
        return out;
    }
};

inline EnginePoint P(int x, int y, BYTE code = 0) { return EnginePoint(x, y, code, 0); }

}  // namespace satintest
