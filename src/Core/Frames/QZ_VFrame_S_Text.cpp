// CQZ_VFrame_S_Text: building a paragraph's lines, giving lines back, and rebuilding them after an edit.
#include "QZ_VFrame_S_Text.h"

#include <cstring>
#include <initializer_list>

#include "QZ_CSSComputedGroups.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VPackedLines.h"

// A text frame is made for every paragraph shown and every page a paragraph reaches.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Text) <= 96, "a text frame grew past its pool size");

namespace
{
// The advances grow in steps of this many entries.
constexpr int32_t kAdvanceStep = 4;

// One int32_t for the capacity in front of the entries: 8 entries take 4 + 32 = 36 bytes.
// Allocating and freeing must both use this sum, as the pool is told the size at each.
size_t AdvanceBlockBytes(int32_t capacity)
{
    return sizeof(int32_t) + static_cast<size_t>(capacity) * sizeof(float);
}

// They come from the small-block pool: Wine's heap keeps one first-fit list for its free blocks of one to four
// kilobytes, which a long document's layout leaves hundreds of thousands long, and a key that grew a paragraph's
// advances through it walked that list.
float* NewAdvances(int32_t capacity)
{
    // No room is shown by null rather than by an empty block, and FreeAdvances accepts that null.
    if (capacity == 0)
        return nullptr;
    auto* block = static_cast<int32_t*>(CQZ_SmallBlockPool::Allocate(AdvanceBlockBytes(capacity)));
    block[0] = capacity;
    // Callers get the address of the first entry, and the capacity lies just before it. The
    // entries are not set here.
    return reinterpret_cast<float*>(block + 1);
}

// Steps back over the capacity to the address the pool gave out. A pointer into the middle of the
// advances must not come here.
void FreeAdvances(float* advances)
{
    if (advances)
        CQZ_SmallBlockPool::Free(reinterpret_cast<int32_t*>(advances) - 1,
                                 AdvanceBlockBytes(QZ_AdvanceBlockCapacity(advances)));
}

// The advances move to a block of the new capacity.
float* MoveAdvances(float* advances, int32_t count, int32_t newCapacity)
{
    float* moved = NewAdvances(newCapacity);
    // With no entries the old pointer may be null, so nothing is copied. In a smaller block the
    // entries past its end are cut off: 10 entries moved to a capacity of 8 keep 8.
    if (count > 0)
        std::memcpy(moved, advances, static_cast<size_t>(count < newCapacity ? count : newCapacity) * sizeof(float));
    // Comes after the copy, which reads from this block. The caller has to store the returned
    // pointer, since the old one is now gone.
    FreeAdvances(advances);
    return moved;
}

// Asking notes the cancellation as seen.
bool IsThreadCancelled(CQZ_VFrameContext& context)
{
    // Without a document context there is nobody to cancel, and the answer is false.
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext && documentContext->IsCancelled();
}
} // namespace

// The held word may be a tagged packed block, a line store or 0, and a store in turn holds either
// a packed block or plain advances. Each form is freed in its own way, so the order of the tests
// matters: a tagged block must not be taken for a store.
CQZ_VFrame_S_Text::~CQZ_VFrame_S_Text()
{
    if (HoldsLinesPacked()) {
        CQZ_VPackedLines::Free(GetPackedBlock());
        return;
    }
    SLineStore* store = GetLineStore();
    if (!store)
        return;
    if (IsPacked())
        CQZ_VPackedLines::Free(store->mStore.moPacked);
    else
        FreeAdvances(store->mStore.mAdvances);
    delete store;
}

// A frame with kWhole set takes the style of the run at its first character. Other frames, and
// those whose element is no paragraph, use the base's style.
CQZ_CSSComputedStyle* CQZ_VFrame_S_Text::GetStyle(CQZ_VFrameContext& context)
{
    CQZ_Content* element = GetContent();
    if (!HasFlag(kWhole) || !element || !element->IsParagraph())
        return CQZ_VFrame::GetStyle(context);
    const int32_t first = GetFirstIndex();
    return static_cast<CQZ_Content_S_Paragraph*>(element)->GetStyleRunAt(first, first == 0, context);
}

