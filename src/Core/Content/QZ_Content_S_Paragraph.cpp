// CQZ_Content_S_Paragraph: text and elements, their edits, splitting and joining.
#include "QZ_Content_S_Paragraph.h"

#include <cwctype>

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_HTMLTag.h"
#include "QZ_MisspellingList.h"
#include "QZ_ParserMessages.h"
#include "QZ_SharedTagTable.h"
#include "QZ_VFrameKind.h"

// A page holds paragraphs by the ten thousand, each in a block of the small-block pool, whose sizes
// are 16-byte steps.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_Content_S_Paragraph) <= 96, "a paragraph outgrows its pool block");

namespace {

constexpr const wchar_t* kParagraphTagName = L"p";
constexpr const wchar_t* kParagraphDisplayName = L"Paragraph";
constexpr const wchar_t* kCaptionDisplayName = L"Caption";
constexpr const wchar_t* kTermDisplayName = L"Term";
constexpr const wchar_t* kHeadingDisplayNames[] = {L"Heading 1", L"Heading 2", L"Heading 3",
                                                   L"Heading 4", L"Heading 5", L"Heading 6"};
// Must equal the number of entries in kHeadingDisplayNames, which GetDisplayName indexes with the
// level less one.
constexpr int32_t kHeadingLevels = 6;

// Both word ends in GetWordAt stop at these codes. A tab or an inline element's code 1 is not
// among them, so the scan does not stop there.
bool IsWordSeparator(uint16_t c)
{
    return c == CQZ_Content_S_Paragraph::kLineBreak || c == CQZ_Content_S_Paragraph::kParagraphEnd
        || c == CQZ_Content_S_Paragraph::kSpace || c == CQZ_Content_S_Paragraph::kNoBreakSpace;
}

// With keepDots the dot and the colon do not bound a word, so "a.b:c" is found whole; without it
// the backward scan from c stops after the colon.
bool IsOpeningMark(uint16_t c, bool keepDots)
{
    const wchar_t* marks = keepDots ? L"\"(,;<[{" : L"\"(,.:;<[";
    for (; *marks; ++marks)
        if (*marks == c)
            return true;
    return false;
}

bool IsClosingMark(uint16_t c, bool keepDots)
{
    const wchar_t* marks = keepDots ? L"\"),;>]}" : L"\"),.:;>]}";
    for (; *marks; ++marks)
        if (*marks == c)
            return true;
    return false;
}

bool IsLetterOrDigit(uint16_t c)
{
    // What counts as a letter depends on the C locale in force.
    return std::iswalnum(c) != 0;
}

// Declarations may have changed their values in place: once built runs go stale, runs built from
// now on compute their styles anew rather than read ones the process made before. A paragraph that
// has built none yet (one a layout makes for a header or a list prefix) changes nothing of that.
void MarkStale(CQZ_CSSStyleRuns& runs)
{
    // The test has to come before SetStale: once the runs are marked, it could no longer tell the
    // first change after a build from later ones, and the shared styles would not be renewed.
    if (!runs.IsStale())
        CQZ_CSSSharedStyles::Renew();
    runs.SetStale(true);
}

} // namespace

CQZ_Content_S_Paragraph::CQZ_Content_S_Paragraph() = default;

// Style runs and the first-letter style start empty in the copy.
CQZ_Content_S_Paragraph::CQZ_Content_S_Paragraph(const CQZ_Content_S_Paragraph& other)
    : CQZ_Content(other), mText(other.mText), mAttributes(other.mAttributes)
{
    // Cloning in list order keeps the copy's elements in text order, which GetElementAt relies on.
    // A paragraph without elements never reaches OwnElements here, so the copy gets no rare record
    // for them.
    for (int32_t i = 0; i < other.Elements().GetSize(); ++i) {
        CQZ_Content* element = other.GetNthElement(i)->Clone();
        element->SetIndex(other.GetNthElement(i)->GetIndex());
        element->SetParent(this);
        OwnElements().Add(element);
    }
    // The list is cloned, not shared, because each paragraph's rare record deletes its own.
    if (other.Misspellings())
        Rare().mMisspellings = other.Misspellings()->Clone();
}

CQZ_Content_S_Paragraph::~CQZ_Content_S_Paragraph() = default;

CQZ_Content_S_Paragraph::SRare::~SRare()
{
    delete mMisspellings;
}

