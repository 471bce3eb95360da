// CQZ_VPathRange: a range of characters below a paragraph, kept as the paragraph and two offsets until a range is asked for.
#pragma once

#include <cstdint>

class CQZ_Content;
class CQZ_ContentRange;

// A query of a long document meets paragraphs and inline elements by the hundred thousand, and its
// readers ask for a few of their ranges. The paragraph's path is made from the paragraph when a range
// is asked for: it is the path the paragraph's text frame held while the document is unchanged, the
// condition every element pointer of the query's record has; holding the frame's path instead made
// the walk read each path's block and count a hold on it.
class CQZ_VPathRange
{
public:
    CQZ_VPathRange() = default;
    CQZ_VPathRange(CQZ_Content* paragraph, int32_t start, int32_t end) : moParagraph(paragraph), mStart(start), mEnd(end)
    {
    }

    int32_t GetStart() const { return mStart; }
    int32_t GetEnd() const { return mEnd; }

    // The paragraph's path with the start after it, to the same with the end.
    void MakeRange(CQZ_ContentRange& range) const;

private:
    CQZ_Content* moParagraph = nullptr;
    int32_t mStart = 0;
    int32_t mEnd = 0;
};
