// Translation of embroidery records into DST data, in two steps: the records
// become an internal byte stream of relative moves and escaped function
// codes, and the stream becomes 3-byte DST records. Both write at the top of
// the compilation arena (CMemArenaJump when it runs out).
#pragma once
#include "stitch/stitchrecord.h"

class CMemArena;
struct OutputParams;

// Stream units: a move (dx, dy as signed bytes, dy upwards), an escape
// (kStreamEscape, code) or an escape with a move (kStreamEscape, 0x84 jump or
// 0x87 slow stitch, dx, dy).
constexpr unsigned char kStreamEscape = 0x80;
// Largest move of one stream unit in either axis.
constexpr int kDstMaxMove = 121;

// The stream at the arena top and its length; null with 0 for fewer than two
// records.
char* RecordsToStream(const StitchRecord* records, int count, const OutputParams* params, CMemArena& arena,
                      int* byteCount);
// Both steps in one: the DST records of the records at the arena top and
// their length in bytes, the very bytes EncodeStream makes of the stream (the
// stream itself is never written); null with 0 for fewer than two records.
char* RecordsToDst(const StitchRecord* records, int count, const OutputParams* params, CMemArena& arena,
                   int* byteCount);
// How many colour-change records (a stop is the same record in a DST) the
// records become: the count a DST header gives, so that a reader finds as
// many as it is told.
int CountDstColourChanges(const StitchRecord* records, int count);
// The DST records of a stream at the arena top and their length in bytes.
char* EncodeStream(int format, CMemArena& arena, const char* stream, int length, int* byteCount);
// 1 when the unit has a DST record (written to out3), else 0.
int EncodeDSTRecord(const char* unit, char* out3);
