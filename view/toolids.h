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
constexpr int kText = 13;
constexpr int kMeasure = 32;
constexpr int kStitchEdit = 33;
constexpr int kZoomTool = 38;
constexpr int kStartPoint = 40;
constexpr int kSpecialArc = 54;

inline bool IsNavigation(int tool) { return tool >= kZoomIn && tool <= kRealtimeZoom; }
}  // namespace toolid