// Null if there is no element or it is not a paragraph; BuildLines then makes no lines.
CQZ_Content_S_Paragraph* CQZ_VFrame_S_Text::GetParagraph() const
{
    CQZ_Content* element = GetContent();
    return element && element->IsParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(element) : nullptr;
}

// Compares addresses, not contents, and answers -1 for a line this frame doesn't hold. Packed
// lines are unpacked by GetLines on the way.
int32_t CQZ_VFrame_S_Text::GetLineIndex(const CQZ_VLine* line) const
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i)
        if (lines.GetAt(i) == line)
            return i;
    return -1;
}

// `first` counts from the start of the paragraph, the entries from the start of this frame. In a
// frame that starts at 40, a sum from 45 over 3 characters adds entries 5 to 7. Entries not made
// yet count as 0. `first` must not lie before the frame's own first index.
float CQZ_VFrame_S_Text::GetAdvanceSum(int32_t first, int32_t count) const
{
    if (IsPacked())
        const_cast<CQZ_VFrame_S_Text*>(this)->UnpackLines();
    float sum = 0.0f;
    const int32_t from = first - GetFirstIndex();
    const float* advances = GetAdvances();
    const int32_t made = GetAdvanceCount();
    for (int32_t i = from; i < from + count && i < made; ++i)
        sum += advances[i];
    return sum;
}

// Grows to at least double, rounded up to a step of 4: a capacity of 8 asked for 9 becomes 16,
// asked for 21 becomes 24. This changes the room, not the number of entries that count.
void CQZ_VFrame_S_Text::ReserveRoom(int32_t count)
{
    const int32_t had = QZ_AdvanceBlockCapacity(GetAdvances());
    if (count > had) {
        const int32_t wanted = count > had * 2 ? count : had * 2;
        const int32_t capacity = (wanted + kAdvanceStep - 1) / kAdvanceStep * kAdvanceStep;
        SLineStore& store = MakeLineStore();
        // May move the block, so pointers into the advances from before this call are no longer
        // good.
        store.mStore.mAdvances = MoveAdvances(store.mStore.mAdvances, store.mAdvanceCount, capacity);
    }
}

// Sets the number of entries. New ones start at 0; a smaller count leaves the room as it is.
void CQZ_VFrame_S_Text::SizeAdvances(int32_t count)
{
    ReserveRoom(count);
    SLineStore* store = GetLineStore();
    // Happens when no entries were asked for and the frame holds nothing, so there is nothing to
    // size.
    if (!store)
        return;
    for (int32_t i = store->mAdvanceCount; i < count; ++i)
        store->mStore.mAdvances[i] = 0.0f;
    store->mAdvanceCount = count;
}

// Gives a place to write `count` entries from a paragraph index on. In a frame that starts at 40
// with 2 entries made, index 45 and count 3 give offset 5: entries 2 to 4 are set to 0, room is
// made for 8, and the answer points at entry 5. The entry count is not raised over the new ones
// here, and the pointer is good until the advances next move.
float* CQZ_VFrame_S_Text::ReserveAdvances(int32_t index, int32_t count)
{
    if (IsPacked())
        UnpackLines();
    const int32_t offset = index - GetFirstIndex();
    // Entries before the index are made first, as AdvanceAt would make them.
    if (offset > GetAdvanceCount())
        SizeAdvances(offset);
    ReserveRoom(offset + count);
    return GetAdvances() + offset;
}

// Turns lines and advances into one packed block. It answers false and changes nothing if the
// frame is packed already, has no lines, or has a line holding floats or out-of-flow content.
bool CQZ_VFrame_S_Text::PackLines()
{
    if (IsPacked() || GetKeptLineCount() == 0)
        return false;
    SLineStore* store = GetLineStore();
    for (int32_t i = 0; i < store->mLines.GetSize(); ++i) {
        const CQZ_VLine& line = *store->mLines.GetAt(i);
        if (line.HasFlag(CQZ_VLine::kHoldsOutOfFlow) || line.HasFlag(CQZ_VLine::kHoldsFloats))
            return false;
    }
    // Reads the advances, so they can be freed only afterwards. The array may come back empty, and
    // its size then decides which of the two packed forms is used.
    uint8_t* block = CQZ_VPackedLines::Pack(*this, store->mLines, store->mStore.mAdvances, store->mAdvanceCount);
    FreeAdvances(store->mStore.mAdvances);
    if (store->mLines.GetSize() == 0) {
        delete store;
        // No lines stayed behind, so the store goes too and the word holds the block itself. The
        // tag bit tells it from a store's address, which needs that bit to be clear in both.
        SetHeld(reinterpret_cast<uintptr_t>(block) | kPackedTag);
    } else {
        store->mStore.moPacked = block;
        // The count now serves as a mark that the store holds a packed block. The real count is in
        // the block, where UnpackLines reads it.
        store->mAdvanceCount = kPackedKeepingLines;
    }
    return true;
}

