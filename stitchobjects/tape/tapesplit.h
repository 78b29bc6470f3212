// What is done with a tape after it was read: the helpers that tidy the
// objects cut or recognised from it, and the layers named after the needles.
#pragma once
#include "platform/base/collections.h"

class CStitchFill;

// Objects holding only function codes give their blocks to a neighbour;
// objects without points go; trailing colour changes are dropped.
void MergeCodeOnlyObjects(CObList& list);
// Each container's attribute from its first block with needle points.
void RefreshStitchAttributes(CObList& list);
// Turns a satin into a jump satin, stitches included; nonzero on success.
using SatinConversion = int (*)(CStitchFill* satin, CStitchFill* jumpSatin);
int ConvertSatinToJumpSatin(CStitchFill* satin, CStitchFill* jumpSatin);
// Satins with more than one jump become jump satins in place; 1 when any
// was replaced.
int ConvertMultiJumpSatins(CObList& list, SatinConversion convert = &ConvertSatinToJumpSatin);
// Takes every object out of objects into new layers appended to layers, one
// per run of the same needle ("针头 n 层"), and "非针法层" for objects
// without one; colours: the design's 100 thread colours, or null.
void DistributeToNeedleLayers(CObList& objects, CObList& layers, const COLORREF* colours);
