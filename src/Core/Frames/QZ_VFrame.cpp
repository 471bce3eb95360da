// CQZ_VFrame: construction, the base answers of the virtual operations, the tree and the geometry.
#include "QZ_VFrame.h"

#include <cmath>

#include "QZ_Content.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VMarkerGlyph.h"

namespace {

constexpr int32_t kDefaultGroupCode = 4;

// A previous rectangle nearly always lies a few whole points around the rectangle (an extent one point out, the
// rectangle itself before a pass), around the rectangle rounded out to whole points (a text frame's extent), or
// a few quarter points around its edges (a box's extent, which joins its children's). A frame without an
// auxiliary record keeps it in the record's word then: bit 0 set, bits 1-2 the form, and four 7-bit deltas from
// bit 3 on (31 bits, so that a 32-bit word holds it too). Anything else takes a record.
enum PreviousRectForm : uintptr_t
{
    kFormOffsets = 1,
    kFormRoundedEdges = 2,
    kFormQuarterEdges = 3,
};
// Form 3 counts in quarters of a point, so a delta of -2 moves an edge by half a point.
constexpr float kQuarters = 4.0f;
constexpr int kDeltaBits = 7;
constexpr int kFirstDeltaBit = 3;
constexpr uintptr_t kDeltaMask = (uintptr_t(1) << kDeltaBits) - 1;
constexpr float kSmallestDelta = -float(1 << (kDeltaBits - 1));
constexpr float kLargestDelta = float((1 << (kDeltaBits - 1)) - 1);

// The word holds only differences, so `rect` must be the rectangle it was encoded against; with
// another one the result is a different rectangle.
CQZ_Rect DecodePreviousRect(uintptr_t word, const CQZ_Rect& rect)
{
    float deltas[4];
    for (int i = 0; i < 4; ++i) {
        const int raw = static_cast<int>((word >> (kFirstDeltaBit + i * kDeltaBits)) & kDeltaMask);
        // Restores the sign of a 7-bit field: 63 stays 63, 64 becomes -64 and 127 becomes -1.
        deltas[i] = static_cast<float>(raw > int(kLargestDelta) ? raw - (1 << kDeltaBits) : raw);
    }
    const uintptr_t form = (word >> 1) & 3;
    if (form == kFormOffsets)
        return CQZ_Rect(rect.GetX() + deltas[0], rect.GetY() + deltas[1], rect.GetWidth() + deltas[2],
                        rect.GetHeight() + deltas[3]);
    // This form stores edges, not sizes, so the width comes from the two moved edges. With x 10,
    // right edge 110 and deltas -2 and 4, the left edge is 9.5, the right one 111 and the width
    // 101.5.
    if (form == kFormQuarterEdges) {
        const float left = rect.GetX() + deltas[0] / kQuarters;
        const float top = rect.GetY() + deltas[1] / kQuarters;
        return CQZ_Rect(left, top, rect.GetRight() + deltas[2] / kQuarters - left,
                        rect.GetBottom() + deltas[3] / kQuarters - top);
    }
    // What is left is the rounded form: near edges round down and far edges up before the deltas
    // apply. An x of 10.25 and a right edge of 60.5 with deltas -1 and 1 give 9 and 62, so a width
    // of 53.
    const float left = std::floor(rect.GetX()) + deltas[0];
    const float top = std::floor(rect.GetY()) + deltas[1];
    return CQZ_Rect(left, top, std::ceil(rect.GetRight()) + deltas[2] - left, std::ceil(rect.GetBottom()) + deltas[3] - top);
}

// The word of the first form that gives `previous` back exactly from `rect`; 0 when none does.
uintptr_t EncodePreviousRect(const CQZ_Rect& previous, const CQZ_Rect& rect, uintptr_t tag)
{
    // The offsets form compares width and height, while the two others compare the right and
    // bottom edges; the decoder mirrors this split.
    const float offsets[4] = {previous.GetX() - rect.GetX(), previous.GetY() - rect.GetY(),
                              previous.GetWidth() - rect.GetWidth(), previous.GetHeight() - rect.GetHeight()};
    const float edges[4] = {previous.GetX() - std::floor(rect.GetX()), previous.GetY() - std::floor(rect.GetY()),
                            previous.GetRight() - std::ceil(rect.GetRight()),
                            previous.GetBottom() - std::ceil(rect.GetBottom())};
    const float quarters[4] = {(previous.GetX() - rect.GetX()) * kQuarters, (previous.GetY() - rect.GetY()) * kQuarters,
                               (previous.GetRight() - rect.GetRight()) * kQuarters,
                               (previous.GetBottom() - rect.GetBottom()) * kQuarters};
    // For a rectangle (10, 20, 100, 30) and a previous one (9, 19, 102, 32), the offsets are -1,
    // -1, 2 and 2, so the first form already fits and the others are not tried.
    for (const PreviousRectForm form : {kFormOffsets, kFormRoundedEdges, kFormQuarterEdges}) {
        const float* deltas = form == kFormOffsets ? offsets : form == kFormRoundedEdges ? edges : quarters;
        // The shift binds before the bitwise or: tag 1 with form 2 gives 5, which is bit 0 plus
        // the form in bits 1 and 2.
        uintptr_t word = tag | form << 1;
        bool fits = true;
        for (int i = 0; i < 4 && fits; ++i) {
            // Also false for a NaN.
            fits = deltas[i] >= kSmallestDelta && deltas[i] <= kLargestDelta && deltas[i] == std::floor(deltas[i]);
            // The mask cuts a negative delta down to its low seven bits, so -1 is stored as 127
            // and cannot spill into the next field. The fields start at bits 3, 10, 17 and 24.
            if (fits)
                word |= (static_cast<uintptr_t>(static_cast<int>(deltas[i])) & kDeltaMask) << (kFirstDeltaBit + i * kDeltaBits);
        }
        // Subtracting and adding floats can round, so whole deltas within range do not yet prove
        // the form exact. Decoding the word and comparing does, and a form that misses gives way
        // to the next.
        if (fits && DecodePreviousRect(word, rect).Equals(previous))
            return word;
    }
    return 0;
}

} // namespace