// Does nothing on an unpacked frame, so code about to change lines or advances can call it without
// asking first.
void CQZ_VFrame_S_Text::UnpackLines()
{
    if (!IsPacked())
        return;
    // Taken before the held word is overwritten below, which may be the one place the block's
    // address is kept.
    uint8_t* block = GetPackedBlock();
    if (HoldsLinesPacked())
        SetHeld(reinterpret_cast<uintptr_t>(new SLineStore));
    SLineStore& store = *GetLineStore();
    const int32_t count = CQZ_VPackedLines::GetAdvanceCount(block);
    store.mAdvanceCount = count;
    // Rounded up to a step of 4 as in ReserveRoom: 10 entries get room for 12.
    store.mStore.mAdvances = NewAdvances((count + kAdvanceStep - 1) / kAdvanceStep * kAdvanceStep);
    // Lines change only after unpacking, so they are always the ones packed; were they not, the
    // frame is laid out again rather than drawn from runs that do not match.
    if (!CQZ_VPackedLines::Unpack(block, this, store.mLines, store.mStore.mAdvances)) {
        store.mAdvanceCount = 0;
        SetFlag(kValid, false);
    }
}

// The index just past the first line: a line from 40 with 12 characters gives 52. A frame held
// wholly as a packed block is answered from the block, so asking does not unpack it. Without lines
// the answer is the frame's first index.
int32_t CQZ_VFrame_S_Text::GetFirstLineEnd() const
{
    if (HoldsLinesPacked())
        return CQZ_VPackedLines::GetFirstLineEnd(GetPackedBlock());
    if (GetKeptLineCount() == 0)
        return GetFirstIndex();
    const CQZ_VLine& line = *GetLineStore()->mLines.GetAt(0);
    return line.GetFirst() + line.GetLength();
}

CQZ_VFrame_S_Text::SLineStore& CQZ_VFrame_S_Text::MakeLineStore()
{
    // Lines and advances are written only unpacked; the word holds a packed block until then.
    if (HoldsLinesPacked())
        UnpackLines();
    // A frame that never had lines or advances holds 0, and gets its store on the first write.
    if (GetHeld() == 0)
        SetHeld(reinterpret_cast<uintptr_t>(new SLineStore));
    return *GetLineStore();
}

// Drops the lines but keeps the room for advances, which the next BuildLines fills again. Lines
// held in a packed block are not reached from here, so the layout methods unpack first.
void CQZ_VFrame_S_Text::DropLines()
{
    SLineStore* store = GetLineStore();
    if (!store)
        return;
    // Neither advances nor a packed block would be left in the store, so it is given up and the
    // word goes back to 0.
    if (!IsPacked() && !store->mStore.mAdvances) {
        delete store;
        SetHeld(0);
        return;
    }
    store->mLines.DeleteAll();
    store->mLines.SetCapacity(0);
}

// Reading may unpack, which changes how the lines are stored but not what they are. Frames without
// a store share one empty array. Don't hold the reference across a call that may create or delete
// the store, such as DropLines.
const TQZ_ObjectArray<CQZ_VLine>& CQZ_VFrame_S_Text::GetLines() const
{
    if (HoldsLinesPacked())
        const_cast<CQZ_VFrame_S_Text*>(this)->UnpackLines();
    static const TQZ_ObjectArray<CQZ_VLine> kNoLines(false);
    const SLineStore* store = GetLineStore();
    return store ? store->mLines : kNoLines;
}

// Gives spare room in the line array back; a frame with no lines may lose its store as well.
void CQZ_VFrame_S_Text::TrimLines()
{
    if (GetKeptLineCount() == 0)
        DropLines();
    else
        Lines().SetCapacity(GetKeptLineCount());
}

