// CQZ_VFrame_S_Text: the paragraph's part of a style query: selected characters, their styles, inline elements, objects and tag entries.
#include <algorithm>
#include <utility>

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Misspelling.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VQueryTexts.h"

namespace {

using Query = CQZ_VFrameContext_S_StyleQuery;
using Record = CQZ_VSelectionProperties;

// Where an end of the selection lies against the paragraph: before it, inside it (with its
// character index), or after it.
enum EndState : int32_t { kBefore = 0, kHere = 1, kAfter = 2 };

EndState LocateEnd(const CQZ_IntArray& end, const CQZ_IntArray& paragraphPath, int32_t& index)
{
    if (end.GetSize() == paragraphPath.GetSize() + 1) {
        bool same = true;
        for (int32_t i = 0; i < paragraphPath.GetSize() && same; ++i)
            same = end[i] == paragraphPath[i];
        if (same) {
            index = end.GetLast();
            return kHere;
        }
    }
    // At the paragraph's own path the selection starts before its characters.
    return end.Compare(paragraphPath) == CQZ_IntArray::kAfter ? kAfter : kBefore;
}

bool IsBlankOrBreak(uint16_t c)
{
    return c == L'\t' || c == CQZ_Content_S_Paragraph::kParagraphEnd || c == CQZ_Content_S_Paragraph::kLineBreak ||
           c == L' ' || c == CQZ_Content_S_Paragraph::kNoBreakSpace;
}

CQZ_ContentRange ParagraphRange(const CQZ_IntArray& path, int32_t start, int32_t end)
{
    CQZ_IntArray from;
    CQZ_IntArray to;
    from.AssignWithLast(path, start);
    to.AssignWithLast(path, end);
    CQZ_ContentRange range;
    range.Set(std::move(from), std::move(to));
    return range;
}

bool Overlaps(int32_t first, int32_t end, int32_t a, int32_t e)
{
    return a == e ? (first <= a && a < end) : (first < e && a < end);
}

// A null text (no tag or no such attribute) is empty.
const wchar_t* AttributeOf(const CQZ_Attribute& element, const wchar_t* name)
{
    const wchar_t* text = element.HasTag() ? element.GetTagObject()->GetAttributeText(name) : nullptr;
    return text ? text : L"";
}

const wchar_t* TagNameOf(const CQZ_Attribute& element, CQZ_VQueryTexts& texts)
{
    return (element.HasTag() ? element.GetTagObject()->GetName() : texts.Get(element.GetDefaultTagName())).GetText();
}

// The marked word at the caret, or the first one inside the characters [a, e).
void RecordMisspelling(CQZ_VSelectionProperties& record, const CQZ_Content_S_Paragraph& paragraph,
                       const CQZ_IntArray& path, int32_t a, int32_t e)
{
    CQZ_Misspelling* misspelling = a == e ? paragraph.GetMisspellingAt(a) : paragraph.FindMisspellingsInRange(a, e);
    if (!misspelling)
        return;
    record.moMisspelling = misspelling;
    record.mMisspellingRange = ParagraphRange(path, misspelling->GetStart(), misspelling->GetEnd() + 1);
}

// The styles of the runs over the characters [from, to), each merged once.
void MergeRuns(Query& context, CQZ_Content_S_Paragraph& paragraph, int32_t from, int32_t to, bool firstLine)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    for (int32_t index = from; index < to;) {
        SQZ_StyleRunRange range;
        CQZ_CSSComputedStyle* style = paragraph.GetStyleRunAt(index, firstLine, context, &range);
        if (!style)
            return;
        if (record->AddStyleOnce(style))
            context.MergeTextGroups(*style);
        index = std::max(index + 1, range.mLast + 1);
    }
}

// Whether the frame shows the paragraph's first line and the sheet gives first lines styles of their own.
bool ShowsStyledFirstLine(Query& context, const CQZ_VFrame_S_Text& frame)
{
    if (frame.GetFirstIndex() != 0)
        return false;
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    return sheet && sheet->HasFirstLineRules();
}

// The styles of the selected characters [a, e) of the frame, or of the character at a caret, as its
// lines show them. The lines follow each other without a gap, so that only the end of the first one
// matters, and only when it has styles of its own: no other line is read, and a packed frame stays
// packed (a whole-document query would otherwise unpack every page).
void MergeSelectedRuns(Query& context, const CQZ_VFrame_S_Text& frame, CQZ_Content_S_Paragraph& paragraph,
                       int32_t a, int32_t e)
{
    if (!frame.HasLines())
        return;
    const int32_t first = frame.GetFirstIndex();
    const int32_t end = frame.GetLastIndex() + 1;
    const bool styled = ShowsStyledFirstLine(context, frame);
    const int32_t firstLineEnd = styled ? frame.GetFirstLineEnd() : first;
    if (a == e) {
        // A caret at the first line's end stands at the second line's start too: both answer, in that order.
        if (styled && a <= firstLineEnd)
            MergeRuns(context, paragraph, a, a + 1, true);
        if (!styled || a > firstLineEnd || (a == firstLineEnd && a < end))
            MergeRuns(context, paragraph, a, a + 1, false);
        return;
    }
    const int32_t from = std::max(a, first);
    const int32_t to = std::min(e, end);
    if (from < firstLineEnd)
        MergeRuns(context, paragraph, from, std::min(to, firstLineEnd), true);
    MergeRuns(context, paragraph, std::max(from, firstLineEnd), to, false);
}

} // namespace

