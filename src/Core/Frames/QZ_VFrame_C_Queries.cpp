// CQZ_VFrame: the walks that collect from the frame tree: the flow filter, the selection highlight, timed updates and the style query's walk.
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrame.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VHighlight.h"
#include "QZ_VLine.h"
#include "QZ_VMarkerGlyph.h"

namespace {

// A position named by a frame's path without building it: the path itself, the path with its last
// index raised by `bump`, or the path followed by one more index. The walk positions the selection
// on every frame it meets, so it compares in place rather than allocating paths.
struct CQZ_PathPosition
{
    const CQZ_IntArray& mBase;
    int32_t mBump;
    bool mAppends;
    int32_t mAppended;

    int32_t GetSize() const { return mBase.GetSize() + (mAppends ? 1 : 0); }
    int32_t At(int32_t i) const
    {
        if (i == mBase.GetSize())
            return mAppended;
        return i == mBase.GetSize() - 1 ? mBase[i] + mBump : mBase[i];
    }
};

CQZ_PathPosition At(const CQZ_IntArray& path)
{
    return {path, 0, false, 0};
}

CQZ_PathPosition After(const CQZ_IntArray& path)
{
    return {path, 1, false, 0};
}

CQZ_PathPosition Inside(const CQZ_IntArray& path, int32_t index)
{
    return {path, 0, true, index};
}

// Positions in document order: a path that is a proper prefix of another (the position at an
// element) stands before every position inside that element. Answers -1, 0 or 1.
int32_t ComparePositions(const CQZ_IntArray& a, const CQZ_PathPosition& b)
{
    const int32_t size = b.GetSize();
    const int32_t common = a.GetSize() < size ? a.GetSize() : size;
    for (int32_t i = 0; i < common; ++i) {
        const int32_t other = b.At(i);
        if (a[i] != other)
            return a[i] < other ? -1 : 1;
    }
    if (a.GetSize() == size)
        return 0;
    return a.GetSize() < size ? -1 : 1;
}

// Where the selection's two ends lie against one frame: its element and its index range.
struct CQZ_FramePositions
{
    CQZ_FramePositions(const CQZ_VFrame& frame, const CQZ_ContentRange& range)
        : mStart(range.GetStart()), mEnd(range.GetEnd()), mPath(frame.GetContentPath()), mAt(At(mPath)),
          mAfter(After(mPath)), mFirst(Inside(mPath, frame.GetFirstIndex())), mFirstChild(Inside(mPath, 0)),
          mAfterLast(Inside(mPath, frame.GetLastIndex() + 1))
    {
    }
    bool StartIs(const CQZ_PathPosition& position) const { return ComparePositions(mStart, position) == 0; }
    bool EndIs(const CQZ_PathPosition& position) const { return ComparePositions(mEnd, position) == 0; }

    const CQZ_IntArray& mStart;
    const CQZ_IntArray& mEnd;
    const CQZ_SharedPath::CItems mPath; // the positions below read it
    CQZ_PathPosition mAt;
    CQZ_PathPosition mAfter;
    CQZ_PathPosition mFirst;
    CQZ_PathPosition mFirstChild;
    CQZ_PathPosition mAfterLast;
};

void SetDone(CQZ_ContentSelection& selection)
{
    selection.SetFlag(CQZ_ContentSelection::kDone, true);
}

bool IsInside(const CQZ_ContentSelection& selection)
{
    return selection.HasFlag(CQZ_ContentSelection::kInside);
}

// A position strictly inside the element: after the position at it and before the one after it.
bool LiesWithin(const CQZ_IntArray& position, const CQZ_FramePositions& at)
{
    return ComparePositions(position, at.mAt) > 0 && ComparePositions(position, at.mAfter) < 0;
}

// The content rectangle of the frame's containing block, in the frame's own coordinates. An object in a line stands
// in the line's coordinates.
CQZ_Rect ContainingRectOf(const CQZ_VFrame& frame)
{
    const CQZ_VFrame* container = frame.GetContainingBlock();
    if (!container)
        return CQZ_Rect();
    float x = 0.0f;
    float y = 0.0f;
    for (const CQZ_VFrame* f = &frame; f && f != container; f = f->GetParent()) {
        x -= f->GetRect().GetX();
        y -= f->GetRect().GetY();
        if (const CQZ_VLine* line = f->GetLine()) {
            x -= line->GetX();
            y -= line->GetY();
        }
        const CQZ_VFrame* parent = f->GetParent();
        if (parent && parent != container) {
            x -= parent->GetContentRect().GetX();
            y -= parent->GetContentRect().GetY();
        }
    }
    const CQZ_Rect& content = container->GetContentRect();
    return CQZ_Rect(x, y, content.GetWidth(), content.GetHeight());
}

} // namespace