void CQZ_Content_S_Paragraph::HoldPrefixBlock(CQZ_Content* prefix)
{
    // Clearing a prefix that was never held must not create a rare record, so a null prefix with
    // no record does nothing.
    if (prefix || mRare)
        Rare().mPrefixBlock.reset(prefix);
}

void CQZ_Content_S_Paragraph::ForgetOpenRuns()
{
    if (!mRare) {
        mAttributes.StopFollowing(nullptr);
        return;
    }
    mAttributes.ForgetOpenRuns(mRare->mAppending);
    if (mRare->IsEmpty())
        mRare.reset();
}

const TQZ_ObjectArray<CQZ_Content>& CQZ_Content_S_Paragraph::Elements() const
{
    // One shared empty list lets readers loop without a null check and without creating a rare
    // record. Changes go through OwnElements instead.
    static const TQZ_ObjectArray<CQZ_Content> none(false);
    return mRare ? mRare->mElements : none;
}

void CQZ_Content_S_Paragraph::ImportAttributes(CQZ_ParserMessages& parser)
{
    if (HasTag()) {
        // A tag with no attribute but its class has none to import: it is read as it is held, often
        // in common with the paragraphs spelt alike.
        if (!CQZ_SharedTagTable::IsCommon(*GetTagObject())) {
            GetElementStyle().ImportAlignAttributes(GetTag(), parser);
            GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
        }
        InvalidateStyle();
    }
    TakeParserStyles(parser);
    if (const TQZ_ObjectArray<CQZ_Attribute>* pending = parser.moPendingTextAttributes) {
        for (int32_t i = 0; i < pending->GetSize(); ++i) {
            CQZ_Attribute* run = pending->GetAt(i)->Clone();
            // The clone starts empty at the current end of the text and grows as the append
            // methods call ExtendOpenAtEnd. The original stays with the parser's record.
            run->SetBounds(mText.GetSize(), mText.GetSize());
            mAttributes.AddOpenRun(run, AppendingSlot());
        }
    }
}

void CQZ_Content_S_Paragraph::TakeParserStyles(CQZ_ParserMessages& parser)
{
    const TQZ_ObjectArray<CQZ_Attribute>* centers = parser.moPendingCenterAttributes;
    if (!centers || centers->GetSize() == 0)
        return;
    for (int32_t i = 0; i < centers->GetSize(); ++i)
        GetElementStyle().EditDeclarations().AppendClones(centers->GetAt(i)->GetElementStyle().GetDeclarations());
    InvalidateStyle();
}

// The runs stop following the end the parser appended at, and no end tag looks for them again.
void CQZ_Content_S_Paragraph::EndParse()
{
    ForgetOpenRuns();
    // A read paragraph keeps its runs and text as read; an edit grows them again.
    mAttributes.SetCapacity(mAttributes.GetSize());
    mText.Trim();
    CQZ_Content::EndParse();
}

CQZ_Content_S_Paragraph* CQZ_Content_S_Paragraph::Clone() const
{
    return new CQZ_Content_S_Paragraph(*this);
}

int32_t CQZ_Content_S_Paragraph::GetType() const
{
    return kTypeParagraph;
}

const wchar_t* CQZ_Content_S_Paragraph::GetDefaultTagName() const
{
    return kParagraphTagName;
}

int32_t CQZ_Content_S_Paragraph::GetHeadingLevel()
{
    // A level outside 1 to 6 reads as 0, meaning no heading, so a nonzero result is a valid
    // position in the display names once 1 is subtracted.
    const int32_t level = GetElementStyle().GetSimpleSelector().GetHeadingLevel();
    return level >= 1 && level <= kHeadingLevels ? level : 0;
}

const wchar_t* CQZ_Content_S_Paragraph::GetDisplayName()
{
    // The tag name is compared before the heading level is asked for, so a caption or a term keeps
    // its own name whatever its level.
    const CQZ_String name = GetTagName();
    if (name.EqualNoCase(L"caption"))
        return kCaptionDisplayName;
    if (name.EqualNoCase(L"dt"))
        return kTermDisplayName;
    const int32_t level = GetHeadingLevel();
    return level > 0 ? kHeadingDisplayNames[level - 1] : kParagraphDisplayName;
}

bool CQZ_Content_S_Paragraph::IsParagraph() const
{
    return true;
}

int32_t CQZ_Content_S_Paragraph::GetFrameKind()
{
    return kFrameKindText;
}

