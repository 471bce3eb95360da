// CQZ_Content_S_Paragraph: adding, cutting, splitting, merging and tidying its attribute runs.
#include "QZ_Content_S_Paragraph.h"

#include <utility>

#include "QZ_Attribute.h"
#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_StringList.h"

namespace {

// Keeps the paragraph's attribute runs, each a type with bounds from a start to an excluded end,
// in the list mAttributes. The parser side opens runs at the end of the text and closes them
// later, while the editing side adds, cuts, copies and removes runs over a range. SplitRuns,
// MergeRuns and TidySpans then bring overlapping or scattered runs back into order. List order
// matters, as later runs win over earlier ones in several methods. Methods that change existing
// runs finish by invalidating the computed runs and the style.
bool Overlaps(const CQZ_Attribute& run, int32_t first, int32_t end)
{
    // Runs that only touch do not overlap: 2 to 4 and 4 to 6 fail the test. An empty range
    // strictly inside a run does overlap it, as 4 to 4 does with 2 to 6.
    return run.GetStart() < end && first < run.GetEnd();
}

bool Covers(const CQZ_Attribute& run, int32_t index)
{
    // The end is excluded, so a run from 2 to 5 covers 2, 3 and 4, and an empty run covers
    // nothing.
    return run.GetStart() <= index && index < run.GetEnd();
}

bool IsLinkOrSpan(const CQZ_Attribute& run)
{
    return run.GetType() == CQZ_Attribute::kTypeLink || run.GetType() == CQZ_Attribute::kTypeSpan;
}

bool SelectsFormatting(CQZ_Attribute& run, const void*)
{
    return !IsLinkOrSpan(run);
}

// The data must point to an array of CQZ_HTMLTag, as RemoveRunsMatching passes it; the cast cannot
// check this. A run without a tag is not selected.
bool SelectsSubsetOfTags(CQZ_Attribute& run, const void* data)
{
    const auto& tags = *static_cast<const TQZ_ObjectArray<CQZ_HTMLTag>*>(data);
    if (!run.HasTag())
        return false;
    for (int32_t i = 0; i < tags.GetSize(); ++i)
        if (run.GetTagObject()->IsSubsetOf(*tags.GetAt(i)))
            return true;
    return false;
}

// Ignored words and variables are marks of their own and never dissolve into other spans.
bool IsMarkSpan(const CQZ_Attribute& run)
{
    return run.IsIgnoredWord() || run.IsVariable();
}

bool IsPlainSpan(const CQZ_Attribute& run)
{
    return run.GetType() == CQZ_Attribute::kTypeSpan && !IsMarkSpan(run);
}

// Compares pointers in order, not formatting. This works because RebuildSpans fills each cover
// from the same array in the same order.
bool IsSameCover(const TQZ_ObjectArray<CQZ_Attribute>& a, const TQZ_ObjectArray<CQZ_Attribute>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i) != b.GetAt(i))
            return false;
    return true;
}

} // namespace

void CQZ_Content_S_Paragraph::AppendAttribute(CQZ_Attribute* attribute)
{
    mAttributes.AddRun(attribute, Appending());
}

void CQZ_Content_S_Paragraph::DeleteRunAt(int32_t index)
{
    CQZ_Attribute* run = GetAttributeAt(index);
    // Removal only takes the pointer out of the list, so the run is freed separately. The append
    // state goes along because it also keeps track of open runs.
    mAttributes.RemoveAt(index, 1, Appending());
    delete run;
}

void CQZ_Content_S_Paragraph::OpenAttribute(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser)
{
    CQZ_Attribute* run = QZ_CreateAttribute(type);
    // A new run starts out empty at the end of the text: with 7 characters present its bounds are
    // 7 to 7.
    run->SetBounds(mText.GetSize(), mText.GetSize());
    mAttributes.AddOpenRun(run, AppendingSlot());
    run->TakeParsedTag(std::move(tag), parser);
    // While the parser builds the paragraph nothing has computed its styles yet; its close
    // invalidates them all.
    if (IsOpen())
        return;
    InvalidateRuns();
    InvalidateStyle();
}

// Takes the tag over and deletes it whether or not an open run of the type is found. Without an
// append state there is nothing to close.
void CQZ_Content_S_Paragraph::CloseAttribute(int32_t type, CQZ_HTMLTag* tag)
{
    CQZ_AttributeList::SAppending* appending = Appending();
    if (CQZ_Attribute* run = appending ? appending->FindOpenRun(type, mText.GetSize()) : nullptr)
        appending->CloseOpenRun(run);
    delete tag;
}