// Every frame class builds on the base, and the text frame, the most numerous, ends 8 bytes after it: a byte more
// would take text frames a pool size up.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame) <= 88, "the frame base grew past its size");
// The record's word tells a record from a compact previous rectangle by bit 0, and a marker record by bit 1.
static_assert(alignof(CQZ_VFrameAuxiliary) >= 4, "a record's address must leave bits 0 and 1 free");
static_assert(alignof(CQZ_VFrameMarkerRecord) >= 4, "a marker record's address must leave bits 0 and 1 free");

bool CQZ_VFrameAuxiliary::KeepsOnlyPreviousRect() const
{
    // A record for which this holds may be deleted once its rectangle is kept elsewhere, which is
    // what SetPreviousRect does.
    return !mMarkerGlyph && KeepsOnlyMarkerGlyph();
}

bool CQZ_VFrameAuxiliary::KeepsOnlyMarkerGlyph() const
{
    // Each field other than the marker glyph and the previous rectangle is compared with its
    // default. A field added to the record must be added here too, or SetPreviousRect would drop a
    // record that still holds its value.
    const CQZ_Point none;
    return !mPrefixFrame && !mAnchorGlyph && mRelativeOffset.Equals(none) && mMinimumSize.Equals(none) &&
           mPreferredContentSize.Equals(none) && mContentOffset.Equals(none) && mFirstIndex == 0 && mLastIndex == 0;
}

CQZ_VFrameAuxiliary::~CQZ_VFrameAuxiliary()
{
    // The record owns the prefix frame and the anchor glyph, but has only a hold on the marker
    // glyph, so that one is released, not deleted.
    delete mPrefixFrame;
    CQZ_VMarkerGlyph::Release(mMarkerGlyph);
    delete mAnchorGlyph;
}

