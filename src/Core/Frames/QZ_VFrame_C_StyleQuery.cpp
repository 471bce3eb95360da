// CQZ_VFrame: what a frame adds to a style query: its tag-list entry, its element's kinds, its geometry and its style.
#include "QZ_VFrame.h"

#include <utility>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_StyleQuery.h"

namespace {

// A query with no selection counts as not inside, so callers need no null test of their own.
bool IsInside(const CQZ_VFrameContext_S_StyleQuery& context)
{
    const CQZ_ContentSelection* selection = context.GetSelection();
    return selection && selection->HasFlag(CQZ_ContentSelection::kInside);
}

// Whether the frame's geometry and style belong to the query: inline elements always, the others
// by the query's options.
bool TakesPart(CQZ_VFrame& frame, CQZ_Content& element, const CQZ_VFrameContext_S_StyleQuery& context)
{
    using Q = CQZ_VFrameContext_S_StyleQuery;
    // kBlocks alone takes text frames and paragraphs only while the query is not inside a
    // selection; kDescend or kDescendRecordParagraph takes them in either case.
    if (frame.IsText() || element.IsParagraph())
        return (context.HasOption(Q::kBlocks) && !IsInside(context)) || context.HasOption(Q::kDescend) ||
               context.HasOption(Q::kDescendRecordParagraph);
    // Asked before IsBlock, so the cell option alone decides for a cell: a query with kBlocks but
    // without kTableCells leaves its geometry and style out.
    if (element.IsTableCell())
        return context.HasOption(Q::kTableCells);
    if (element.IsBlock())
        return context.HasOption(Q::kBlocks);
    return true;
}

} // namespace

void CQZ_VFrame::QueryStyle(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content* element = GetContent();
    if (!record || !element)
        return;
    // A frame of another kind adds nothing at all here, not even its tag entry.
    if (context.HasOption(CQZ_VFrameContext_S_StyleQuery::kTablesOnly) && GetKind() != kFrameKindTable)
        return;
    // These two come before TakesPart on purpose: a frame whose geometry and style stay out of the
    // query still gives its tag and its element's kinds.
    AddTagEntry(context);
    AddElementKinds(context);
    if (!TakesPart(*this, *element, context))
        return;
    AddFrameGeometry(context);
    // Without a style the geometry recorded just before stays, but no style group is merged.
    CQZ_CSSComputedStyle* style = GetStyle(context);
    if (!style)
        return;
    // The frame's style gives the box, layout and table groups; the element's own styles the text
    // and colour groups, unless the text frame merges its runs' styles instead.
    context.MergeFrameGroups(*style);
    // With this option the element's own style is neither listed in the record nor merged into the
    // text groups.
    if (context.HasOption(CQZ_VFrameContext_S_StyleQuery::kDescendRecordParagraph))
        return;
    CQZ_CSSComputedStyle& computed = element->GetComputedStyleFor(context);
    record->moElementStyles.Append(&element->GetElementStyle());
    record->AddStyle(&computed);
    context.MergeTextGroups(computed);
}

void CQZ_VFrame::AddTagEntry(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content* element = GetContent();
    // Tags are gathered only on request and never for a query inside a selection.
    if (!record || !element || !context.HasSwitch(CQZ_VFrameContext_S_StyleQuery::kCollectTags) || IsInside(context))
        return;
    // An element broken over several frames meets this test once per frame, and only the first one
    // gets an entry.
    if (record->mTagList.HasElement(element))
        return;
    SQZ_VTagSeed seed;
    seed.mKind = CQZ_VTagListEntry::kKindElement;
    seed.mElement = element;
    seed.mFlags = CQZ_VTagListEntry::kMadeByFrame;
    record->mTagList.Append(std::move(seed), true);
}

void CQZ_VFrame::AddElementKinds(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content* element = GetContent();
    if (!record || !element)
        return;
    // A block around a selection that lies inside it is not one of the selected kinds, so it
    // leaves before it is entered in the record.
    if (element->IsBlock() && IsInside(context))
        return;
    // Everything below runs once per element; a refused element must not reach the cell list
    // again.
    if (!record->AddElementOnce(element))
        return;
    // Only the direct parent is looked at, so text two levels below a preformatted element sets no
    // bit here. Bits are added and not cleared, so the facts gather over all elements of the
    // query.
    if (CQZ_Content* parent = element->GetParent()) {
        if (parent->GetType() == kTypePreformatted)
            record->mElementFacts |= CQZ_VSelectionProperties::kInPre;
        if (parent->GetType() == kTypeAddress)
            record->mElementFacts |= CQZ_VSelectionProperties::kInAddress;
    }
    if (!IsContentFrame())
        return;
    // Only a table frame stands for its table; the cells, rows and captions show it too.
    if (element->IsTable() && GetKind() != kFrameKindTable)
        return;
    record->SetElementSlots(element);
    if (element->IsTableCell()) {
        record->moCells.Add(element);
        record->mCellCount = record->moCells.GetSize();
    }
}

void CQZ_VFrame::AddFrameGeometry(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content* element = GetContent();
    // The last test also enters the element, so it must stay behind the null tests. It keeps the
    // element and paragraph counts at one per element however many frames show it.
    if (!record || !element || !record->AddGeometryElementOnce(element))
        return;
    ++record->mElementCount;
    if (IsText()) {
        record->moParagraphs.Append(element);
        record->mParagraphCount = record->moParagraphs.GetSize();
    }
    // The frame is only noted here, after the counting; recording is a method of its own, so it
    // can run for the noted frame without counting it again.
    if (context.KeepsLastGeometryOnly()) {
        context.NoteGeometry(this);
        return;
    }
    RecordGeometry(context);
}

// Each call overwrites the geometry fields, so the record describes the frame recorded last.
void CQZ_VFrame::RecordGeometry(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content* element = GetContent();
    if (!record || !element)
        return;
    record->mTagName = element->GetTagName();
    const CQZ_Point& origin = context.GetOrigin();
    // The frame's rectangle is shifted by the query's origin: at (10, 20) with origin (100, 200)
    // it becomes (110, 220), its size unchanged.
    record->mFrameRect = CQZ_Rect(mRect.GetX() + origin.GetX(), mRect.GetY() + origin.GetY(), mRect.GetWidth(),
                                  mRect.GetHeight());
    record->mLocalRect = CQZ_Rect(0, 0, mRect.GetWidth(), mRect.GetHeight());
    record->mLocalContentRect = GetContentRect();
    record->mContainerSize = GetContainerSize(context);
    record->mAvailableContentSize = GetAvailableContentSize();
    record->mAvailableSize = GetAvailableSize();
    record->mTextIndent = GetTextIndent(context);
    record->mBindingMargin = GetBindingMargin(context);
    // Emptied first, because a frame without a box style would otherwise keep the values of the
    // frame recorded before it.
    record->mBorderBox.Reset();
    record->mMargins.Clear();
    record->mPadding.Clear();
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    if (!box)
        context.SetTabStops(nullptr, 0.0f, 0.0f);
    if (box) {
        context.SetTabStops(&box->mTabStops, GetEmSize(context), GetAvailableContentSize().GetX());
        record->mTextIndentLength = box->mTextIndent;
        record->mBorderBox = box->GetBorder();
        record->mMargins = box->mMargins;
        record->mPadding = box->mPadding;
    }
    // Runs without a box style too, so the resolved values follow the cleared ones instead of
    // staying from an earlier frame.
    ResolveLengthBox(context, record->mMargins, record->mResolvedMargins);
    ResolveLengthBox(context, record->mPadding, record->mResolvedPadding);
}
