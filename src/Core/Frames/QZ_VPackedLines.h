// CQZ_VPackedLines: a text frame's runs, metric pairs and advances packed into one block while its page is far from every view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_ObjectArray.h"

class CQZ_VFrame_S_Text;
class CQZ_VLine;
struct CQZ_VRunExtra;

// A laid-out line keeps 24 bytes a run and its frame 4 bytes a character that only drawing, hit
// testing, the caret, find and the style query read, and each line 100 bytes that a page far from
// the layout's end no longer needs. A page the layout has left behind holds them packed: a line as
// the fields that differ from the line before's (most lines stand right below it, as wide and as
// high, and have the sum of their advances as their widths), a run in a few bytes (its start follows from the run before it;
// most runs are a word or the blanks after it, as long as the text gives, and a row of those takes one byte), the metric pairs, and
// the advances: a span of them that one of the process's advance maps gives from the paragraph's
// text (QZ_VAdvanceMaps.h) as the map's number, any other advance as a 16-bit number into the
// process's dictionary of advance values, advances equal to the one before them as their count;
// a line's and a metric pair's lengths, mostly whole quarter points, take a byte or two each. A
// packed frame unpacks bit for bit as it was while its paragraph's text stays as it was (an edit
// makes the lines again from the changed one on). The first reader of a line, a run or an
// advance unpacks the whole frame. A run that places an inline object keeps its record, and so
// its object frame, through the packing; as that frame names its line as its parent, the lines of
// such a frame stay, marked packed, and only their runs go into the block. Frames whose lines hold
// floats or out-of-flow objects are never packed (the walks that place later floats and
// positioned frames read those runs).
class CQZ_VPackedLines
{
public:
    // Packs the lines' runs and metric pairs and the advances; the block is the caller's. Lines
    // without an inline object go into the block and leave the array empty; others stay, emptied
    // of their runs and marked packed. The advances, the frame's from its first index on, stay the
    // caller's to free.
    static uint8_t* Pack(const CQZ_VFrame_S_Text& frame, TQZ_ObjectArray<CQZ_VLine>& lines, const float* advances,
                         int32_t advanceCount);
    // Gives the frame back its lines (made anew when the block holds them) with their runs and
    // metric pairs and writes the advances (room for GetAdvanceCount of them); frees the block.
    // False, with the block freed and the lines left empty, when the lines are not the ones packed.
    static bool Unpack(uint8_t* block, CQZ_VFrame_S_Text* frame, TQZ_ObjectArray<CQZ_VLine>& lines, float* advances);
    // Frees the block and the run records it holds, for a frame deleted packed.
    static void Free(uint8_t* block);
    static size_t GetBytes(const uint8_t* block);
    // Hands each run record the block holds, and with it its inline object's frame, to `visit`:
    // the benches' census counts them without unpacking.
    static void VisitRunRecords(const uint8_t* block, void (*visit)(const CQZ_VRunExtra& record, void* data), void* data);
    // The number of advances packed.
    static int32_t GetAdvanceCount(const uint8_t* block);
    // Where the first line ends (its first index plus its length), read without unpacking, for a
    // block that holds its lines.
    static int32_t GetFirstLineEnd(const uint8_t* block);

private:
    // The line's geometry, one pointer to each field in the order the block holds them.
    static void PointAtFields(CQZ_VLine& line, float** fields);
};
