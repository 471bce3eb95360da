// CQZ_VPathRange: a range of characters below a paragraph, kept as the paragraph's shared path and two offsets until a range is asked for.
#pragma once

#include <cstdint>
#include <utility>

#include "QZ_ContentRange.h"
#include "QZ_SharedPath.h"

// A query of a long document meets paragraphs and inline elements by the hundred thousand, and its
// readers ask for a few of their ranges. Holding the path its text frame holds already costs a count;
// a range costs two paths of their own.
class CQZ_VPathRange
{
public:
    CQZ_VPathRange() = default;
    CQZ_VPathRange(const CQZ_SharedPath& paragraphPath, int32_t start, int32_t end)
        : mParagraphPath(paragraphPath), mStart(start), mEnd(end)
    {
    }

    int32_t GetStart() const { return mStart; }
    int32_t GetEnd() const { return mEnd; }
    bool IsEmpty() const { return mParagraphPath.Get().IsEmpty(); }

    // The paragraph's path with the start after it, to the same with the end.
    void MakeRange(CQZ_ContentRange& range) const
    {
        CQZ_IntArray anchor;
        CQZ_IntArray focus;
        anchor.AssignWithLast(mParagraphPath.Get(), mStart);
        focus.AssignWithLast(mParagraphPath.Get(), mEnd);
        range.Set(std::move(anchor), std::move(focus));
    }

private:
    CQZ_SharedPath mParagraphPath;
    int32_t mStart = 0;
    int32_t mEnd = 0;
};
