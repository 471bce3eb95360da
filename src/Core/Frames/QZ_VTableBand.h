// CQZ_VTableBand: a table's rows and cells as a background slice found them, and where the slice changed them.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_Rect.h"

class CQZ_VFrame;
class CQZ_VFrame_S_Box;
class CQZ_VFrameContext;

// A slice that goes on inside a table grows its last row and the cells in it; reporting the table whole
// after every slice would redraw it from its top each time. So the table's parts, rows and cells are
// noted before the slice and compared after it. The first of them that is new, gone, moved, widened or
// aligned again changes from its row's top down. Otherwise a cell the slice went on in changes below its
// old content, and a cell or row that draws a border or background and grew changes below its old inner
// bottom. Everything below that top may have changed: the caller reports the band from it to the bottom.
class CQZ_VTableBand
{
public:
    CQZ_VTableBand(const CQZ_VFrame_S_Box& table, CQZ_VFrameContext& context);

    // The top, in the table's content coordinates, of what changed since the table was noted; false when
    // nothing in its rows changed.
    bool FindChangedTop(const CQZ_VFrame_S_Box& table, CQZ_VFrameContext& context, float& top) const;

private:
    struct SEntry
    {
        const CQZ_VFrame* moFrame = nullptr;
        // In the table's content coordinates; the row's top for a cell, its own top for the others.
        CQZ_Rect mRect;
        float mRowTop = 0.0f;
        float mAlignOffset = 0.0f;
        // In its own coordinates: below its last child in the flow, and below its content rectangle.
        float mContentBottom = 0.0f;
        float mInnerBottom = 0.0f;
        int32_t mChildCount = 0;
        const CQZ_VFrame* moLastChild = nullptr;
        bool mIsCell = false;
        bool mDrawsItself = false;
        // A background picture may be placed by the height: the row changes whole.
        bool mWhole = false;
    };

    static void Collect(const CQZ_VFrame_S_Box& box, float x, float y, float rowTop, CQZ_VFrameContext& context,
                        std::vector<SEntry>& entries);
    static SEntry Note(CQZ_VFrame& frame, float x, float y, float rowTop, CQZ_VFrameContext& context);
    // The top below which the entry changed, in the table's content coordinates; false when it did not.
    static bool ChangedBelow(const SEntry& before, const SEntry& after, float& top);

    std::vector<SEntry> mEntries;
};