void CQZ_Content_S_Paragraph::InvalidateAll()
{
    CQZ_Content::InvalidateAll();
    InvalidateRuns();
}

void CQZ_Content_S_Paragraph::InvalidateSelectorPath()
{
    CQZ_Content::InvalidateSelectorPath();
    for (int32_t i = 0; i < Elements().GetSize(); ++i)
        GetNthElement(i)->InvalidateSelectorPath();
}

// The wider of the two style resets: it also reaches the attribute runs' own styles.
// InvalidateRuns, used after text edits, leaves those alone.
void CQZ_Content_S_Paragraph::InvalidateStyle()
{
    CQZ_Content::InvalidateStyle();
    MarkStale(mStyleRuns);
    for (int32_t i = 0; i < Elements().GetSize(); ++i)
        GetNthElement(i)->InvalidateStyle();
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i)
        GetAttributeAt(i)->InvalidateStyle();
}

void CQZ_Content_S_Paragraph::InvalidateRuns()
{
    MarkStale(mStyleRuns);
    for (int32_t i = 0; i < Elements().GetSize(); ++i) {
        // The runs over an element contribute steps to its selector path, so an edit that moves or
        // cuts runs can change the path as well as the style.
        GetNthElement(i)->InvalidateSelectorPath();
        GetNthElement(i)->InvalidateStyle();
    }
}

int32_t CQZ_Content_S_Paragraph::GetMaxIndex()
{
    return mText.GetSize();
}

int32_t CQZ_Content_S_Paragraph::GetChildCount()
{
    // The paragraph end counts as a position of its own: "abc" answers 4, and an empty paragraph
    // answers 1.
    return mText.GetSize() + 1;
}

uint16_t CQZ_Content_S_Paragraph::GetCharAt(int32_t index) const
{
    return index >= 0 && index < mText.GetSize() ? mText[index] : kParagraphEnd;
}

CQZ_Content* CQZ_Content_S_Paragraph::GetNthElement(int32_t n) const
{
    return n >= 0 && n < Elements().GetSize() ? Elements().GetAt(n) : nullptr;
}