void CQZ_VFrame_S_Text::CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!record || !selection || !paragraph)
        return;
    const bool geometryOnly = context.HasOption(Query::kGeometryOnly);
    if (geometryOnly) {
        const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
        for (int32_t i = 0; i < lines.GetSize() && !selection->HasFlag(CQZ_ContentSelection::kDone); ++i)
            lines.GetAt(i)->CollectExtent(context);
        if (selection->HasFlag(CQZ_ContentSelection::kDone))
            return;
    }

    // The selected characters [a, e] of this frame. Inside the selection the path is not read: a walk
    // of a long document would read every paragraph's path block for nothing.
    const CQZ_ContentRange& range = selection->GetRange();
    const bool coversAll = selection->HasFlag(CQZ_ContentSelection::kInside);
    int32_t a = 0;
    int32_t e = GetLastIndex() + 1;
    const EndState startState = coversAll ? kBefore : LocateEnd(range.GetStart(), GetContentPath(), a);
    const EndState endState = coversAll ? kAfter : LocateEnd(range.GetEnd(), GetContentPath(), e);
    if (startState != kHere)
        a = 0;
    if (endState != kHere)
        e = GetLastIndex() + 1;
    if (startState == kAfter || endState == kBefore || e < GetFirstIndex() || a > GetLastIndex() + 1)
        return;
    if (GetLastIndex() >= e) {
        selection->SetFlag(CQZ_ContentSelection::kDone, true);
        context.SetDone(true);
    }

    const bool first = !record->HasFact(Record::kParagraphSeen);
    if (context.HasOption(Query::kDescendRecordParagraph) && first) {
        record->SetFact(Record::kParagraphSeen, true);
        record->SetFact(Record::kCaret, a == e);
        const bool single = (startState == kHere && endState == kHere) || (startState == kBefore && endState == kAfter);
        record->SetFact(Record::kSingleParagraph, single);
        CQZ_Content* parent = paragraph->GetParent();
        if (parent && parent->IsTableCell()) {
            record->SetFact(Record::kCaretInCell, a == e);
            record->SetFact(Record::kParagraphInCell, single);
        }
        if (single && context.HasViewFlag(CQZ_VFrameContext::kSpellingMarks))
            RecordMisspelling(*record, *paragraph, GetContentPath(), a, e);
        if (!record->HasFact(Record::kCaption))
            if (CQZ_Content* table = paragraph->FindTable())
                record->SetFact(Record::kCaption,
                                static_cast<CQZ_Content_S_Block_S_Table*>(table)->FindCaption() == parent);
    }

    // Set, not added to: every frame of a paragraph split over several frames meets the same end.
    if (endState == kHere && a != e && e > 0 && !IsBlankOrBreak(paragraph->GetCharAt(e - 1))) {
        int32_t spaces = 0;
        for (int32_t i = e; i < paragraph->GetCharacterCount(); ++i) {
            const uint16_t c = paragraph->GetCharAt(i);
            if (c != L' ' && c != CQZ_Content_S_Paragraph::kNoBreakSpace)
                break;
            ++spaces;
        }
        record->mTrailingSpaces = spaces;
    }

    record->moPlaceFrame = this;
    record->mPlaceX = context.GetOrigin().GetX();
    record->mPlaceY = context.GetOrigin().GetY();

    if (first && startState == kHere) {
        if (context.HasSwitch(Query::kStoreWord)) {
            // The word without and with its punctuation; a caret looks at the word around it.
            const int32_t last = a == e ? -1 : e;
            int32_t start = 0;
            int32_t end = 0;
            paragraph->GetWordAt(record->mSelectedText, a, last, start, end, false);
            if (start >= 0)
                record->mSelectedRange = ParagraphRange(GetContentPath(), start, end);
            paragraph->GetWordAt(record->mMarkedText, a, last, start, end, true);
            if (start >= 0)
                record->mMarkedRange = ParagraphRange(GetContentPath(), start, end);
        }
        if (context.HasSwitch(Query::kAppendText) && e > a)
            paragraph->GetText(record->mPlainText, a, e - 1);
    }

    // Geometry alone merges no style.
    if (context.HasOption(Query::kMergeText) && !geometryOnly) {
        MergeSelectedRuns(context, *this, *paragraph, a, e);
        for (int32_t i = 0; i < paragraph->GetAttributeCount(); ++i) {
            CQZ_Attribute* element = paragraph->GetAttributeAt(i);
            if (Overlaps(element->GetStart(), element->GetEnd(), a, e))
                AddInlineElement(context, element, a, e);
        }
    }

    if (!first)
        return;
    for (int32_t i = 0; i < paragraph->GetAttributeCount(); ++i)
        AddInlineElementEntry(context, paragraph->GetAttributeAt(i), a, e);
    if (!coversAll && (context.HasOption(Query::kMergeText) || context.HasSwitch(Query::kCollectTags)))
        for (int32_t i = 0; i < paragraph->GetElementCount(); ++i)
            AddObjectEntry(context, paragraph->GetNthElement(i), a, e);
    if (context.HasSwitch(Query::kCollectTags)) {
        SQZ_VTagSeed seed;
        seed.mKind = CQZ_VTagListEntry::kKindParagraph;
        seed.mElement = paragraph;
        seed.mRange = CQZ_VPathRange(paragraph, a, e);
        seed.mFlags = CQZ_VTagListEntry::kOwnParagraph;
        record->mTagList.Append(std::move(seed), true);
    }
}