CQZ_VFrame::CQZ_VFrame() = default;

CQZ_VFrame::~CQZ_VFrame()
{
    // The word has one form at a time, so at most one of the two lookups finds a record; a compact
    // rectangle needs no freeing. The marker record has no destructor of its own to give up its
    // hold, so that is done here.
    delete FindAuxiliary();
    if (CQZ_VFrameMarkerRecord* record = FindMarkerRecord()) {
        CQZ_VMarkerGlyph::Release(record->mMarkerGlyph);
        delete record;
    }
}

// ---- Base answers of the virtual operations ----

CQZ_VFrameKind CQZ_VFrame::GetKind() const
{
    return kFrameKindNone;
}

bool CQZ_VFrame::IsPageFrame() const
{
    return false;
}

bool CQZ_VFrame::IsFlowPageFrame() const
{
    return false;
}

bool CQZ_VFrame::IsPage() const
{
    return false;
}

bool CQZ_VFrame::IsContentFrame() const
{
    return true;
}

bool CQZ_VFrame::IsBox() const
{
    return false;
}

bool CQZ_VFrame::IsText() const
{
    return false;
}

bool CQZ_VFrame::IsElement() const
{
    return false;
}

bool CQZ_VFrame::IsScrollView() const
{
    return false;
}

bool CQZ_VFrame::IsClipView() const
{
    return false;
}

bool CQZ_VFrame::HasContent() const
{
    return false;
}

int32_t CQZ_VFrame::GetChildCount() const
{
    return 0;
}

bool CQZ_VFrame::IsLastFragment() const
{
    return HasFlag(kLastFragment);
}

int32_t CQZ_VFrame::GetFirstIndex() const
{
    // The record can be used without a null test: a range goes there only when one index lies
    // outside -32767 to 32767. That index is not 0, so KeepsOnlyMarkerGlyph fails and
    // SetPreviousRect leaves the record in place.
    return KeepsIndexRangeInRecord() ? FindAuxiliary()->mFirstIndex : mFirstIndex;
}

int32_t CQZ_VFrame::GetLastIndex() const
{
    // Testing the first index field is enough here too, because SetIndexRange puts the marker
    // value in both fields together.
    return KeepsIndexRangeInRecord() ? FindAuxiliary()->mLastIndex : mLastIndex;
}

int32_t CQZ_VFrame::GetChildIndex(const CQZ_VFrame*) const
{
    return -1;
}

bool CQZ_VFrame::IsBoundTo(const CQZ_CSSDefinition*) const
{
    return false;
}

CQZ_CSSComputedStyle* CQZ_VFrame::GetStyle(CQZ_VFrameContext& context)
{
    // A frame without an element has no style, so callers have to expect null.
    return moElement ? &moElement->GetComputedStyleFor(context) : nullptr;
}

int32_t CQZ_VFrame::GetGroupCode() const
{
    return kDefaultGroupCode;
}

int32_t CQZ_VFrame::GetLayer() const
{
    return 0;
}

bool CQZ_VFrame::Layout(CQZ_VLayoutPass&)
{
    return true;
}

bool CQZ_VFrame::TruncateLast(int32_t, CQZ_VLayoutPass&)
{
    return true;
}

void CQZ_VFrame::VisitSubtree(void*)
{
}

void CQZ_VFrame::FitBesideFloats(CQZ_VLayoutPass&, CQZ_Rect&)
{
}

void CQZ_VFrame::ApplyClear(CQZ_VLayoutPass&, CQZ_Rect&, const CQZ_Rect&, const CQZ_CSSClearValue&)
{
}

void CQZ_VFrame::PlaceFloat(CQZ_VLayoutPass&, CQZ_Rect&, const CQZ_CSSFloatValue&)
{
}

bool CQZ_VFrame::AcceptsChildElement(CQZ_Content*)
{
    return false;
}

bool CQZ_VFrame::StartLayout(CQZ_VLayoutPass&)
{
    return true;
}