// Elements are kept in text order, so a binary search finds the one at a position; the layout
// asks at every object character of a line.
CQZ_Content* CQZ_Content_S_Paragraph::GetElementAt(int32_t index) const
{
    // Needs ascending indexes. With elements at 2, 5 and 9, a search for 6 tries 5, then 9, and
    // ends with low above high, giving null.
    int32_t low = 0;
    int32_t high = Elements().GetSize() - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        CQZ_Content* element = Elements().GetAt(middle);
        if (element->GetIndex() == index)
            return element;
        if (element->GetIndex() < index)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

void CQZ_Content_S_Paragraph::ShiftElementsFrom(int32_t index, int32_t by)
{
    for (int32_t i = 0; i < Elements().GetSize(); ++i) {
        CQZ_Content* element = Elements().GetAt(i);
        // An element standing exactly at the index moves too, since an inserted character takes
        // its place and pushes it one further.
        if (element->GetIndex() >= index)
            element->SetIndex(element->GetIndex() + by);
    }
}

void CQZ_Content_S_Paragraph::AppendElement(CQZ_Content* element)
{
    // The open runs are extended from the text size before the append, so this call and SetIndex
    // must both come before the code is added to the text. The new element has the highest index,
    // so adding it last keeps the list sorted.
    mAttributes.ExtendOpenAtEnd(mText.GetSize(), 1, AppendingSlot());
    element->SetIndex(mText.GetSize());
    element->SetParent(this);
    OwnElements().Add(element);
    mText.Append(kElementCharacter);
}

void CQZ_Content_S_Paragraph::AppendCharacter(wchar_t character)
{
    mAttributes.ExtendOpenAtEnd(mText.GetSize(), 1, AppendingSlot());
    // A code 1 in the text must have an element at its position, so one that arrives as a
    // character is stored as U+FFFD.
    mText.Append(character == kElementCharacter ? kReplacementCharacter : static_cast<uint16_t>(character));
}

void CQZ_Content_S_Paragraph::AppendCharacters(const wchar_t* characters, int32_t count)
{
    static_assert(sizeof(wchar_t) == sizeof(uint16_t), "the buffer holds UTF-16 units");
    mAttributes.ExtendOpenAtEnd(mText.GetSize(), count, AppendingSlot());
    // The units are copied as they are, with no replacement of code 1 as in AppendCharacter, so
    // the caller must pass none.
    mText.AppendRange(reinterpret_cast<const uint16_t*>(characters), count);
}

void CQZ_Content_S_Paragraph::AppendText(const wchar_t* text)
{
    for (; text && *text; ++text)
        AppendCharacter(*text);
}

void CQZ_Content_S_Paragraph::InsertChar(int32_t index, wchar_t code, bool extend)
{
    // Code 10 is what GetCharAt answers for the paragraph end, so an inserted 10 is stored as the
    // line break 13. Code 1 would claim an element that does not exist and becomes U+FFFD.
    uint16_t stored = static_cast<uint16_t>(code);
    if (stored == kParagraphEnd)
        stored = kLineBreak;
    else if (stored == kElementCharacter)
        stored = kReplacementCharacter;
    // Runs, elements and text are three separate records of the same positions, so all three shift
    // by one. Omitting one would leave marks pointing at the wrong characters.
    mAttributes.ShiftAllForInsert(index, extend, Appending());
    ShiftElementsFrom(index, 1);
    mText.InsertAt(index, stored);
    InvalidateRuns();
}

void CQZ_Content_S_Paragraph::InsertElement(int32_t index, CQZ_Content* element)
{
    mAttributes.ShiftAllForInsert(index, false, Appending());
    // The shift comes before the new element joins the list, or it would be moved along with the
    // others. With elements at 1 and 4 and an insert at 4, the old ones become 1 and 5, and the
    // new one goes between them.
    ShiftElementsFrom(index, 1);
    mText.InsertAt(index, kElementCharacter);
    int32_t at = 0;
    while (at < Elements().GetSize() && Elements().GetAt(at)->GetIndex() < index)
        ++at;
    element->SetParent(this);
    element->SetIndex(index);
    OwnElements().InsertOneAt(at, element);
    element->InvalidateStyle();
    InvalidateRuns();
}

void CQZ_Content_S_Paragraph::DeleteChar(int32_t index)
{
    DeleteChars(index, index + 1);
}

void CQZ_Content_S_Paragraph::DeleteChars(int32_t first, int32_t end)
{
    // The range is cut to the text, so DeleteChar at the paragraph end or before the start changes
    // nothing.
    first = first < 0 ? 0 : first;
    end = end > mText.GetSize() ? mText.GetSize() : end;
    if (first >= end)
        return;
    // Going down from the end keeps the positions still to be visited valid. With elements at 1
    // and 3, deleting 1 up to 3 moves the second from 3 to 2 and then to 1, and deletes the first,
    // which matches the text once two characters are gone.
    for (int32_t index = end - 1; index >= first; --index) {
        for (int32_t i = Elements().GetSize() - 1; i >= 0; --i) {
            CQZ_Content* element = Elements().GetAt(i);
            if (element->GetIndex() == index) {
                // Taking an element off the list does not free it, so it is deleted separately.
                // The inner loop runs backward so that a removal does not skip an entry.
                OwnElements().RemoveAt(i);
                delete element;
            } else if (element->GetIndex() > index) {
                element->SetIndex(element->GetIndex() - 1);
            }
        }
        mAttributes.RemoveAtDelete(index, Appending());
    }
    mText.RemoveRange(first, end - first);
    InvalidateRuns();
}

void CQZ_Content_S_Paragraph::EmptyKeepingRuns()
{
    // Tested directly, since OwnElements would create a rare record just to empty it.
    if (mRare)
        mRare->mElements.DeleteAll();
    mText.RemoveAll();
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i)
        mAttributes.GetRun(i)->SetBounds(0, 0);
    InvalidateRuns();
}

CQZ_Content* CQZ_Content_S_Paragraph::ReplaceElementWithSpace(int32_t index)
{
    CQZ_Content* element = GetElementAt(index);
    if (!element)
        return nullptr;
    OwnElements().RemoveAt(Elements().Find(element));
    element->SetParent(nullptr);
    // One code replaces another, so the text keeps its length and neither the runs nor the other
    // elements need shifting.
    mText.SetAt(index, kSpace);
    InvalidateRuns();
    return element;
}