size_t CQZ_VFrame_S_Text::GetPackedBytes() const
{
    return IsPacked() ? CQZ_VPackedLines::GetBytes(GetPackedBlock()) : 0;
}

// Reads the records straight from the block and leaves it packed. For an unpacked frame the
// visitor is not called.
void CQZ_VFrame_S_Text::VisitPackedRunRecords(void (*visit)(const CQZ_VRunExtra& record, void* data), void* data) const
{
    if (IsPacked())
        CQZ_VPackedLines::VisitRunRecords(GetPackedBlock(), visit, data);
}

// 21 entries in a block of 32 move to one of 24. A block that is already as small as the step
// allows stays where it is, and so does one with no entries made.
void CQZ_VFrame_S_Text::TrimAdvances()
{
    const int32_t made = GetAdvanceCount();
    const int32_t capacity = (made + kAdvanceStep - 1) / kAdvanceStep * kAdvanceStep;
    if (capacity <= 0 || capacity >= QZ_AdvanceBlockCapacity(GetAdvances()))
        return;
    SLineStore& store = *GetLineStore();
    store.mStore.mAdvances = MoveAdvances(store.mStore.mAdvances, made, capacity);
}

// The paragraph ends in this frame if its last line ends with a newline. A frame without lines, or
// one that overflows, also counts as the last.
bool CQZ_VFrame_S_Text::ComputeIsLastFragment() const
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    if (lines.GetSize() == 0 || HasFlag(kOverflowing))
        return true;
    return lines.GetAt(lines.GetSize() - 1)->HasFlag(CQZ_VLine::kEndsWithNewline);
}

float CQZ_VFrame_S_Text::GetBaseline() const
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    return lines.GetSize() > 0 ? lines.GetAt(0)->GetHeight() : GetRect().GetHeight();
}

// The first line's baseline in the parent's coordinates: height 20, descent 5 and a frame at y 100
// give 115. Without lines it is the frame's bottom edge.
float CQZ_VFrame_S_Text::GetBaselineInParent() const
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    if (lines.GetSize() == 0)
        return GetRect().GetY() + GetRect().GetHeight();
    const CQZ_VLine* line = lines.GetAt(0);
    return line->GetHeight() - line->GetDescent() + GetRect().GetY();
}

// Joins the frame's rectangle, taken one unit higher, with the bounds of its lines, which may
// reach outside it. It also sets kHoldsFloats anew from the lines, so a call changes the frame as
// well as `extent`.
void CQZ_VFrame_S_Text::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    extent = GetRect();
    extent = CQZ_Rect(extent.GetX(), extent.GetY() - 1.0f, extent.GetWidth(), extent.GetHeight() + 1.0f);
    bool holdsFloats = false;
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine* line = lines.GetAt(i);
        CQZ_Rect bounds;
        line->GetBounds(context, bounds);
        // Line bounds are in content coordinates and have to be brought out to those of `extent`
        // before the two are joined.
        ContentToLocal(bounds);
        ToOuter(bounds);
        extent.Union(bounds);
        holdsFloats = holdsFloats || line->HasFlag(CQZ_VLine::kHoldsFloats);
    }
    SetFlag(kHoldsFloats, holdsFloats);
    extent.RoundOut();
}

// Applies the character alignment again to the lines as they stand, with a pass that carries just
// the context. No line is broken anew.
void CQZ_VFrame_S_Text::ResetWidths(CQZ_VFrameContext_S_Layout& context)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &context;
    for (int32_t i = 0; i < lines.GetSize(); ++i)
        lines.GetAt(i)->ApplyCharacterAlignment(pass);
}

// ---- Layout ----

bool CQZ_VFrame_S_Text::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CheckSpellingIfShown(context);
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    // Cleared up front and set again by BuildLines at the first line that is placed, so a frame
    // that got no line answers false.
    SetFlag(kValid, false);
    // The content ran out before this frame. The old lines stay, but the frame is not valid.
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
        return false;
    PrefetchBackgroundImages(context);
    // DropLines can't reach lines inside a packed block, hence this order.
    UnpackLines();
    DropLines();
    BuildLines(child);
    EndLayout(child);
    return HasFlag(kValid);
}