// Among the runs the parser opened and left open at the end.
bool CQZ_Content_S_Paragraph::IsAttributeOpen(int32_t type)
{
    const CQZ_AttributeList::SAppending* appending = Appending();
    return appending && appending->FindOpenRun(type, mText.GetSize());
}

void CQZ_Content_S_Paragraph::ContinueOpenAttributes(const CQZ_Content_S_Paragraph& previous)
{
    for (int32_t i = 0; i < previous.GetAttributeCount(); ++i) {
        const CQZ_Attribute* run = previous.GetAttributeAt(i);
        // Only runs still open at the very end of the previous paragraph carry over. Each copy
        // starts empty at the end of this paragraph's text and is registered as open, so a later
        // CloseAttribute can find it.
        if (!run->IsOpen() || run->GetEnd() != previous.GetCharacterCount())
            continue;
        CQZ_Attribute* copy = run->Clone();
        copy->SetBounds(mText.GetSize(), mText.GetSize());
        mAttributes.AddOpenRun(copy, AppendingSlot());
    }
}

void CQZ_Content_S_Paragraph::CloseAllAttributes()
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i)
        GetAttributeAt(i)->SetOpen(false);
    // The flags on the runs and the record of open runs must be cleared together, or FindOpenRun
    // could still return a run that is marked closed.
    ForgetOpenRuns();
}

// Takes the run over, gives it its bounds and makes room for it among older runs of the same type.
// Runs of other types are left alone, and so are older spans, which may overlap freely.
void CQZ_Content_S_Paragraph::AddRun(CQZ_Attribute* run, int32_t first, int32_t end)
{
    run->SetBounds(first, end);
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* old = GetAttributeAt(i);
        if (old->GetType() != run->GetType())
            continue;
        // A formatting run with exactly these bounds is folded into the new one. Its attributes
        // and clones of its declarations are taken before it is freed.
        if (!IsLinkOrSpan(*old) && old->GetStart() == first && old->GetEnd() == end) {
            if (old->HasTag())
                run->GetTag().MergeAttributes(*old->GetTagObject());
            run->EditElementStyle().EditDeclarations().AppendClones(old->GetElementStyle().GetDeclarations());
            DeleteRunAt(i);
        } else if (old->GetType() != CQZ_Attribute::kTypeSpan && Overlaps(*old, first, end)) {
            if (old->TruncateAt(first) || old->IsEmpty())
                DeleteRunAt(i);
        }
    }
    mAttributes.AddRun(run, Appending());
    InvalidateRuns();
    InvalidateStyle();
}

// Cuts back each run that overlaps the range and that the selector accepts, and deletes it if
// nothing remains. The data pointer is handed to the selector untouched.
void CQZ_Content_S_Paragraph::CutRunsOverlapping(int32_t first, int32_t end,
                                                  bool (*selects)(CQZ_Attribute&, const void*), const void* data)
{
    // Goes from the back so that a deletion does not shift the indices still to be visited.
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (!Overlaps(*run, first, end) || !selects(*run, data))
            continue;
        if (run->TruncateAt(first) || run->IsEmpty())
            DeleteRunAt(i);
    }
    InvalidateRuns();
    InvalidateStyle();
}

void CQZ_Content_S_Paragraph::RemoveRunsInRange(int32_t first, int32_t end)
{
    // Links and spans are not selected, so clearing the formatting of a range keeps them.
    CutRunsOverlapping(first, end, SelectsFormatting, nullptr);
}

void CQZ_Content_S_Paragraph::RemoveRunsMatching(const TQZ_ObjectArray<CQZ_HTMLTag>& tags, int32_t first, int32_t end)
{
    CutRunsOverlapping(first, end, SelectsSubsetOfTags, &tags);
}