void CQZ_VFrame::EndLayout(CQZ_VLayoutPass&)
{
}

void CQZ_VFrame::FinishLayout(CQZ_VLayoutPass&)
{
}

void CQZ_VFrame::CollectFloatRects(CQZ_Rect&)
{
}

void CQZ_VFrame::ResetWidths(CQZ_VFrameContext_S_Layout&)
{
}

void CQZ_VFrame::DrawContent(CQZ_VFrameContext_S_Drawing&)
{
}

void CQZ_VFrame::DrawOutOfFlow(CQZ_VFrameContext_S_Drawing&)
{
}

void CQZ_VFrame::DrawBehind(CQZ_VFrameContext_S_Drawing&)
{
}

void CQZ_VFrame::DrawDesignOutline(CQZ_VFrameContext_S_Drawing&)
{
}

float CQZ_VFrame::GetBaseline() const
{
    return mRect.GetHeight();
}

float CQZ_VFrame::GetBaselineInParent() const
{
    // Measured from the parent's content origin: for a frame at y 20 that is 10 high, GetBaseline
    // answers 10 and this answers 30.
    return mRect.GetBottom();
}

float CQZ_VFrame::GetLastLineHeight() const
{
    return mRect.GetHeight();
}

int32_t CQZ_VFrame::HitTestContent(CQZ_VFrameContext_S_Pick&)
{
    return 0;
}

void CQZ_VFrame::HandleMouse(CQZ_VFrameTrackingRecord&)
{
}

int32_t CQZ_VFrame::CollectContentHighlight(CQZ_VFrameContext_S_Highlight&)
{
    return 0;
}

int32_t CQZ_VFrame::UpdateContent(CQZ_VFrameContext_S_Update&)
{
    return 0;
}

void CQZ_VFrame::CollectContentExtent(CQZ_VFrameContext_S_StyleQuery&)
{
}

void CQZ_VFrame::SpareOperationA(void*)
{
}

void CQZ_VFrame::SpareOperationB(void*)
{
}

// ---- Element ----

void CQZ_VFrame::SetContent(CQZ_Content* element, CQZ_SharedPath& shared)
{
    // The element is stored without taking ownership. With a null element only this frame's path
    // is emptied; a cursor's shared path keeps what it had.
    moElement = element;
    if (!element) {
        mContentPath.Clear();
        return;
    }
    // Content may have moved since the shared path was taken: it is checked against the element's.
    CQZ_IntArray path;
    element->GetPath(path);
    shared.Take(path);
    // The overload with one argument passes the frame's own path as the shared one, which Take has
    // then already updated, so there is nothing to copy.
    if (&shared != &mContentPath)
        mContentPath = shared;
}

// ---- Tree ----

void CQZ_VFrame::SetParent(CQZ_VFrame* parent)
{
    // The flag tells which member of the union is in use, so pointer and flag have to change
    // together. With a stale flag, GetParent would read a frame pointer as a line or the reverse.
    mParent.mFrame = parent;
    SetFlag(kInlineOwned, false);
}

void CQZ_VFrame::SetInlineOwner(CQZ_VLine* line)
{
    mParent.mLine = line;
    SetFlag(kInlineOwned, true);
}

CQZ_VFrame* CQZ_VFrame::GetParent() const
{
    if (!IsInlineOwned())
        return mParent.mFrame;
    // An inline-owned frame whose line was set to null counts as having no parent.
    return mParent.mLine ? mParent.mLine->GetFrame() : nullptr;
}

int32_t CQZ_VFrame::GetIndexInParent() const
{
    // The flag is tested first, since only a frame outside a line may read the union as a frame.
    // The parent's own GetChildIndex then answers, and the base version of that gives -1.
    if (IsInlineOwned() || !mParent.mFrame)
        return -1;
    return mParent.mFrame->GetChildIndex(this);
}