bool CQZ_VFrame::IsOutsideWalkFlow(const CQZ_VFrameContext& context) const
{
    const int32_t layer = GetLayer();
    const int32_t flow = context.GetFlowLevel() != 0 ? context.GetFlowLevel() : 1;
    return layer != 0 && layer != flow;
}

// ---- Highlight ----

// A table cell's rows are the table's children; the cell's row is the second last index of its path.
bool CQZ_VFrame::LiesOutsideSelectedRows(const CQZ_ContentSelection& selection) const
{
    if (GetKind() != kFrameKindTableCell || selection.GetFirstRow() < 0)
        return false;
    const CQZ_SharedPath::CItems path = GetContentPath();
    if (path.GetSize() < 2)
        return false;
    const int32_t row = path[path.GetSize() - 2];
    return row < selection.GetFirstRow() || row > selection.GetLastRow();
}

bool CQZ_VFrame::SkipsSelection(CQZ_ContentSelection& selection)
{
    if (!HasContentPath())
        return false;
    const CQZ_FramePositions at(*this, selection.GetRange());
    if (ComparePositions(at.mStart, at.mAfter) >= 0)
        return true;
    if (at.EndIs(at.mAt) && !at.StartIs(at.mAt))
        return true;
    if (ComparePositions(at.mStart, at.mAfterLast) > 0)
        return true;
    if (GetKind() == kFrameKindTable && moElement && moElement->IsTable())
        selection.ComputeFor(*moElement);
    selection.PositionOn(at.mPath);
    return LiesOutsideSelectedRows(selection);
}

float CQZ_VFrame::GetBarThickness()
{
    return 2.0f * QZ_GetPixelSize();
}

void CQZ_VFrame::AddFrameRects(CQZ_VFrameContext_S_Highlight& context)
{
    if (GetKind() == kFrameKindPlaceholder)
        return;
    CQZ_VFrame_S_Text* text = QZ_FrameOfKind<CQZ_VFrame_S_Text>(this);
    if (text && HasFlag(kNarrowedByFloats)) {
        text->CollectLinesHighlight(context);
    } else {
        CQZ_Rect bounds;
        GetBounds(bounds);
        context.AddRect(bounds);
    }
    CQZ_Rect prefix;
    if (GetPrefixBoundsOutside(prefix))
        context.AddRect(prefix);
    if (CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph()) {
        CQZ_Rect bounds;
        glyph->GetBounds(bounds);
        context.AddRect(bounds);
    }
}

bool CQZ_VFrame::GetPrefixRect(CQZ_Rect& rect) const
{
    if (CQZ_VFrame* prefix = GetPrefixFrame()) {
        prefix->GetBounds(rect);
        return true;
    }
    const CQZ_VMarkerGlyph* glyph = GetMarkerGlyph();
    if (!glyph)
        return false;
    rect = glyph->GetFrameRect();
    return true;
}

bool CQZ_VFrame::GetPrefixBoundsOutside(CQZ_Rect& bounds) const
{
    CQZ_Rect rect;
    if (!GetPrefixRect(rect))
        return false;
    const CQZ_Point offset = GetContentOffset();
    bounds = CQZ_Rect(rect.GetX() + mRect.GetX() + offset.GetX(), rect.GetY() + mRect.GetY() + offset.GetY(),
                      rect.GetWidth(), rect.GetHeight());
    return true;
}

// The selection is this element, from the position at it to the one after it.
void CQZ_VFrame::HighlightWholeElement(CQZ_VFrameContext_S_Highlight& context)
{
    if (HasFlag(kLastFragment))
        SetDone(*context.GetSelection());
    if (GetKind() == kFrameKindPlaceholder)
        return;
    CQZ_VHighlight* target = context.GetTarget();
    if (!context.ShowsGrips() || !IsMovable() || !target) {
        AddFrameRects(context);
        return;
    }
    CQZ_Rect bounds;
    GetBounds(bounds);
    const CQZ_Point& origin = context.GetOrigin();
    QZ_AddGripHandles(CQZ_Rect(bounds.GetX() + origin.GetX(), bounds.GetY() + origin.GetY(), bounds.GetWidth(),
                               bounds.GetHeight()),
                      *target, context.GetAreaRect());
    if (CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph()) {
        CQZ_Rect glyphBounds;
        glyph->GetBounds(glyphBounds);
        context.AddRect(glyphBounds);
    }
}

