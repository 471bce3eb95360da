// CQZ_VAdvanceMaps: the advances characters below 256 took in the text packed so far, one map for each way of measuring met.
#pragma once

#include <cstdint>

// Most advances of a laid-out paragraph are its font's plain advance of each character: a span of
// them is given again, bit for bit, by a map from character to advance and the paragraph's text.
// A packed frame names a map for each such span in place of its values. The maps are learned from
// the advances packed, not read from the fonts, so that no span differs from what its frame held:
// a span is given to a map only where every character's advance equals the map's value for it, or
// the map has none yet (it then takes this one, and keeps it). Justified blanks, letter spacing,
// small capitals, tabs and objects either fit a map of their own or stay values. A map is never
// changed or removed, as a packed frame may name any of them; once kMostMaps are made, advances
// that fit none stay values. Layout packs and drawing unpacks on different threads: one lock
// guards the maps.
class CQZ_VAdvanceMaps
{
public:
    // A span from the start of the advances given: its map and its length (0: none fits; the first
    // advance stays a value).
    struct SSpan
    {
        int32_t mMap = -1;
        int32_t mLength = 0;
    };
    // The span from the start of the advances that one map gives, preferring `last` (the map of the
    // span before, -1 for none) when it gives a long one, else the map that gives the longest; a new
    // map when none gives any and a new one gives a long span. The map keeps the values it lacked.
    // `codes` are the characters of the advances.
    static SSpan Take(const uint16_t* codes, const float* advances, int32_t count, int32_t last);
    // The advances the map gives the characters; 0 for a character it has none for (the text
    // changed since the advances were packed, and the lines are made again from the change on).
    static void Give(int32_t map, const uint16_t* codes, int32_t count, float* advances);
};
