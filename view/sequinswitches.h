// The per-kind sequin fields of a paint's display switches, taken from the
// system's sequin settings for the paint's mapping, and the borer mark's
// sizes at that mapping.
#pragma once

struct DisplaySwitches;
struct ViewMapping;

// Display type, drop record (design units), the standard ring's design and
// device diameters and the eccentric ring's hole, sequin and margin in
// millimetres, for each of the six kinds.
void SetSequinDisplaySwitches(DisplaySwitches& s, const ViewMapping& mapping);
// The 16 device half-sizes of the schiffli borer mark, by borer number n:
// n × 4 / 15 / √2 mm at the mapping.
void SetBorerMarkSizes(DisplaySwitches& s, const ViewMapping& mapping);
// How far, in design units, the mark of a kind reaches from its needle
// point by the kind's display type.
int SequinMarkReach(const DisplaySwitches& s, int kind);