void CQZ_VFrame_S_Text::AddInlineElement(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Attribute* element, int32_t a,
                                         int32_t e)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!record || !paragraph || !context.HasOption(Query::kMergeText))
        return;
    const SQZ_VInlineElement* met = record->AddInlineElementOnce(element, paragraph);
    if (!met)
        return;
    ++record->mInlineCount;
    ++record->mElementCount;
    const bool partial = !(element->GetStart() <= a && std::max(a, e - 1) < element->GetEnd());
    if (element->IsVariable() && !record->moVariable) {
        record->moVariable = element;
        met->mRange.MakeRange(record->mVariableRange);
    }
    switch (element->GetType()) {
    case CQZ_Attribute::kTypeSpan:
        record->mInlineClass.Merge(AttributeOf(*element, L"class"), record->mSpanCount == 0, partial);
        record->mInlineID.Merge(AttributeOf(*element, L"id"), record->mSpanCount == 0, partial);
        ++record->mSpanCount;
        break;
    case CQZ_Attribute::kTypeLink:
        if (!record->moLink) {
            record->moLink = element;
            met->mRange.MakeRange(record->mLinkRange);
        }
        ++record->mLinkCount;
        break;
    default:
        ++record->mOtherInlineCount;
        break;
    }
    if (element->GetType() != CQZ_Attribute::kTypeSpan && element->GetType() != CQZ_Attribute::kTypeLink)
        record->mInlineTagName.Merge(TagNameOf(*element, context.GetTexts()), record->mOtherInlineCount == 1, partial);
}

void CQZ_VFrame_S_Text::AddInlineElementEntry(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Attribute* element,
                                              int32_t a, int32_t e)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!record || !paragraph || !context.HasSwitch(Query::kCollectTags))
        return;
    SQZ_VTagSeed seed;
    seed.mKind = CQZ_VTagListEntry::kKindInline;
    seed.mAttribute = element;
    seed.mElement = paragraph;
    seed.mRange = CQZ_VPathRange(paragraph, element->GetStart(), element->GetEnd());
    if (Overlaps(element->GetStart(), element->GetEnd(), a, e))
        seed.mFlags = CQZ_VTagListEntry::kOverlapsSelection | CQZ_VTagListEntry::kInlineOverlap;
    record->mTagList.Append(std::move(seed), false);
}

void CQZ_VFrame_S_Text::AddObjectEntry(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Content* object, int32_t a,
                                       int32_t e)
{
    CQZ_VSelectionProperties* record = context.GetTarget();
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!record || !paragraph || !object)
        return;
    // The selected objects count for every query that asks for objects (a merge of the text too);
    // only the tag list takes their entries.
    const int32_t at = object->GetIndex();
    if (a <= at && at < e) {
        if (!record->moFirstObject)
            record->moFirstObject = object;
        record->moLastObject = object;
        if (a == at && e == at + 1)
            record->SetFact(Record::kObjectSelected, true);
    }
    if (!context.HasSwitch(Query::kCollectTags))
        return;
    SQZ_VTagSeed seed;
    seed.mKind = CQZ_VTagListEntry::kKindInline;
    seed.mElement = object;
    seed.mRange = CQZ_VPathRange(paragraph, at, at + 1);
    if (Overlaps(at, at + 1, a, e))
        seed.mFlags = CQZ_VTagListEntry::kOverlapsSelection;
    record->mTagList.Append(std::move(seed), true);
}