void CQZ_Content_S_Paragraph::CopyRunsInRange(const CQZ_StringList& removedNames, int32_t first, int32_t end)
{
    // The count is taken before copies are added, so the loop has a fixed end and does not go on
    // to copy its own copies.
    const int32_t count = mAttributes.GetSize();
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (!run->HasTag() || !Overlaps(*run, first, end))
            continue;
        CQZ_Attribute* copy = run->Clone();
        // The copy is clipped to the range: a run from 2 to 8 with the range 4 to 6 gives a copy
        // from 4 to 6, and a run from 5 to 9 gives one from 5 to 6.
        copy->SetBounds(run->GetStart() > first ? run->GetStart() : first, run->GetEnd() < end ? run->GetEnd() : end);
        copy->GetTag().RemoveAttributes(removedNames);
        mAttributes.AddRun(copy, Appending());
    }
    // Originals and copies overlap at this point. SplitRuns lets the later run of a type win, and
    // it also invalidates the runs and the style.
    SplitRuns();
}

void CQZ_Content_S_Paragraph::RemoveRuns(const TQZ_ObjectArray<CQZ_Attribute>& runs)
{
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i)
        if (runs.Find(GetAttributeAt(i)) >= 0)
            DeleteRunAt(i);
    InvalidateRuns();
    InvalidateStyle();
}

void CQZ_Content_S_Paragraph::RemoveEmptyRunsAt(int32_t index)
{
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i)
        if (GetAttributeAt(i)->IsEmpty() && GetAttributeAt(i)->GetStart() == index)
            DeleteRunAt(i);
    InvalidateRuns();
    InvalidateStyle();
}

// Both bounds must match exactly. The search goes from the back, so of several equal spans the one
// latest in the list is returned; null means there is none.
CQZ_Attribute* CQZ_Content_S_Paragraph::FindSpanRun(int32_t first, int32_t end) const
{
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->GetType() == CQZ_Attribute::kTypeSpan && run->GetStart() == first && run->GetEnd() == end)
            return run;
    }
    return nullptr;
}

CQZ_Attribute* CQZ_Content_S_Paragraph::FindRun(int32_t first, int32_t end) const
{
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->GetStart() == first && run->GetEnd() == end)
            return run;
    }
    return nullptr;
}

CQZ_Attribute* CQZ_Content_S_Paragraph::GetLinkAt(int32_t index) const
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->GetType() == CQZ_Attribute::kTypeLink && run->HasTag() && Covers(*run, index))
            return run;
    }
    return nullptr;
}

// Adds one step for each run over the index, in list order, so that order becomes the order of the
// steps in the selector. A link gives its state selector, and another run adds nothing if it has
// no path step.
void CQZ_Content_S_Paragraph::AppendRunSelectors(int32_t index, CQZ_CSSSelector& selector)
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (!Covers(*run, index))
            continue;
        if (run->GetType() == CQZ_Attribute::kTypeLink)
            selector.Append(&static_cast<CQZ_Attribute_S_Link*>(run)->GetStateSelector());
        else if (CQZ_CSSSimpleSelector* step = run->GetPathStep())
            selector.Append(step);
    }
}

CQZ_Attribute* CQZ_Content_S_Paragraph::GetVariableAt(int32_t index) const
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->IsVariable() && Covers(*run, index))
            return run;
    }
    return nullptr;
}

// A later run of a type wins over the part of an earlier one of that type it overlaps.
void CQZ_Content_S_Paragraph::SplitRuns()
{
    for (int32_t later = 1; later < mAttributes.GetSize(); ++later) {
        CQZ_Attribute* run = GetAttributeAt(later);
        for (int32_t i = later - 1; i >= 0; --i) {
            CQZ_Attribute* earlier = GetAttributeAt(i);
            if (earlier->GetType() != run->GetType() || run->GetType() == CQZ_Attribute::kTypeSpan
                || !Overlaps(*earlier, run->GetStart(), run->GetEnd()))
                continue;
            if (earlier->TruncateAt(run->GetStart()) || earlier->IsEmpty()) {
                DeleteRunAt(i);
                // The deleted run stood before this one, which therefore moved down a place. With
                // later at 3, a deletion leaves the run at 2, and the outer loop's increment leads
                // back to 3, the next unvisited run. Without the decrement that run would be
                // skipped.
                --later;
            }
        }
    }
    InvalidateRuns();
    InvalidateStyle();
}