void CQZ_VFrame_S_Text::BeginLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame::BeginLayout(pass);
    UnpackLines();
    DropLines();
}

// Makes one line per turn from the character at the cursor, until the text, the page or the
// thread's time ends. With no lines kept it starts the frame afresh; with some kept, as after
// ReplayLines, it goes on below them from the cursor and pen the caller has set.
void CQZ_VFrame_S_Text::BuildLines(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    if (!paragraph || !cursor)
        return;
    UnpackLines();
    if (GetKeptLineCount() == 0) {
        SetIndexRange(cursor->GetIndex(), GetLastIndex());
        // The old entries no longer match the characters. Just the count is reset, so their room
        // is used again.
        if (SLineStore* store = GetLineStore())
            store->mAdvanceCount = 0;
    }
    // Cleared for the new run; EndLayout sets it if a line ended before a style.
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kTextEnded, false);
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const bool collectDirty = pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) && update &&
                              update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects);
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    // A line that placed nothing is tried once more from the same character, never again.
    int32_t retriedAt = -1;
    bool cancelled = false;
    for (;;) {
        CQZ_VLine* line = new CQZ_VLine(this);
        // The line joins the array before it is filled, so PlaceLine already counts it: a size of
        // 1 there means this is the first line.
        Lines().Add(line);
        PlaceLine(*line, pass);
        if (!line->Fill(pass)) {
            // Read before the line is deleted, since the test for a second try needs it.
            const int32_t first = line->GetFirst();
            Lines().RemoveAt(GetKeptLineCount() - 1);
            delete line;
            // A line at character 120 that fails with kLineFitted set is tried again and 120 is
            // noted. If it fails there once more, the frame ends, so the loop can't turn forever
            // on one character.
            const bool retry = pass.HasPassFlag(CQZ_VLayoutPass::kLineFitted) && retriedAt != first &&
                               !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped);
            pass.SetPassFlag(CQZ_VLayoutPass::kLineFitted, false);
            if (retry) {
                if (IsThreadCancelled(context)) {
                    cancelled = true;
                    break;
                }
                retriedAt = first;
                continue;
            }
            // No line fits any more. The flag carries this out to the flow, and the lines placed
            // before stay.
            context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, true);
            break;
        }
        line->Align(pass);
        AdvanceAfterLine(*line, pass);
        // Sets the content bottom that FitToLine reads next, so the two must keep this order for
        // the frame to grow by the new line.
        MovePenBelowLine(*line, pass);
        FitToLine(*line, pass);
        if (collectDirty) {
            CQZ_Rect bounds;
            line->GetBounds(context, bounds);
            const CQZ_Point& origin = context.GetOrigin();
            // The bounds are relative to the frame's origin in the context, while dirty rectangles
            // need that origin added.
            update->AddDirtyRect(CQZ_Rect(bounds.GetX() + origin.GetX(), bounds.GetY() + origin.GetY(),
                                          bounds.GetWidth(), bounds.GetHeight()));
        }
        // One placed line is enough for the frame to be valid, even if the next one does not fit.
        SetFlag(kValid, true);
        if (context.GetCurrentCursor()->IsExhausted() || pass.HasPassFlag(CQZ_VLayoutPass::kLineEndedBeforeStyle))
            break;
        bool stop = false;
        // A break can end the frame only where there are pages. Elsewhere the request is cleared
        // and the lines go on, as they do for a full page below.
        for (auto flag : {CQZ_VFrameContext_S_Layout::kPageBreakRequested, CQZ_VFrameContext_S_Layout::kFrameBreakRequested}) {
            if (!context.HasFlowFlag(flag))
                continue;
            if (paged)
                stop = true;
            else
                context.SetFlowFlag(flag, false);
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull)) {
            if (paged)
                stop = true;
            else
                context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
        }
        if (stop || context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
            break;
        // Asked after a line is finished, so a cancelled layout leaves whole lines and a cursor
        // just past them.
        if (IsThreadCancelled(context)) {
            cancelled = true;
            break;
        }
    }
    // If something else has already stopped the layout, its stopping place is kept; otherwise this
    // frame is marked as the place.
    if (cancelled && !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
        SetFlag(kStoppedInside, true);
        context.StopHere(pass);
    }
    // The advances grew by doubling as the lines reached them. A frame laid out whole gives the
    // room beyond them back; an edit's relayout keeps it for the next keystroke.
    if (!pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass))
        TrimAdvances();
}

