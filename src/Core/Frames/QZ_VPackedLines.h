// CQZ_VPackedLines: a text frame's runs, metric pairs and advances packed into one block while its page is far from every view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_ObjectArray.h"

class CQZ_VLine;

// A laid-out line keeps 24 bytes a run and its frame 4 bytes a character that only drawing, hit
// testing, the caret, find and the style query read; pagination reads the lines' geometry alone.
// A page the layout has left behind holds them packed: a run in a few bytes (its start follows
// from the run before it), the metric pairs as they are, and each advance as a 16-bit number into
// the process's dictionary of advance values, so that a packed frame unpacks bit for bit as it
// was. The lines themselves stay, marked packed; the first reader of a run or an advance unpacks
// the whole frame. A run that places an inline object keeps its record, and so its object frame,
// through the packing; frames whose lines hold floats or out-of-flow objects are never packed (the
// walks that place later floats and positioned frames read those runs).
class CQZ_VPackedLines
{
public:
    // Packs the lines' runs and metric pairs and the advances and empties the lines, marking them
    // packed; the block is the caller's. The advances stay the caller's to free.
    static uint8_t* Pack(TQZ_ObjectArray<CQZ_VLine>& lines, const float* advances, int32_t advanceCount);
    // Gives the lines back their runs and metric pairs and writes the advances (room for
    // GetAdvanceCount of them); frees the block. False, with the block freed and the lines left empty, when the
    // lines are not the ones packed.
    static bool Unpack(uint8_t* block, TQZ_ObjectArray<CQZ_VLine>& lines, float* advances);
    // Frees the block and the run records it holds, for a frame deleted packed.
    static void Free(uint8_t* block);
    static size_t GetBytes(const uint8_t* block);
    // The number of advances packed.
    static int32_t GetAdvanceCount(const uint8_t* block);
};