// The walk starts with this frame, so a frame that passes the test is its own answer: GetPage on a
// page returns that page, and GetTable on a table returns that table. Null means that the walk ran
// out of parents.
template <typename Test>
CQZ_VFrame* CQZ_VFrame::FindUpward(Test test) const
{
    for (CQZ_VFrame* frame = const_cast<CQZ_VFrame*>(this); frame; frame = frame->GetParent())
        if (test(*frame))
            return frame;
    return nullptr;
}

CQZ_VFrame* CQZ_VFrame::GetPage() const
{
    return FindUpward([](const CQZ_VFrame& frame) { return frame.IsPage(); });
}

bool CQZ_VFrame::IsTableSectionKind() const
{
    int32_t kind = GetKind();
    return kind >= 10 && kind <= 12;
}

CQZ_VFrame* CQZ_VFrame::GetTable() const
{
    return FindUpward([](const CQZ_VFrame& frame) { return frame.GetKind() == kFrameKindTable; });
}

CQZ_VFrame* CQZ_VFrame::GetTableRow() const
{
    return FindUpward([](const CQZ_VFrame& frame) { return frame.GetKind() == kFrameKindTableRow; });
}

CQZ_VFrame* CQZ_VFrame::FindForElement(const CQZ_Content* element) const
{
    return FindUpward([element](const CQZ_VFrame& frame) {
        return frame.IsContentFrame() && frame.HasFlag(kStyled) && frame.moElement == element;
    });
}

// An absolutely positioned frame is placed against its nearest page frame or positioned ancestor.
CQZ_VFrame* CQZ_VFrame::GetContainingBlock() const
{
    // A frame that is not absolute gets its direct parent. For an absolute one the search starts
    // at the parent, because its own kAbsolute flag would otherwise make it its own containing
    // block. The result is null when no ancestor qualifies.
    CQZ_VFrame* parent = GetParent();
    if (!HasFlag(kAbsolute) || !parent)
        return parent;
    return parent->FindUpward([](const CQZ_VFrame& frame) {
        return frame.IsPageFrame() || frame.HasFlag(kAbsolute) || frame.HasFlag(kRelative);
    });
}

bool CQZ_VFrame::IsDescendantOf(const CQZ_VFrame* ancestor) const
{
    // The walk steps up before it compares, so a frame is not its own descendant. Reaching a frame
    // inside a line ends it with false, even if the ancestor lies above that line's text frame.
    for (const CQZ_VFrame* frame = this; !frame->IsInlineOwned();) {
        frame = frame->mParent.mFrame;
        if (!frame)
            return false;
        if (frame == ancestor)
            return true;
    }
    return false;
}

void CQZ_VFrame::NoteFloatFlagsChanged()
{
    // SetFlag calls this once the new flags are in place, so the box can read them from the child.
    // IsBox guards the cast; a frame inside a line or under another kind of parent tells nobody.
    CQZ_VFrame* parent = IsInlineOwned() ? nullptr : mParent.mFrame;
    if (parent && parent->IsBox())
        static_cast<CQZ_VFrame_S_Box*>(parent)->ChildFloatsChanged(*this);
}

void CQZ_VFrame::MarkAncestors(bool on)
{
    // Starts with this frame itself, not its parent. Each frame whose kHoldsFloats really changes
    // also reports to its parent box through SetFlag, so the flag must not be written to the bits
    // directly.
    for (CQZ_VFrame* frame = this; frame; frame = frame->IsInlineOwned() ? nullptr : frame->mParent.mFrame)
        frame->SetFlag(kHoldsFloats, on);
}

CQZ_Point CQZ_VFrame::GetRelativeOffset() const
{
    const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    return auxiliary ? auxiliary->mRelativeOffset : CQZ_Point();
}

void CQZ_VFrame::SetRelativeOffset(const CQZ_Point& offset)
{
    // A zero offset makes no record, since a frame without one already reads as zero. Once a
    // record exists, zero has to be written, or the earlier offset would stay. The setters for
    // minimum size, content offset and preferred content size follow the same rule.
    if (FindAuxiliary() || offset.GetX() != 0.0f || offset.GetY() != 0.0f)
        GetAuxiliary().mRelativeOffset = offset;
}