// The new line starts at the pen. Lines after the first are moved clear of floats beforehand, if
// the page frame holds floats, the context is positioning and breaks are not ruled out.
void CQZ_VFrame_S_Text::PlaceLine(CQZ_VLine& line, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VFrame* root = context.GetCurrentPageFrame();
    if (GetLines().GetSize() > 1 && root && root->HasFlag(kHoldsFloats) && context.HasFlag(CQZ_VFrameContext::kPositioning) &&
        !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks))
        ClearPenBelowFloats(line, pass);
    line.SetPosition(pass.mPen.GetX(), pass.mPen.GetY());
}

// Asks the page frame to apply a clear to a probe 5 high at the pen, and takes the height it comes
// back with. The pen keeps its x.
void CQZ_VFrame_S_Text::ClearPenBelowFloats(CQZ_VLine& line, CQZ_VLayoutPass& pass)
{
    CQZ_VFrame* root = pass.mLayoutContext->GetCurrentPageFrame();
    CQZ_CSSClearValue both;
    both.mSide = 3;
    CQZ_Rect rect(pass.mPen.GetX(), pass.mPen.GetY(), GetAvailableContentSize().GetX(), 5.0f);
    CQZ_Rect band;
    BuildClearBand(pass, rect, band, both);
    // The page frame works in page coordinates, so the probe and band go over to them, and the
    // probe comes back before its y is used.
    LocalToPage(rect);
    LocalToPage(band);
    CQZ_VLine* savedLine = pass.mLine;
    CQZ_Content* savedElement = pass.mPlacingElement;
    // The pass names this line and element for the length of the call. The saved values must be
    // put back, or the rest of the pass would go on with a line it is not working on.
    pass.mLine = &line;
    pass.mPlacingElement = GetContent();
    root->ApplyClear(pass, rect, band, both);
    pass.mLine = savedLine;
    pass.mPlacingElement = savedElement;
    PageToLocal(rect);
    pass.mPen = CQZ_Point(pass.mPen.GetX(), rect.GetY());
}

// Moves the cursor past the line: from 40, a line of 12 characters leads to 52. ReplayLines uses
// it for lines that are already filled, so it must not depend on a fresh Fill. The float flags are
// set here but not cleared.
void CQZ_VFrame_S_Text::AdvanceAfterLine(CQZ_VLine& line, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (line.HasFlag(CQZ_VLine::kNarrowedByFloats))
        SetFlag(kNarrowedByFloats, true);
    if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor())
        context.SetCursorIndex(cursor->GetIndex() + line.GetLength());
    ++pass.mPlacedCount;
    if (line.HasFlag(CQZ_VLine::kHoldsFloats))
        SetFlag(kHoldsFloats, true);
}

// The pen returns to x 0 below the line and its spacing: y 30, height 18 and spacing 4 give 52.
void CQZ_VFrame_S_Text::MovePenBelowLine(CQZ_VLine& line, CQZ_VLayoutPass& pass)
{
    const float bottom = line.GetY() + line.GetHeight() + GetLineSpacing(pass, line.GetHeight());
    pass.mPen = CQZ_Point(0.0f, bottom);
    pass.mContentBottom = bottom;
}

void CQZ_VFrame_S_Text::FitToLine(CQZ_VLine& line, CQZ_VLayoutPass& pass)
{
    ExtendContentHeight(pass.mContentBottom);
    // The line's own x counts unless the frame is kWhole: natural width 120 at x 15 needs 135, or
    // 120 in a whole frame.
    ExtendContentWidth(line.GetNaturalWidth() + (HasFlag(kWhole) ? 0.0f : line.GetX()));
}

void CQZ_VFrame_S_Text::EndLayout(CQZ_VLayoutPass& pass)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    if (!HasFlag(kValid))
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (pass.HasPassFlag(CQZ_VLayoutPass::kLineEndedBeforeStyle))
        context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kTextEnded, true);
    int32_t last = 0;
    if (lines.GetSize() > 0) {
        const CQZ_VLine* line = lines.GetAt(lines.GetSize() - 1);
        // The last index is inclusive: a line from 40 with 12 characters ends at 51.
        last = line->GetFirst() + line->GetLength() - 1;
    }
    SetIndexRange(GetFirstIndex(), last);
    // Walks the finished lines again from the top, as the pen and content bottom may come from a
    // run that started partway down.
    RemeasureLines(pass);
    SetFlag(kLastFragment, ComputeIsLastFragment());
    ComputeBorderBox(context);
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