void CQZ_Content_S_Paragraph::GetText(CQZ_String& out, int32_t first, int32_t last) const
{
    if (!out.IsEmpty())
        out += L"\r\n";
    // The last position is included. An empty paragraph gives an end of -1, and the loop does not
    // run.
    const int32_t end = last < 0 || last >= mText.GetSize() ? mText.GetSize() - 1 : last;
    for (int32_t i = first < 0 ? 0 : first; i <= end; ++i) {
        // The output can be longer than the range, since a line break becomes two characters, so
        // positions in it need not match positions in the paragraph.
        const uint16_t c = mText[i];
        if (c == kNoBreakSpace)
            out += L' ';
        else if (c == kLineBreak)
            out += L"\r\n";
        else if (c == kSoftHyphen)
            out += L'-';
        else if (c != kParagraphEnd)
            out += static_cast<wchar_t>(c);
    }
}

// Finds the word around or just before the index. In "say (hello), ok" index 6 walks back to 5,
// where the bracket stops it, and forward to 10, giving "hello" with start 5 and end 10. An index
// on the space after "say" walks back into that word.
void CQZ_Content_S_Paragraph::GetWordAt(CQZ_String& out, int32_t index, int32_t last, int32_t& start, int32_t& end,
                                        bool keepDots) const
{
    out.Empty();
    start = end = -1;
    // Here last is the position after the final one searched, unlike in GetText, where it is
    // included.
    const int32_t count = last >= 0 && last < mText.GetSize() ? last : mText.GetSize();
    if (count == 0 || index >= count)
        return;
    int32_t first = index;
    while (first > 0 && !IsWordSeparator(mText[first - 1]) && !IsOpeningMark(mText[first - 1], keepDots))
        --first;
    // Skips leading marks that the backward scan passed over, but not a separator, so the search
    // does not run on into the next word.
    while (first < count && !IsLetterOrDigit(mText[first]) && !IsWordSeparator(mText[first]))
        ++first;
    int32_t after = first;
    while (after < count && !IsWordSeparator(mText[after]) && !IsClosingMark(mText[after], keepDots))
        ++after;
    // With only marks before the next separator there is no word: out stays empty and both
    // positions stay -1.
    if (after <= first)
        return;
    start = first;
    end = after;
    for (int32_t i = first; i < after; ++i)
        out += static_cast<wchar_t>(mText[i]);
}

void CQZ_Content_S_Paragraph::SplitAt(CQZ_Content_S_Paragraph& newParagraph, int32_t index)
{
    // A split at the end moves no characters, but elements and runs are still handled below, since
    // an empty run at the end may have to go over.
    if (index < mText.GetSize())
        newParagraph.mText.InsertFrom(0, mText, index, mText.GetSize() - index);
    mText.Truncate(index);
    SplitElementsAndRunsAt(newParagraph, index);
}

// What a split hands to the new paragraph besides the characters: the elements from the index on, shifted
// to its start, and the runs that reach past the index, cut there.
void CQZ_Content_S_Paragraph::SplitElementsAndRunsAt(CQZ_Content_S_Paragraph& newParagraph, int32_t index)
{
    for (int32_t i = 0; i < Elements().GetSize();) {
        CQZ_Content* element = Elements().GetAt(i);
        if (element->GetIndex() < index) {
            ++i;
            continue;
        }
        // The next element slides into place i, so i advances only past elements that stay.
        OwnElements().RemoveAt(i);
        element->SetIndex(element->GetIndex() - index);
        element->SetParent(&newParagraph);
        newParagraph.OwnElements().Add(element);
    }
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        // A run that ends at or before the index belongs wholly to this paragraph, except an empty
        // run exactly at the index, which is also copied to the new one.
        if (run->GetEnd() <= index && !(run->IsEmpty() && run->GetStart() == index))
            continue;
        CQZ_Attribute* copy = run->Clone();
        // A run from 2 to 8 split at 5 gives a copy from 0 to 3. The copies are made before the
        // next loop truncates the originals, whose full ends are needed here.
        const int32_t start = run->GetStart() > index ? run->GetStart() - index : 0;
        copy->SetBounds(start, run->GetEnd() - index);
        newParagraph.mAttributes.AddRun(copy, newParagraph.Appending());
    }
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        // When everything moves out at index 0, a link or variable run that began there is removed
        // here, as its copy goes with the text. Runs of other kinds are removed only if TruncateAt
        // says so.
        const bool startsAtSplit = index == 0 && run->GetStart() == 0
            && (run->GetType() == CQZ_Attribute::kTypeLink || run->IsVariable());
        if (run->TruncateAt(index) || startsAtSplit)
            DeleteRunAt(i);
    }
    InvalidateStyle();
    newParagraph.InvalidateStyle();
}