CQZ_Point CQZ_VFrame::GetMinimumSize() const
{
    const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    return auxiliary ? auxiliary->mMinimumSize : CQZ_Point();
}

void CQZ_VFrame::SetMinimumSize(const CQZ_Point& size)
{
    if (FindAuxiliary() || size.GetX() != 0.0f || size.GetY() != 0.0f)
        GetAuxiliary().mMinimumSize = size;
}

CQZ_Point CQZ_VFrame::GetContentOffset() const
{
    const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    return auxiliary ? auxiliary->mContentOffset : CQZ_Point();
}

void CQZ_VFrame::SetContentOffset(const CQZ_Point& offset)
{
    if (FindAuxiliary() || offset.GetX() != 0.0f || offset.GetY() != 0.0f)
        GetAuxiliary().mContentOffset = offset;
}

// A range that no longer needs the record leaves it zeroed, so that the record can go when nothing else keeps it.
void CQZ_VFrame::SetIndexRange(int32_t first, int32_t last)
{
    // The value -32768 does not count as fitting because the fields use it to say that the range
    // is in the record. One index too large moves both: 10 to 40000 is kept whole in the record.
    if (FitsIndexField(first) && FitsIndexField(last)) {
        // This has to be asked before the fields are overwritten, since they are what tells that
        // the record holds the range.
        if (KeepsIndexRangeInRecord()) {
            CQZ_VFrameAuxiliary& auxiliary = *FindAuxiliary();
            auxiliary.mFirstIndex = 0;
            auxiliary.mLastIndex = 0;
        }
        mFirstIndex = static_cast<int16_t>(first);
        mLastIndex = static_cast<int16_t>(last);
        return;
    }
    // The record is made before the fields take the marker value, so the getters do not look for a
    // range in a record that is not there.
    CQZ_VFrameAuxiliary& auxiliary = GetAuxiliary();
    auxiliary.mFirstIndex = first;
    auxiliary.mLastIndex = last;
    mFirstIndex = kIndexRangeInRecord;
    mLastIndex = kIndexRangeInRecord;
}

void CQZ_VFrame::SetAvailableContentSize(const CQZ_Point& size)
{
    // GetPreferredContentSize is virtual and a kind may derive its answer from the available size.
    // It is read before the change, and written back only if the change altered it, which spares
    // the other kinds a write.
    const CQZ_Point preferred = GetPreferredContentSize();
    mAvailableContentSize = size;
    if (!GetPreferredContentSize().Equals(preferred))
        SetPreferredContentSize(preferred);
}

CQZ_Point CQZ_VFrame::GetPreferredContentSize() const
{
    const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    return auxiliary ? auxiliary->mPreferredContentSize : CQZ_Point();
}

void CQZ_VFrame::SetPreferredContentSize(const CQZ_Point& size)
{
    if (FindAuxiliary() || size.GetX() != 0.0f || size.GetY() != 0.0f)
        GetAuxiliary().mPreferredContentSize = size;
}

// A record made for a frame that kept its previous rectangle compact takes the rectangle over; one made for a frame
// that kept a marker record takes its glyph's hold and rectangle, and the marker record goes.
CQZ_VFrameAuxiliary& CQZ_VFrame::GetAuxiliary()
{
    if (CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary())
        return *auxiliary;
    auto* auxiliary = new CQZ_VFrameAuxiliary;
    // Reads the rectangle while the word still has its old form and mRect its old value. PlaceRect
    // depends on this: it calls here before it assigns a new mRect, after which the compact deltas
    // would no longer decode to the same rectangle.
    auxiliary->mPreviousRect = GetPreviousRect();
    if (CQZ_VFrameMarkerRecord* record = FindMarkerRecord()) {
        // The hold passes from one record to the other, so the glyph is neither held again nor
        // released when the marker record is deleted.
        auxiliary->mMarkerGlyph = record->mMarkerGlyph;
        delete record;
    }
    // Replacing the word comes last, because the steps above still find the compact rectangle or
    // the marker record through it.
    mAuxiliary = reinterpret_cast<uintptr_t>(auxiliary);
    return *auxiliary;
}

