// CQZ_TextStatistics: the paragraph, word and character counts of an editor's document, with two flags.
//
// A plain record that the document editor holds: the compute-statistics event counts into it and the Statistics
// page shows it, each only while holding that editor's document lock. Changed is set with every change a count
// makes and cleared by the page when it takes the values; counting is set from a count's start to its end.
#pragma once

#include <cstdint>

class CQZ_TextStatistics
{
public:
    CQZ_TextStatistics() : mChanged(0), mCounting(0) {}

    int32_t mParagraphs = 0; // P start tags
    int32_t mWords = 0;
    int32_t mCharacters = 0; // separators included
    uint32_t mChanged : 1;
    uint32_t mCounting : 1;
};