// A caret at the element: a bar above its prefix and above the frame, as wide as the parent's
// content for frames in the flow; a table cell's bar stands at its left.
void CQZ_VFrame::HighlightCaretAtStart(CQZ_VFrameContext_S_Highlight& context)
{
    const float bar = GetBarThickness();
    const CQZ_VFrame* parent = GetParent();
    const float parentWidth = parent ? parent->GetContentRect().GetWidth() : 0.0f;
    CQZ_Rect prefix;
    if (GetPrefixBoundsOutside(prefix))
        context.AddRect(parent ? CQZ_Rect(0, prefix.GetY() - bar, parentWidth, bar)
                               : CQZ_Rect(prefix.GetX(), prefix.GetY() - bar, prefix.GetWidth(), bar));
    if (GetKind() != kFrameKindPlaceholder) {
        CQZ_Rect bounds;
        GetBounds(bounds);
        if (GetKind() == kFrameKindTableCell)
            context.AddRect(CQZ_Rect(bounds.GetX() - bar, bounds.GetY(), bar, bounds.GetHeight()));
        else if (!HasFlag(kFloating) && !IsAbsolute() && parent)
            context.AddRect(CQZ_Rect(0, bounds.GetY() - bar, parentWidth, bar));
        else
            context.AddRect(CQZ_Rect(bounds.GetX(), bounds.GetY() - bar, bounds.GetWidth(), bar));
    }
    SetDone(*context.GetSelection());
}

// A caret after the last child of a box: a bar below the prefix and one at the last child's
// bottom (a table cell's at its right).
void CQZ_VFrame::HighlightCaretAtEnd(CQZ_VFrameContext_S_Highlight& context, CQZ_VFrame& last)
{
    SetDone(*context.GetSelection());
    if (GetKind() == kFrameKindPlaceholder)
        return;
    const float bar = GetBarThickness();
    CQZ_Rect prefix;
    if (GetPrefixBoundsOutside(prefix))
        context.AddRect(CQZ_Rect(mRect.GetX(), prefix.GetBottom(), mRect.GetWidth(), bar));
    CQZ_Rect child;
    last.GetBounds(child);
    const CQZ_Point offset = GetContentOffset();
    child = CQZ_Rect(child.GetX() + mRect.GetX() + offset.GetX(), child.GetY() + mRect.GetY() + offset.GetY(),
                     child.GetWidth(), child.GetHeight());
    if (GetKind() == kFrameKindTableCell)
        context.AddRect(CQZ_Rect(child.GetRight(), child.GetY(), bar, child.GetHeight()));
    else if (!last.HasFlag(kFloating) && !last.IsAbsolute())
        context.AddRect(CQZ_Rect(mRect.GetX(), child.GetBottom(), mRect.GetWidth(), bar));
    else
        context.AddRect(CQZ_Rect(child.GetX(), child.GetBottom(), child.GetWidth(), bar));
}

int32_t CQZ_VFrame::CollectHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!selection || IsOutsideWalkFlow(context) || SkipsSelection(*selection))
        return 0;
    const CQZ_FramePositions at(*this, selection->GetRange());
    const bool content = IsContentFrame();
    const bool row = GetKind() == kFrameKindTableRow;
    const bool startsBeforeOrAt = ComparePositions(at.mStart, at.mAt) <= 0;
    const bool endsAfter = ComparePositions(at.mEnd, at.mAfter) >= 0;
    if (content && at.StartIs(at.mAt) && at.EndIs(at.mAfter)) {
        HighlightWholeElement(context);
        return 1;
    }
    const bool showsSeveral = GetLastIndex() > GetFirstIndex();
    const bool fromFirstChild = at.StartIs(at.mFirstChild) && ComparePositions(at.mEnd, at.mAfterLast) >= 0;
    const bool inside = (startsBeforeOrAt && endsAfter) || (fromFirstChild && showsSeveral);
    if (content && inside && !row) {
        AddFrameRects(context);
        if (HasFlag(kLastFragment) && at.EndIs(at.mAfter))
            SetDone(*selection);
        return 1;
    }
    if (content && !row && !inside && at.StartIs(at.mFirst) && ComparePositions(at.mEnd, at.mAfterLast) >= 0) {
        AddFrameRects(context);
        // The element's last fragment showed its last selected child: the walk would otherwise go on
        // through every page after it.
        if (HasFlag(kLastFragment) && at.EndIs(at.mAfterLast))
            SetDone(*selection);
        return 1;
    }
    if (content && at.StartIs(at.mAt) && at.EndIs(at.mAt)) {
        HighlightCaretAtStart(context);
        return 1;
    }
    CQZ_VFrame_S_Box* box = IsBox() ? static_cast<CQZ_VFrame_S_Box*>(this) : nullptr;
    if (box && !IsPage() && at.StartIs(at.mAfterLast) && at.EndIs(at.mAfterLast) &&
        !box->HasBoxFlag(CQZ_VFrame_S_Box::kSubFrameChildren) && HasFlag(kLastFragment) && box->GetChildCount() > 0) {
        HighlightCaretAtEnd(context, *box->GetChild(box->GetChildCount() - 1));
        return 1;
    }
    if (ComparePositions(at.mEnd, at.mAt) < 0)
        return 0;
    const CQZ_Point offset = GetContentOffset();
    const float dx = mRect.GetX() + offset.GetX();
    const float dy = mRect.GetY() + offset.GetY();
    context.MoveOrigin(dx, dy);
    CQZ_Rect savedClip;
    const bool narrowed = ApplyClip(context, savedClip);
    const int32_t answer = CollectContentHighlight(context);
    if (narrowed)
        context.SetClipRect(savedClip);
    context.MoveOrigin(-dx, -dy);
    return answer;
}