size_t CQZ_VFrame::GetAuxiliaryBytes() const
{
    if (FindMarkerRecord())
        return CQZ_SmallBlockPool::GetBlockSize(sizeof(CQZ_VFrameMarkerRecord));
    return FindAuxiliary() ? CQZ_SmallBlockPool::GetBlockSize(sizeof(CQZ_VFrameAuxiliary)) : 0;
}

void CQZ_VFrame::MoveToMarkerRecord(CQZ_VFrameAuxiliary& auxiliary, const CQZ_Rect& previous)
{
    auto* record = new CQZ_VFrameMarkerRecord;
    record->mMarkerGlyph = auxiliary.mMarkerGlyph;
    record->mPreviousRect = previous;
    // The hold now belongs to the marker record. Without this line the destructor run by the
    // delete would release the glyph that the new record still points to.
    auxiliary.mMarkerGlyph = nullptr;
    delete &auxiliary;
    // A record's address leaves the two low bits free, and setting bit 1 is what makes
    // FindMarkerRecord see this one and FindAuxiliary pass it by.
    mAuxiliary = reinterpret_cast<uintptr_t>(record) | kMarkerRecord;
}

CQZ_VFrame_S_Anchor* CQZ_VFrame::GetOrCreateAnchorGlyph()
{
    CQZ_VFrameAuxiliary& auxiliary = GetAuxiliary();
    // The record owns the glyph and frees it, so callers must not delete what they get. While the
    // glyph exists, SetPreviousRect keeps the full record.
    if (!auxiliary.mAnchorGlyph)
        auxiliary.mAnchorGlyph = new CQZ_VFrame_S_Anchor;
    return auxiliary.mAnchorGlyph;
}

bool CQZ_VFrame::IsPlacedAs(const CQZ_VFrame& other) const
{
    // The raw index fields can be compared because neither frame may have a record, so neither can
    // hold the marker value. Comparing the layout flags also means that a frame inside a line
    // never matches one outside. The paths are compared last, after the cheaper tests.
    return GetKind() == other.GetKind() && moElement == other.moElement && mFirstIndex == other.mFirstIndex &&
           mLastIndex == other.mLastIndex && !HasAuxiliary() && !other.HasAuxiliary() && mRect.Equals(other.mRect) &&
           GetContentRect().Equals(other.GetContentRect()) && mAvailableSize.Equals(other.mAvailableSize) &&
           mAvailableContentSize.Equals(other.mAvailableContentSize) && mLayoutFlags == other.mLayoutFlags &&
           mBoxFlags == other.mBoxFlags && mPlacementFlags == other.mPlacementFlags &&
           mPointerFlags == other.mPointerFlags && GetPreviousRect().Equals(other.GetPreviousRect()) &&
           GetContentPath().Compare(other.GetContentPath()) == CQZ_IntArray::kEqual;
}

// ---- Geometry ----

CQZ_Rect CQZ_VFrame::GetPreviousRect() const
{
    // Bit 0 is tested first, since the other bits of a compact word are deltas and no address. A
    // word of 0 passes all three lookups and gives the empty rectangle.
    if ((mAuxiliary & kCompactPreviousRect) != 0)
        return DecodePreviousRect(mAuxiliary, mRect);
    if (const CQZ_VFrameMarkerRecord* record = FindMarkerRecord())
        return record->mPreviousRect;
    const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    return auxiliary ? auxiliary->mPreviousRect : CQZ_Rect();
}