void CQZ_Content_S_Paragraph::Join(CQZ_Content_S_Paragraph& other)
{
    // Read before the characters arrive, as it is both the place they go and the distance the
    // other paragraph's marks shift. The other paragraph ends up empty but is not deleted here.
    const int32_t offset = mText.GetSize();
    mText.InsertFrom(offset, other.mText, 0, other.mText.GetSize());
    other.mText.RemoveAll();
    JoinElementsAndRuns(other, offset);
}

// The other paragraph's elements and runs come over shifted by the offset its characters now start at.
void CQZ_Content_S_Paragraph::JoinElementsAndRuns(CQZ_Content_S_Paragraph& other, int32_t offset)
{
    while (other.Elements().GetSize() > 0) {
        // Taken from the front and added at the back, the elements stay in text order, provided
        // this paragraph's own all stand before the offset.
        CQZ_Content* element = other.Elements().GetAt(0);
        other.OwnElements().RemoveAt(0);
        element->SetIndex(element->GetIndex() + offset);
        element->SetParent(this);
        OwnElements().Add(element);
    }
    while (other.mAttributes.GetSize() > 0) {
        CQZ_Attribute* run = other.GetAttributeAt(0);
        // The run leaves the other list before its bounds change and it joins this one, so just
        // one paragraph owns it.
        other.mAttributes.RemoveAt(0, 1, other.Appending());
        run->SetBounds(run->GetStart() + offset, run->GetEnd() + offset);
        mAttributes.AddRun(run, Appending());
    }
    InvalidateStyle();
    // Comes last, when the runs of both sides are in one list: a run cut by an earlier split is
    // back as two neighbours.
    MergeRuns();
}

// A block's children go in one by one, a space between two of them.
void CQZ_Content_S_Paragraph::InsertParagraph(CQZ_Content* content, int32_t index)
{
    // Ownership ends in each branch: an element is handed to the list, and other content is
    // deleted once its parts have been taken or cloned.
    if (content->IsParagraph()) {
        // A split and two joins, with the characters moved once: a long paragraph that takes many
        // pastes (a replace-all) would otherwise copy its tail out and back for each.
        CQZ_Content_S_Paragraph* inserted = static_cast<CQZ_Content_S_Paragraph*>(content);
        CQZ_Content_S_Paragraph tail;
        SplitElementsAndRunsAt(tail, index);
        // For ten characters and three inserted at 4, at is 4 and tailStart is 7. An element at 6
        // goes to the tail as 2 and returns as 9, three further on, like its code in the text.
        const int32_t at = index < mText.GetSize() ? index : mText.GetSize();
        const int32_t tailStart = at + inserted->mText.GetSize();
        mText.InsertFrom(at, inserted->mText, 0, inserted->mText.GetSize());
        inserted->mText.RemoveAll();
        // The inserted marks must join before the tail's, since each join adds elements at the end
        // of the list.
        JoinElementsAndRuns(*inserted, at);
        JoinElementsAndRuns(tail, tailStart);
        // The cut left empty runs at the seams, which only mark where typing would go.
        RemoveEmptyRunsAt(index);
        RemoveEmptyRunsAt(tailStart);
        delete content;
    } else if (content->IsElement()) {
        InsertElement(index, content);
    } else if (content->IsBlock()) {
        int32_t at = index;
        for (int32_t i = 0; i < content->GetChildCount(); ++i) {
            CQZ_Content* child = content->GetChildAt(i);
            // Measured before the space is inserted, which is why 1 is taken off the growth below
            // for later children. If the text grows from 13 to 16 by a space and two characters,
            // at moves by one for the space and two for the child.
            const int32_t before = mText.GetSize();
            if (i > 0)
                InsertChar(at++, kSpace, false);
            // The block still owns its child and is deleted afterwards, so a clone is passed on. A
            // child that is itself a block is taken apart by the same call.
            InsertParagraph(child->Clone(), at);
            at += mText.GetSize() - before - (i > 0 ? 1 : 0);
        }
        delete content;
    } else {
        delete content;
    }
}

void CQZ_Content_S_Paragraph::UpdateRunStates(CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i)
        GetAttributeAt(i)->UpdateState(GetSelectorPath(), context);
}