// ---- Style query walk ----

// The selection covers this element alone: what the record keeps of a selected box, caption,
// movable or positioned frame.
void CQZ_VFrame::RecordSelectedFrame(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    if (!record)
        return;
    if (IsBox())
        record->SetFact(CQZ_VSelectionProperties::kBoxSelected, true);
    if (moElement && moElement->IsParagraph())
        if (CQZ_Content* table = moElement->FindTable())
            record->SetFact(CQZ_VSelectionProperties::kCaption,
                            static_cast<CQZ_Content_S_Block_S_Table*>(table)->FindCaption() == moElement->GetParent());
    const bool movable = IsMovable();
    if (!movable && !IsAbsolute())
        return;
    const CQZ_Point& origin = context.GetOrigin();
    CQZ_Rect bounds;
    GetBounds(bounds);
    bounds = CQZ_Rect(bounds.GetX() + origin.GetX(), bounds.GetY() + origin.GetY(), bounds.GetWidth(), bounds.GetHeight());
    const CQZ_Point offset = GetContentOffset();
    const CQZ_Rect clip(mRect.GetX() + offset.GetX() + origin.GetX(), mRect.GetY() + offset.GetY() + origin.GetY(),
                        mContentSize.GetX(), mContentSize.GetY());
    if (movable) {
        record->moMovableFrame = this;
        record->mFrameFacts = HasFlag(kIsImage) ? CQZ_VSelectionProperties::kImage : 0;
        record->mMovableBounds = bounds;
        record->mMovableClip = clip;
    }
    if (IsAbsolute()) {
        record->moPositionedFrame = this;
        record->mPositionedBounds = bounds;
        record->mPositionedClip = clip;
    }
    RecordPlacement(context, *record);
}

void CQZ_VFrame::RecordPlacement(CQZ_VFrameContext_S_StyleQuery& context, CQZ_VSelectionProperties& record)
{
    record.mContainingRect = ContainingRectOf(*this);
    CQZ_VSizeUnits units;
    GetSizeUnits(context, units);
    record.mWidthUnit = units.mWidth;
    record.mHeightUnit = units.mHeight;
    record.mTopUnit = units.mTop;
    record.mLeftUnit = units.mLeft;
}