// Goes through the lines with a fresh pen to extend the content size. It neither moves nor refills
// them.
void CQZ_VFrame_S_Text::RemeasureLines(CQZ_VLayoutPass& pass)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    pass.mPen = CQZ_Point();
    pass.mContentBottom = 0.0f;
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        FitToLine(*lines.GetAt(i), pass);
        MovePenBelowLine(*lines.GetAt(i), pass);
    }
}

bool CQZ_VFrame_S_Text::TruncateLast(int32_t count, CQZ_VLayoutPass& pass)
{
    UnpackLines();
    const int32_t lines = GetKeptLineCount();
    if (count >= lines) {
        SetFlag(kValid, false);
        return false;
    }
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    context.EnterElement(GetContent());
    // ReplayLines adds each kept line's length to the cursor, so the cursor must start at the
    // frame's first character, and in this element.
    context.SetCursorIndex(GetFirstIndex());
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    DeleteLinesFrom(lines - count, child);
    ReplayLines(lines - count - 1, child);
    EndLayout(child);
    // Comes last, since it takes the flow on from the frame as shortened.
    context.AdvanceAfterFrame(this, child, false);
    return HasFlag(kValid);
}

int32_t CQZ_VFrame_S_Text::DeleteLinesFrom(int32_t index, CQZ_VLayoutPass& pass)
{
    UnpackLines();
    // From the back, so that removing a line doesn't shift those still to be removed. Starting
    // past the end deletes nothing.
    for (int32_t i = GetKeptLineCount() - 1; i >= index && i >= 0; --i) {
        CQZ_VLine* line = Lines().GetAt(i);
        CQZ_Rect bounds;
        // The line's bounds are needed for the dirty area and can't be had once it is deleted.
        line->GetBounds(*pass.mLayoutContext, bounds);
        AddUpdateDirtyRect(pass, bounds);
        Lines().RemoveAt(i);
        delete line;
    }
    return index;
}

// Brings pen, cursor and content size to where they stood after line `last`, without filling a
// line again. With `last` at -1 it just resets them. The cursor has to be at the frame's first
// index beforehand.
void CQZ_VFrame_S_Text::ReplayLines(int32_t last, CQZ_VLayoutPass& pass)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    pass.mPen = CQZ_Point();
    pass.mContentBottom = 0.0f;
    SetPreferredContentSize(CQZ_Point());
    // FitToLine extends the size, so it has to start from nothing; otherwise the height of the
    // deleted lines would remain.
    SetContentRect(CQZ_Rect(GetContentRect().GetX(), GetContentRect().GetY(), 0.0f, 0.0f));
    SetFlag(kNarrowedByFloats, false);
    const bool wasFirst = HasFlag(kFirstFragment);
    const bool wasLast = HasFlag(kLastFragment);
    // The sizes are computed as for an unbroken frame, and the real flags are put back after the
    // loop.
    SetFlag(kFirstFragment, true);
    SetFlag(kLastFragment, true);
    ComputeSizes(context);
    ComputeSize(context);
    for (int32_t i = 0; i <= last && i < lines.GetSize(); ++i) {
        CQZ_VLine& line = *lines.GetAt(i);
        AdvanceAfterLine(line, pass);
        MovePenBelowLine(line, pass);
        FitToLine(line, pass);
    }
    SetFlag(kFirstFragment, wasFirst);
    SetFlag(kLastFragment, wasLast);
}

// Fills on from the last kept line. The cursor and pen must already stand behind it, which is what
// ReplayLines is for.
void CQZ_VFrame_S_Text::ContinueLines(CQZ_VLayoutPass& pass)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    BuildLines(pass);
    if (lines.GetSize() == 0)
        return;
    CQZ_Rect bounds;
    lines.GetAt(lines.GetSize() - 1)->GetBounds(*pass.mLayoutContext, bounds);
    AddUpdateDirtyRect(pass, bounds);
}

