// The ids of the view's tools that the view core itself names. The tools
// run from 1 to 57; the drawing and punching tools own the meaning of the
// others.
#pragma once

namespace toolid {
constexpr int kPick = 1;
constexpr int kZoomIn = 2;
constexpr int kZoomOut = 3;
constexpr int kPan = 4;
constexpr int kRealtimeZoom = 5;
constexpr int kNodeEdit = 6;
constexpr int kRectangle = 8;
constexpr int kMesh = 12;
constexpr int kText = 13;
constexpr int kBezier = 15;
constexpr int kPolyline = 16;
constexpr int kCurve = 21;
constexpr int kManualStitch = 22;
constexpr int kRunStitch = 23;
constexpr int kMeasure = 32;
constexpr int kStitchEdit = 33;
constexpr int kLine = 36;
constexpr int kPoint = 37;
constexpr int kZoomTool = 38;
constexpr int kMergePlacement = 39;
constexpr int kStartPoint = 40;
constexpr int kTwoSidedCurve = 42;
constexpr int kDigitizer = 49;
constexpr int kReadInPlacement = 51;
constexpr int kSpecialArc = 54;
constexpr int kSector = 57;

inline bool IsNavigation(int tool) { return tool >= kZoomIn && tool <= kRealtimeZoom; }
}  // namespace toolid