// Where the walk goes after positioning the selection on the frame: skip it, query its style as a
// whole, or let its content decide.
CQZ_VFrame::ExtentStep CQZ_VFrame::PlaceExtentWalk(CQZ_VFrameContext_S_StyleQuery& context,
                                                   CQZ_ContentSelection& selection)
{
    if (!HasContentPath())
        return kExtentContent;
    const CQZ_FramePositions at(*this, selection.GetRange());
    if (ComparePositions(at.mStart, at.mAfter) >= 0 || ComparePositions(at.mStart, at.mAfterLast) > 0)
        return kExtentSkip;
    if (GetKind() == kFrameKindTable && moElement && moElement->IsTable())
        selection.ComputeFor(*moElement);
    selection.PositionOn(at.mPath);
    if (LiesOutsideSelectedRows(selection))
        return kExtentSkip;
    const bool content = IsContentFrame();
    const bool startsAt = at.StartIs(at.mAt);
    if (content && startsAt) {
        if (HasFlag(kLastFragment) && (at.EndIs(at.mAfter) || at.EndIs(at.mAt))) {
            RecordSelectedFrame(context);
            SetDone(selection);
        }
        return kExtentStyle;
    }
    if (ComparePositions(at.mStart, at.mAt) < 0 && ComparePositions(at.mEnd, at.mAfter) >= 0) {
        // The selection runs through the frame; its last fragment ends the walk when the selection
        // ends right after it.
        if (!content)
            return kExtentContent;
        if (HasFlag(kLastFragment) && at.EndIs(at.mAfter))
            SetDone(selection);
        return kExtentStyle;
    }
    if (ComparePositions(at.mEnd, at.mAt) >= 0 && !(startsAt && at.EndIs(at.mAt))) {
        if (LiesWithin(at.mStart, at) || LiesWithin(at.mEnd, at)) {
            const bool tablesOnly = context.HasOption(CQZ_VFrameContext_S_StyleQuery::kTablesOnly);
            return !tablesOnly || GetKind() == kFrameKindTable ? kExtentContent : kExtentSkip;
        }
        if (!context.HasOption(CQZ_VFrameContext_S_StyleQuery::kGeometryOnly))
            QueryStyle(context);
    }
    SetDone(selection);
    return kExtentSkip;
}

void CQZ_VFrame::CollectExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    using Q = CQZ_VFrameContext_S_StyleQuery;
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_VSelectionProperties* record = context.GetTarget();
    if (!selection || !record || IsOutsideWalkFlow(context))
        return;
    const bool geometryOnly = context.HasOption(Q::kGeometryOnly);
    bool setsInside = false;
    if (!IsInside(*selection)) {
        const ExtentStep step = PlaceExtentWalk(context, *selection);
        if (step == kExtentSkip)
            return;
        if (step == kExtentStyle) {
            if (!geometryOnly)
                QueryStyle(context);
            if (!context.HasOption(Q::kDescendRecordParagraph) && !context.HasOption(Q::kDescend))
                return;
            selection->SetFlag(CQZ_ContentSelection::kInside, true);
            setsInside = true;
        }
    }
    const bool inside = IsInside(*selection);
    const CQZ_Point saved = context.GetOrigin();
    if (IsPage())
        record->mPageRect = mRect;
    if (GetKind() == kFrameKindTable && !inside) {
        record->moTableFrame = this;
        record->moTable = moElement;
    }
    if (!IsContentFrame())
        context.mVerticalReference = saved.GetX();
    else if (!geometryOnly && !setsInside) {
        // A frame that went inside has merged its style already.
        if (IsText()) {
            QueryStyle(context);
        } else {
            AddElementKinds(context);
            AddTagEntry(context);
        }
    }
    context.MoveOrigin(mRect.GetX(), mRect.GetY());
    const CQZ_Point offset = GetContentOffset();
    if (IsPageFrame())
        record->mPageContentRect = CQZ_Rect(offset.GetX() + context.GetOrigin().GetX(),
                                            offset.GetY() + context.GetOrigin().GetY(), mContentSize.GetX(),
                                            mContentSize.GetY());
    context.MoveOrigin(offset.GetX(), offset.GetY());
    CollectContentExtent(context);
    // The frame that set the flag clears it: its descendants are walked inside it.
    if (setsInside)
        selection->SetFlag(CQZ_ContentSelection::kInside, false);
    context.SetOrigin(saved);
}

// ---- Timed updates ----

// The prefix frame lies in the content coordinates, where drawing shows it.
int32_t CQZ_VFrame::Update(CQZ_VFrameContext_S_Update& context)
{
    if (IsOutsideWalkFlow(context))
        return 0;
    const CQZ_Point offset = GetContentOffset();
    const float dx = mRect.GetX() + offset.GetX();
    const float dy = mRect.GetY() + offset.GetY();
    context.MoveOrigin(dx, dy);
    int32_t answer = 0;
    CQZ_VFrame* prefix = GetPrefixFrame();
    if (!context.IsDone() && prefix)
        answer = prefix->Update(context);
    if (!context.IsDone()) {
        CQZ_Rect savedClip;
        const bool narrowed = ApplyClip(context, savedClip);
        answer = UpdateContent(context);
        if (narrowed)
            context.SetClipRect(savedClip);
    }
    context.MoveOrigin(-dx, -dy);
    return answer;
}