// Kept in the record while the frame has one, else compact; a record left with nothing else to keep goes, and one
// left with only a marker glyph becomes a marker record.
void CQZ_VFrame::SetPreviousRect(const CQZ_Rect& rect)
{
    // A marker record stays in use whatever the rectangle is, as it has room for any value and
    // still holds the glyph.
    if (CQZ_VFrameMarkerRecord* record = FindMarkerRecord()) {
        record->mPreviousRect = rect;
        return;
    }
    CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
    if (auxiliary && auxiliary->mMarkerGlyph && auxiliary->KeepsOnlyMarkerGlyph()) {
        MoveToMarkerRecord(*auxiliary, rect);
        return;
    }
    // A record that also keeps something else just takes the new rectangle. One that gets past
    // this test holds nothing but an old rectangle and may go.
    if (auxiliary && !auxiliary->KeepsOnlyPreviousRect()) {
        auxiliary->mPreviousRect = rect;
        return;
    }
    // The deltas are taken from the current mRect, so a caller that is about to move the frame
    // makes PlaceRect turn the compact form into a record.
    const uintptr_t word = rect.Equals(CQZ_Rect()) ? 0 : EncodePreviousRect(rect, mRect, kCompactPreviousRect);
    // A word of 0 stands both for an empty rectangle and for one that no form reproduces; only the
    // second needs a record. GetAuxiliary then returns the record the frame already has or makes
    // one.
    if (word == 0 && !rect.Equals(CQZ_Rect())) {
        GetAuxiliary().mPreviousRect = rect;
        return;
    }
    // Either there is no record here or it held only the previous rectangle, which the new word
    // replaces, so nothing else is lost.
    delete auxiliary;
    mAuxiliary = word;
}

void CQZ_VFrame::SetPosition(float x, float y)
{
    // PlaceRect is used instead of a plain assignment so that a compact previous rectangle
    // survives the move.
    PlaceRect(CQZ_Rect(x, y, mRect.GetWidth(), mRect.GetHeight()));
}

void CQZ_VFrame::MoveBy(float dx, float dy)
{
    // Children need no change, since their rectangles are relative to this frame's content. A move
    // by 0 leaves the rectangle equal and so makes no record.
    SetPosition(mRect.GetX() + dx, mRect.GetY() + dy);
}

void CQZ_VFrame::SetContentHeight(float height)
{
    mContentSize = CQZ_Point(mContentSize.GetX(), height);
}

void CQZ_VFrame::SaveExtent(CQZ_VFrameContext& context)
{
    CQZ_Rect extent;
    GetExtent(context, extent);
    // The extent is stored before the parent box is told, because the box's summaries are built
    // from the saved extents of its children.
    SetPreviousRect(extent);
    // A box with many children keeps summaries of their saved extents.
    if (!IsInlineOwned() && mParent.mFrame && mParent.mFrame->IsBox())
        static_cast<CQZ_VFrame_S_Box*>(mParent.mFrame)->ChildExtentSaved(*this);
}

CQZ_Rect CQZ_VFrame::GetStaticRect() const
{
    // The offset is already part of mRect, so it is taken off again: a frame at x 50 that was
    // moved by 8 has its place in the flow at 42.
    const CQZ_Point offset = GetRelativeOffset();
    return CQZ_Rect(mRect.GetX() - offset.GetX(), mRect.GetY() - offset.GetY(), mRect.GetWidth(), mRect.GetHeight());
}

void CQZ_VFrame::ExtendContentWidth(float width)
{
    // The width only grows. With a content width of 100 and no preferred width, asking for 140
    // sets 140; with a preferred width of 200 the content width stays at 100.
    if (mContentSize.GetX() >= width || GetPreferredContentSize().GetX() >= width)
        return;
    mContentSize = CQZ_Point(width, mContentSize.GetY());
}

void CQZ_VFrame::ExtendContentHeight(float height)
{
    // The same rule for the height: a content height of 30 grows to 50 when asked, unless the
    // preferred height is 50 or more.
    if (mContentSize.GetY() >= height || GetPreferredContentSize().GetY() >= height)
        return;
    SetContentHeight(height);
}
