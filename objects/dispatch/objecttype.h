// The kind of a drawing object as an enumeration, so that a switch over it
// that forgets a kind does not compile (the build turns -Wswitch into an
// error). The values are the stored integer type codes; GetObjectType gives
// the same value as an int for the callers that still compare integers.
#pragma once

class CObject;

enum class ObjectType : int {
    None = -1,
    Grid = 0,
    GuideLine = 1,
    Point = 2,
    Line = 3,
    Curve = 4,
    EdCurve = 5,
    Rectangle = 6,
    Ellipse = 7,
    Polygon = 8,
    Spiral = 9,
    Mesh = 10,
    PolyLine = 11,
    Spline = 12,
    Bezier = 13,
    Arc3 = 14,
    Circle = 15,
    Word = 16,
    Text = 17,
    Stroke = 18,
    AlterCurve = 19,
    Trapezia = 20,
    Image = 100,
    StitchRun = 150,
    StitchFill = 151,
    Manual = 200,
    Run = 201,
    Satin = 202,
    TASatin = 203,
    Stereo = 204,
    JumpSat = 205,
    EChar = 206,
    TurnCeed = 207,
    CurveCeed = 208,
    Ceed = 209,
    DupFill = 210,
    MotifFill = 211,
    EdgeSat = 212,
    MaltShape = 213,
    WaveShape = 214,
    TriangleShape = 215,
    SquareShape = 216,
    LinksShape = 217,
    BirdShape = 218,
    AstroidShape = 219,
    CrossShape = 220,
    HelicedShape = 221,
    SpecialShape = 222,
    TwoLinksShape = 223,
    Tape = 600,
    VectorPattern = 700,
    BitmapPattern = 701,
    SlantTexture = 703,
    Motif = 704,
    Group = 10000,
    Ole = 10100,
};

// The object's kind, looked up once per run-time class and then remembered;
// None for null and for a class that is not a drawing object.
ObjectType ObjectTypeOf(const CObject* obj);

constexpr int ToTypeCode(ObjectType t) { return static_cast<int>(t); }

// Case labels of the groups the dispatchers share, so that each switch still
// names every kind. The stitch objects, the cross included (without the
// special-shape tool object):
#define CASE_STITCH_OBJECT_TYPES                                                                              \
    case ObjectType::Manual: case ObjectType::Run: case ObjectType::Satin: case ObjectType::TASatin:          \
    case ObjectType::Stereo: case ObjectType::JumpSat: case ObjectType::EChar: case ObjectType::TurnCeed:     \
    case ObjectType::CurveCeed: case ObjectType::Ceed: case ObjectType::DupFill: case ObjectType::MotifFill:  \
    case ObjectType::EdgeSat: case ObjectType::MaltShape: case ObjectType::WaveShape:                         \
    case ObjectType::TriangleShape: case ObjectType::SquareShape: case ObjectType::LinksShape:                \
    case ObjectType::BirdShape: case ObjectType::AstroidShape: case ObjectType::CrossShape:                   \
    case ObjectType::HelicedShape: case ObjectType::TwoLinksShape

// The fill-pattern kinds.
#define CASE_PATTERN_OBJECT_TYPES                                                                           \
    case ObjectType::VectorPattern: case ObjectType::BitmapPattern: case ObjectType::SlantTexture:          \
    case ObjectType::Motif

// Kinds no drawing dispatcher serves: no object, the spiral and mesh tools'
// own kinds, the stitch bases and the special-shape tool object.
#define CASE_UNSERVED_OBJECT_TYPES                                                                          \
    case ObjectType::None: case ObjectType::Spiral: case ObjectType::Mesh: case ObjectType::StitchRun:      \
    case ObjectType::StitchFill: case ObjectType::SpecialShape