void CQZ_VFrame_S_Text::DropAllLines(CQZ_VLayoutPass&)
{
    // Unpacked first so that the lines in a packed block go as well; the frame then needs a new
    // layout.
    UnpackLines();
    DropLines();
    SetFlag(kValid, false);
}

// Brings the frame in line with the update under way; without one there is nothing to do. The
// cases differ in whether lines are rebuilt from the edit, finished one by one or all dropped.
void CQZ_VFrame_S_Text::FinishLayout(CQZ_VLayoutPass& pass)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_LayoutUpdate* update = pass.mLayoutContext->GetLayoutUpdate();
    if (!update)
        return;
    // While this is set, BuildLines can add dirty rectangles and keeps the spare advances. The
    // cases below leave by `break`, so the flag is cleared at the end.
    pass.SetPassFlag(CQZ_VLayoutPass::kUpdatePass, true);
    switch (update->GetCode()) {
    case CQZ_LayoutUpdate::kPasted:
    case CQZ_LayoutUpdate::kTypedCharacters:
    case CQZ_LayoutUpdate::kTypedLetters:
    case CQZ_LayoutUpdate::kBackgroundContinuation:
    case CQZ_LayoutUpdate::kDeletedInParagraph:
    case CQZ_LayoutUpdate::kRangeRelayout:
        CheckSpellingIfShown(*pass.mLayoutContext);
        break;
    default:
        break;
    }
    switch (update->GetCode()) {
    case CQZ_LayoutUpdate::kPasted:
    case CQZ_LayoutUpdate::kTypedCharacters:
    case CQZ_LayoutUpdate::kTypedLetters:
    case CQZ_LayoutUpdate::kDeletedInParagraph:
    case CQZ_LayoutUpdate::kRangeRelayout:
        UpdateFromEdit(pass);
        break;
    case CQZ_LayoutUpdate::kPicturesResized:
        for (int32_t i = 0; i < lines.GetSize(); ++i) {
            // The first line that can't be finished makes the frame invalid, and the rest are not
            // tried.
            if (!lines.GetAt(i)->FinishLayout(pass)) {
                SetFlag(kValid, false);
                break;
            }
        }
        break;
    case CQZ_LayoutUpdate::kBackgroundContinuation:
    case 12:
    case 14:
    case 15:
        DropAllLines(pass);
        break;
    default:
        break;
    }
    pass.SetPassFlag(CQZ_VLayoutPass::kUpdatePass, false);
}

void CQZ_VFrame_S_Text::UpdateFromEdit(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate& update = *context.GetLayoutUpdate();
    UnpackLines();
    // A whole frame is not patched line by line: it gives its lines up and is laid out anew.
    if (HasFlag(kWhole)) {
        DropLines();
        SetFlag(kValid, false);
        return;
    }
    const CQZ_IntArray& start = update.GetStartPosition().GetRange().GetStart();
    // The last number of the position is the character index within the paragraph. An empty
    // position gives -1, which lies in no line.
    const int32_t changed = start.GetSize() > 0 ? start[start.GetSize() - 1] : -1;
    int32_t k = -1;
    for (int32_t i = 0; i < GetKeptLineCount() && k < 0; ++i) {
        const CQZ_VLine* line = Lines().GetAt(i);
        if (line->GetFirst() <= changed && changed <= line->GetFirst() + line->GetLength() - 1)
            k = i;
    }
    if (k < 0) {
        if (HasFlag(kLastFragment) && context.HasFlag(CQZ_VFrameContext::kPaged)) {
            // The change lies in none of the lines here, and the paragraph ends in this frame, so
            // the lines stay and the update is told to go no further.
            update.SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
            return;
        }
        // No line holds the change, but the frame can't be left as it is, so it is rebuilt from
        // its first line.
        k = 0;
    } else if (update.GetCode() != CQZ_LayoutUpdate::kTypedLetters && k > 0) {
        // An edit may pull a word back onto the line before; a typed letter never does.
        --k;
    }
    if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor())
        if (cursor->GetElement() == GetContent())
            context.SetCursorIndex(GetFirstIndex());
    DeleteLinesFrom(k, pass);
    ReplayLines(k - 1, pass);
    ContinueLines(pass);
}
