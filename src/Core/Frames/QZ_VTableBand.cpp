// CQZ_VTableBand: the rows and cells of a table before a background slice, compared with them after it.
#include "QZ_VTableBand.h"

#include <algorithm>

#include "QZ_CSSValueRecords.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box.h"

// Flattens a table's parts, rows and cells into a list and later finds the highest place where a
// second such list differs. The constructor takes the first list; FindChangedTop takes the second
// through the same Collect and Note, and ChangedBelow judges each pair. Entries are matched by
// position, so both walks must visit frames in the same order. Noted frame pointers are only
// compared, never followed, because a frame may be gone by the second walk.
CQZ_VTableBand::CQZ_VTableBand(const CQZ_VFrame_S_Box& table, CQZ_VFrameContext& context)
{
    Collect(table, 0.0f, 0.0f, 0.0f, context, mEntries);
}

bool CQZ_VTableBand::FindChangedTop(const CQZ_VFrame_S_Box& table, CQZ_VFrameContext& context, float& top) const
{
    std::vector<SEntry> now;
    now.reserve(mEntries.size());
    Collect(table, 0.0f, 0.0f, 0.0f, context, now);
    bool changed = false;
    // Runs to the longer list's end, so an entry missing on either side is noticed as a null.
    for (size_t i = 0; i < std::max(mEntries.size(), now.size()); ++i) {
        const SEntry* before = i < mEntries.size() ? &mEntries[i] : nullptr;
        const SEntry* after = i < now.size() ? &now[i] : nullptr;
        // After the first mismatch later pairs no longer line up, so the comparison ends here.
        if (!before || !after || before->moFrame != after->moFrame) {
            // A row or cell came, went or was laid out afresh: everything from its row down may differ.
            const float from = before && after ? std::min(before->mRowTop, after->mRowTop)
                                               : (before ? before->mRowTop : after->mRowTop);
            top = changed ? std::min(top, from) : from;
            return true;
        }
        float below = 0.0f;
        if (ChangedBelow(*before, *after, below)) {
            // The walk goes on after a change because a later cell of the same row may have
            // changed higher up: 90 followed by 60 gives 60.
            top = changed ? std::min(top, below) : below;
            changed = true;
        }
    }
    // When this is false, top has not been written.
    return changed;
}

// Parts hold rows and rows hold cells; what a cell holds reports itself.
void CQZ_VTableBand::Collect(const CQZ_VFrame_S_Box& box, float x, float y, float rowTop, CQZ_VFrameContext& context,
                             std::vector<SEntry>& entries)
{
    const bool inRow = box.GetKind() == kFrameKindTableRow;
    for (int32_t i = 0; i < box.GetChildCount(); ++i) {
        CQZ_VFrame* child = box.GetChild(i);
        const float childTop = y + child->GetRect().GetY();
        // Each frame is noted before its children. Cells take their row's top, other frames their
        // own.
        entries.push_back(Note(*child, x, y, inRow ? rowTop : childTop, context));
        const int32_t kind = child->GetKind();
        if (kind == kFrameKindTablePart || kind == kFrameKindTableRow) {
            const CQZ_Rect& rect = child->GetRect();
            const CQZ_Rect& content = child->GetContentRect();
            // Children are placed relative to the content rectangle: a part at y 20 with content
            // at 5 puts its row of y 10 at 35.
            Collect(static_cast<const CQZ_VFrame_S_Box&>(*child), x + rect.GetX() + content.GetX(),
                    y + rect.GetY() + content.GetY(), childTop, context, entries);
        }
    }
}

CQZ_VTableBand::SEntry CQZ_VTableBand::Note(CQZ_VFrame& frame, float x, float y, float rowTop,
                                            CQZ_VFrameContext& context)
{
    SEntry entry;
    entry.moFrame = &frame;
    const CQZ_Rect& rect = frame.GetRect();
    entry.mRect = CQZ_Rect(x + rect.GetX(), y + rect.GetY(), rect.GetWidth(), rect.GetHeight());
    entry.mRowTop = rowTop;
    entry.mContentBottom = frame.GetContentBottom();
    entry.mInnerBottom = frame.GetContentRect().GetBottom();
    entry.mIsCell = frame.GetKind() == kFrameKindTableCell;
    if (frame.IsBox()) {
        const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
        entry.mAlignOffset = box.GetAlignOffset();
        entry.mChildCount = box.GetChildCount();
        entry.moLastChild = entry.mChildCount > 0 ? box.GetChild(entry.mChildCount - 1) : nullptr;
    }
    // A coloured outline counts as drawing even without a border or background.
    CQZ_CSSBackgroundValue outline;
    frame.GetOutline(context, outline);
    entry.mDrawsItself = frame.HasFlag(CQZ_VFrame::kHasBackground) || frame.HasFlag(CQZ_VFrame::kHasBorder) ||
                         outline.mColor;
    if (frame.HasFlag(CQZ_VFrame::kHasBackground)) {
        CQZ_CSSBackgroundValue background;
        frame.GetBackground(context, background);
        entry.mWhole = background.mImageURL != nullptr;
    }
    return entry;
}

bool CQZ_VTableBand::ChangedBelow(const SEntry& before, const SEntry& after, float& top)
{
    const CQZ_Rect& was = before.mRect;
    const CQZ_Rect& is = after.mRect;
    // Height alone counts here only with a background picture; other growth is handled below. The
    // smaller row top covers both the old and the new place.
    if (was.GetX() != is.GetX() || was.GetY() != is.GetY() || was.GetWidth() != is.GetWidth() ||
        before.mAlignOffset != after.mAlignOffset || (before.mWhole && was.GetHeight() != is.GetHeight())) {
        top = std::min(before.mRowTop, after.mRowTop);
        return true;
    }
    const bool grewInside = before.mIsCell &&
                            (before.mChildCount != after.mChildCount || before.moLastChild != after.moLastChild ||
                             before.mContentBottom != after.mContentBottom);
    // A frame that draws nothing itself can change height without a visible change of its own.
    const bool grew = was.GetHeight() != is.GetHeight() && before.mDrawsItself;
    if (!grewInside && !grew)
        return false;
    // A row that shares out less height draws its cells' bottoms higher than before.
    const float inner = std::min(before.mInnerBottom, after.mInnerBottom);
    // With y 100, old content bottom 40 and inner bottoms 60 and 90, a cell that went on changes
    // from 140, one that only grew from 160.
    top = was.GetY() + (grewInside ? std::min(before.mContentBottom, inner) : inner);
    return true;
}