void CQZ_Content_S_Paragraph::MergeRuns()
{
    const int32_t count = mText.GetSize();
    // The index advances only when the run stays; after a deletion the next run has moved into
    // this slot.
    for (int32_t i = 0; i < mAttributes.GetSize();) {
        CQZ_Attribute* run = GetAttributeAt(i);
        // A run that starts at the end of the text and reaches past it covers no character. An
        // empty run at the end is kept.
        if (run->GetStart() == count && run->GetEnd() > count) {
            DeleteRunAt(i);
            continue;
        }
        bool merged = false;
        for (int32_t j = 0; j < i && !merged; ++j) {
            CQZ_Attribute* earlier = GetAttributeAt(j);
            if (!earlier->CanMergeWith(*run))
                continue;
            // The earlier run grows to span both: 0 to 4 and 4 to 9 become 0 to 9. The bounds are
            // read before the later run is freed.
            earlier->SetBounds(earlier->GetStart() < run->GetStart() ? earlier->GetStart() : run->GetStart(),
                               earlier->GetEnd() > run->GetEnd() ? earlier->GetEnd() : run->GetEnd());
            DeleteRunAt(i);
            merged = true;
        }
        if (!merged)
            ++i;
    }
    InvalidateRuns();
    InvalidateStyle();
}

// Chooses by the last run in the list. A lone empty span without formatting is dropped, while
// another empty span at the end of the list stays and clears away empty spans at other positions.
// In the remaining cases the plain spans are rebuilt.
void CQZ_Content_S_Paragraph::TidySpans()
{
    const int32_t last = mAttributes.GetSize() - 1;
    if (last < 0)
        return;
    CQZ_Attribute* lastRun = GetAttributeAt(last);
    const bool lastIsEmptySpan = lastRun->GetType() == CQZ_Attribute::kTypeSpan && lastRun->IsEmpty();
    if (last == 0 && lastIsEmptySpan && !lastRun->HasFormatting()) {
        DeleteRunAt(0);
    } else if (lastIsEmptySpan) {
        for (int32_t i = last - 1; i >= 0; --i) {
            CQZ_Attribute* run = GetAttributeAt(i);
            if (run->GetType() == CQZ_Attribute::kTypeSpan && run->IsEmpty() && run->GetStart() != lastRun->GetStart())
                DeleteRunAt(i);
        }
    } else {
        RebuildSpans();
    }
    InvalidateRuns();
    InvalidateStyle();
}

// Each stretch covered by the same plain spans gets one span with their merged formatting.
void CQZ_Content_S_Paragraph::RebuildSpans()
{
    TQZ_ObjectArray<CQZ_Attribute> spans(true);
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* span = GetAttributeAt(i);
        if (!IsPlainSpan(*span))
            continue;
        // The plain spans leave the list first, and those with formatting go into the owning
        // array, which frees them when the method returns. Walking from the back and inserting at
        // the front keeps their order.
        mAttributes.RemoveAt(i, 1, Appending());
        if (span->HasFormatting())
            spans.InsertOneAt(0, span);
        else
            delete span;
    }
    CQZ_Attribute* open = nullptr;
    TQZ_ObjectArray<CQZ_Attribute> openCover(false);
    // Runs one step past the last character so that the final stretch is closed there. In 8
    // characters, spans 0 to 5 and 3 to 8 become 0 to 3, 3 to 5 and 5 to 8. An empty span covers
    // no position and is not rebuilt.
    for (int32_t position = 0; position <= mText.GetSize(); ++position) {
        TQZ_ObjectArray<CQZ_Attribute> cover(false);
        for (int32_t i = 0; i < spans.GetSize(); ++i)
            if (Covers(*spans.GetAt(i), position))
                cover.Add(spans.GetAt(i));
        if (open && position < mText.GetSize() && IsSameCover(cover, openCover)) {
            open->SetBounds(open->GetStart(), position + 1);
            continue;
        }
        open = nullptr;
        openCover = cover;
        if (cover.GetSize() == 0 || position == mText.GetSize())
            continue;
        open = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
        for (int32_t i = 0; i < cover.GetSize(); ++i) {
            CQZ_Attribute* span = cover.GetAt(i);
            if (span->HasTag())
                open->GetTag().MergeAttributes(*span->GetTagObject());
            // The declarations are cloned, so the new span does not depend on the old ones after
            // they are freed. Those of later spans are appended after those of earlier ones.
            open->EditElementStyle().EditDeclarations().AppendClones(span->GetElementStyle().GetDeclarations());
        }
        open->SetBounds(position, position + 1);
        if (open->HasFormatting()) {
            open->ApplyTag();
            mAttributes.AddRun(open, Appending());
        } else {
            delete open;
            // Cleared so that the next position starts a new span instead of extending a freed
            // one.
            open = nullptr;
        }
    }
}
