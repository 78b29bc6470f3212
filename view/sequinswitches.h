// The per-kind sequin fields of a paint's display switches, taken from the
// system's sequin settings for the paint's mapping.
#pragma once

struct DisplaySwitches;
struct ViewMapping;

// Display type, drop record (design units), the standard ring's design and
// device diameters and the eccentric ring's hole, sequin and margin in
// millimetres, for each of the six kinds.
void SetSequinDisplaySwitches(DisplaySwitches& s, const ViewMapping& mapping);
// How far, in design units, the mark of a kind reaches from its needle
// point by the kind's display type.
int SequinMarkReach(const DisplaySwitches& s, int kind);
