#pragma once
// The frame's tool-window records, in the order of the profile's keys: where
// each tool window stood at the last exit.
namespace toolwindows {
constexpr int kNodeEditRecord = 0;
constexpr int kMonoColorRecord = 1;
constexpr int kObjectDisplayRecord = 2;
constexpr int kLayerWindowRecord = 3;
}  // namespace toolwindows
