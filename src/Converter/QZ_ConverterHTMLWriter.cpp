// The converter's HTML writer: construction, low-level output, elements, attributes and text.
#include "QZ_ConverterHTMLWriter.h"

#include "ICF_ConverterException.h"
#include "QZ_ConverterMemoryStream.h"

namespace {

// Blanks added per open block. OpenBlock adds them and CloseElement takes them off; BeginStyle and
// EndStyle do the same for a rule block, so the calls have to pair up.
constexpr int32_t kBlockIndent = 4;

// Comments written before the start tags of these block elements.
struct SBlockComment
{
    const wchar_t* mElement;
    // Holds its own blank at each end, and WriteComment adds another on both sides.
    const wchar_t* mComment;
};

// Names match without regard to case. A block that is not listed, such as h4, gets an empty line
// instead of a comment.
constexpr SBlockComment kBlockComments[] = {
    {L"p", L" New Paragraph "},
    {L"table", L" Table Starts Here "},
    {L"ul", L" Unordered List Starts Here "},
    {L"ol", L" Ordered List Starts Here "},
    {L"style", L" Style Definitions Are Here "},
    {L"body", L" Here comes the HTML Body "},
    {L"h1", L" Heading 1 "},
    {L"h2", L" Heading 2 "},
    {L"h3", L" Heading 3 "},
    {L"div", L" Division "},
    {L"tr", L" New Table Row "},
    {L"td", L" New Table Cell "},
};

// CloseOpen and IsAnyOpen walk these two lists, so an element missing here is neither found nor
// closed as part of its group.
const wchar_t* const kParagraphElements[] = {L"p", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6"};
const wchar_t* const kInlineElements[] = {L"span", L"a"};

const wchar_t* CommentOfBlock(const CQZ_String& name)
{
    for (const SBlockComment& row : kBlockComments) {
        if (name.EqualNoCase(row.mElement))
            return row.mComment;
    }
    return nullptr;
}

// Characters that may stand in an attribute value without quotes. A blank or a slash is not among
// them.
bool IsLinkWordChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_' || c == L'-' || c == L'.' || c == L':' || c == L'*';
}

bool IsLinkWord(const CQZ_String& value)
{
    // An empty value has to be quoted, or nothing would follow the equals sign.
    if (value.IsEmpty())
        return false;
    for (int32_t i = 0; i < value.GetLength(); ++i) {
        if (!IsLinkWordChar(value[i]))
            return false;
    }
    return true;
}

} // namespace

int32_t QZ_ConverterBlockCommentCount()
{
    return static_cast<int32_t>(sizeof(kBlockComments) / sizeof(kBlockComments[0]));
}

// The writer owns the style classes it creates here; the stream is borrowed and has to outlive it.
CQZ_ConverterHTMLWriter::CQZ_ConverterHTMLWriter(CQZ_ConverterMemoryStream* stream)
    : mRunChanged(false),
      mCharacterClass(nullptr),
      mParagraphClass(nullptr),
      mLastParagraphClass(nullptr),
      mStyleClasses(new SStyleClasses),
      mIsCopy(false),
      mSkipNext(false),
      mFootnoteAnchorPending(false),
      mStream(stream),
      mStartTagOpen(false),
      mIndent(0)
{
}

// The copy writes to the same stream and shares the style classes, which the original deletes, so
// the original must live longer. The element stack is not listed and starts empty: the copy closes
// only what it opened itself. The indent is taken over to keep lines at the original's depth, and
// mRunChanged starts true so that an inline element already open is not reused for the copied run.
CQZ_ConverterHTMLWriter::CQZ_ConverterHTMLWriter(const CQZ_ConverterHTMLWriter& other)
    : mRunProperties(other.mRunProperties),
      mParagraphProperties(other.mParagraphProperties),
      mNextParagraphProperties(other.mNextParagraphProperties),
      mRunChanged(true),
      mCharacterClass(nullptr),
      mParagraphClass(nullptr),
      mLastParagraphClass(other.mLastParagraphClass),
      mStyleClasses(other.mStyleClasses),
      mIsCopy(true),
      mSkipNext(false),
      mFootnoteAnchorPending(false),
      mStream(other.mStream),
      mStartTagOpen(other.mStartTagOpen),
      mIndent(other.mIndent)
{
}

CQZ_ConverterHTMLWriter::~CQZ_ConverterHTMLWriter()
{
    // Closing may fail on a broken stream; a destructor must not raise, and the conversion that
    // broke the stream reports that failure on its own.
    try {
        // Closes the open paragraph or heading with what is inside it; blocks around it, such as a
        // table, stay unclosed here.
        CloseOpen(kQZ_ParagraphGroup);
    } catch (const CICF_ConverterException&) {
    }
    if (!mIsCopy)
        delete mStyleClasses;
}

// Output goes through here unit by unit, so a stream failure raises at the first unit it affects.
void CQZ_ConverterHTMLWriter::PutUnit(wchar_t c)
{
    mStream->WriteChar(c);
    if (mStream->Failed())
        throw CICF_ConverterException(L"Cannot write temporary HTML");
}

void CQZ_ConverterHTMLWriter::PutChar(wchar_t c)
{
    if (c != L'\n') {
        PutUnit(c);
        return;
    }
    // A line feed inside a start tag would split the tag: it is dropped there.
    if (!mStartTagOpen)
        NewLine();
}

void CQZ_ConverterHTMLWriter::PutText(const wchar_t* text)
{
    for (; *text; ++text)
        PutChar(*text);
}

// Only p keeps its content on one line; headings still break. OpenBlock calls this before pushing
// the new element and CloseElement after popping the old one, so a paragraph's own tags can still
// start and end lines.
void CQZ_ConverterHTMLWriter::NewLine()
{
    // A paragraph's content stays on one line, spans and all.
    if (mElements.Contains(L"p"))
        return;
    PutUnit(L'\n');
    for (int32_t i = 0; i < mIndent; ++i)
        PutUnit(L' ');
}

// Start tags stay open so that attributes can follow; whatever writes content calls this first. A
// block then starts a new line, an inline element does not, since the break would show as a blank
// in the text. An empty element is popped here, so it gets no end tag.
void CQZ_ConverterHTMLWriter::FinishStartTag()
{
    if (!mStartTagOpen)
        return;
    mStartTagOpen = false;
    PutChar(L'>');
    int32_t level = mElements.TopLevel();
    if (level == kQZ_BlockElement) {
        NewLine();
    } else if (level == kQZ_EmptyElement) {
        NewLine();
        CQZ_String name;
        mElements.Pop(level, name);
    }
}

void CQZ_ConverterHTMLWriter::WriteRaw(const CQZ_String& text)
{
    FinishStartTag();
    // Has to come before TopLevel, which raises on an empty stack. Even empty text has finished
    // the start tag by now.
    if (text.IsEmpty())
        return;
    if (mElements.TopLevel() != kQZ_EmptyElement)
        PutText(text.GetText());
}

// The text is not escaped, so it must not contain the sequence that ends a comment.
void CQZ_ConverterHTMLWriter::WriteComment(const CQZ_String& text)
{
    FinishStartTag();
    PutText(L"<!-- ");
    PutText(text.GetText());
    PutText(L" -->");
    NewLine();
}

void CQZ_ConverterHTMLWriter::OpenBlock(const CQZ_String& name)
{
    FinishStartTag();
    NewLine();
    if (const wchar_t* comment = CommentOfBlock(name))
        WriteComment(comment);
    else
        NewLine();
    PutText(L"<");
    PutText(name.GetText());
    mStartTagOpen = true;
    // Pushed and indented only after the name is written: the tag stands at its parent's depth,
    // its content four blanks further in.
    mElements.Push(kQZ_BlockElement, name);
    mIndent += kBlockIndent;
}

void CQZ_ConverterHTMLWriter::OpenInline(const CQZ_String& name)
{
    // Inline elements live in a paragraph or heading, so one is opened when there is none.
    if (!IsAnyOpen(kQZ_ParagraphGroup))
        OpenParagraph();
    FinishStartTag();
    // While the run is unchanged, further text goes into the same element. After a change a new
    // one is needed, because a finished start tag takes no more attributes.
    if (IsOpen(name.GetText()) && !mRunChanged)
        return;
    // Span and link do not nest in each other: opening one closes the other.
    if (IsAnyOpen(kQZ_InlineGroup))
        CloseOpen(kQZ_InlineGroup);
    PutText(L"<");
    PutText(name.GetText());
    mStartTagOpen = true;
    mElements.Push(kQZ_InlineElement, name);
    // The new element carries the run as it is now, whether or not it has anything to write.
    mRunChanged = false;
    if (mCharacterClass)
        WriteAttribute(QZ_ConcatWideString(L"class=", mCharacterClass->GetClassName()));
    if (!mRunProperties.IsEmpty())
        WriteSetDeclarations(mRunProperties);
}

// The element stays on the stack while attributes may follow; the next FinishStartTag takes it
// off.
void CQZ_ConverterHTMLWriter::OpenEmpty(const CQZ_String& name)
{
    FinishStartTag();
    NewLine();
    PutText(L"<");
    PutText(name.GetText());
    mStartTagOpen = true;
    mElements.Push(kQZ_EmptyElement, name);
}

void CQZ_ConverterHTMLWriter::OpenParagraph()
{
    // Paragraphs and headings do not nest, so the previous one is closed first, along with its
    // inline elements.
    CloseOpen(kQZ_ParagraphGroup);
    mLastParagraphClass = mParagraphClass;
    if (mParagraphClass) {
        OpenBlock(mParagraphClass->GetTag());
        // A heading is identified by its tag alone and gets no class attribute.
        if (!mParagraphClass->IsHeading())
            WriteAttribute(QZ_ConcatWideString(L"class=", mParagraphClass->GetClassName()));
    } else {
        OpenBlock(L"p");
    }
    // Both sets share one style attribute. Those for the next paragraph come last, because in CSS
    // the later of two equal properties wins.
    if (!mParagraphProperties.IsEmpty() || !mNextParagraphProperties.IsEmpty()) {
        BeginStyle();
        mParagraphProperties.WriteDeclarations(*this);
        mNextParagraphProperties.WriteDeclarations(*this);
        EndStyle();
    }
    if (mFootnoteAnchorPending) {
        // Cleared first so the anchor is written once. Label 3 gives the name _foot3.
        mFootnoteAnchorPending = false;
        OpenInline(L"a");
        WriteLinkAttribute(L"name", QZ_ConcatWideString(L"_foot", mFootnoteLabel));
        WriteEscaped(mFootnoteLabel);
        CloseElement(L"a");
    }
    // These apply to one paragraph only; mParagraphProperties stay for the following ones.
    mNextParagraphProperties.RemoveAll();
}

// Closes the innermost element of that name and everything opened inside it: with p and span open,
// closing p writes the end of span, then of p. A name that is not open does nothing, so callers
// need not check.
void CQZ_ConverterHTMLWriter::CloseElement(const CQZ_String& name)
{
    if (!IsOpen(name.GetText()))
        return;
    FinishStartTag();
    CQZ_String popped;
    int32_t level = kQZ_BlockElement;
    do {
        mElements.Pop(level, popped);
        if (level == kQZ_BlockElement)
            mIndent -= kBlockIndent;
        PutText(L"</");
        PutText(popped.GetText());
        PutText(L">");
        if (level == kQZ_BlockElement) {
            NewLine();
            NewLine();
        }
    } while (!popped.EqualNoCase(name.GetText()));
}

void CQZ_ConverterHTMLWriter::CloseOpen(int32_t group)
{
    if (group == kQZ_InlineGroup) {
        for (const wchar_t* name : kInlineElements)
            CloseElement(name);
    } else if (group == kQZ_ParagraphGroup) {
        for (const wchar_t* name : kParagraphElements)
            CloseElement(name);
    }
}

bool CQZ_ConverterHTMLWriter::IsAnyOpen(int32_t group) const
{
    if (group == kQZ_InlineGroup) {
        for (const wchar_t* name : kInlineElements) {
            if (IsOpen(name))
                return true;
        }
    } else if (group == kQZ_ParagraphGroup) {
        for (const wchar_t* name : kParagraphElements) {
            if (IsOpen(name))
                return true;
        }
    }
    return false;
}

// Valid only between opening an element and its first content; later the text would land in the
// content. It is written as given, so quoting is the caller's task.
void CQZ_ConverterHTMLWriter::WriteAttribute(const CQZ_String& text)
{
    mElements.TopLevel(); // raises when nothing is open
    PutText(L" ");
    PutText(text.GetText());
}

void CQZ_ConverterHTMLWriter::WriteLinkAttribute(const wchar_t* name, const CQZ_String& value)
{
    CQZ_String text(name);
    text += L'=';
    if (IsLinkWord(value)) {
        text += value;
    } else {
        text += L'"';
        for (int32_t i = 0; i < value.GetLength(); ++i) {
            switch (value[i]) {
            case L'&': text += L"&amp;"; break;
            case L'<': text += L"&lt;"; break;
            case L'>': text += L"&gt;"; break;
            case L'"': text += L"&quot;"; break;
            default: text += value[i]; break;
            }
        }
        text += L'"';
    }
    WriteAttribute(text);
}

void CQZ_ConverterHTMLWriter::BeginStyle()
{
    int32_t level = mElements.TopLevel();
    // With a start tag open this is a style attribute; in a block whose tag is finished it is a
    // rule block.
    if (level != kQZ_BlockElement || mStartTagOpen) {
        PutText(L" style=\"");
        return;
    }
    // Inside the style element: a rule block.
    WriteRaw(L" {");
    mIndent += kBlockIndent;
    NewLine();
}

void CQZ_ConverterHTMLWriter::WriteDeclaration(const CQZ_String& text)
{
    int32_t level = mElements.TopLevel();
    PutText(text.GetText());
    // The line feed breaks lines in a rule block only: inside a start tag PutChar drops it, so a
    // block's style attribute stays on one line.
    PutText(level == kQZ_BlockElement ? L"; \n" : L"; ");
}

void CQZ_ConverterHTMLWriter::EndStyle()
{
    // Has to reach the same decision as BeginStyle, so nothing in between may finish the start
    // tag.
    if (mStartTagOpen) {
        PutText(L"\"");
        return;
    }
    mIndent -= kBlockIndent;
    NewLine();
    WriteRaw(L"}");
    NewLine();
}

void CQZ_ConverterHTMLWriter::WriteSetDeclarations(const CQZ_ConverterStyleSet& set)
{
    BeginStyle();
    set.WriteDeclarations(*this);
    EndStyle();
}

void CQZ_ConverterHTMLWriter::WriteText(const CQZ_String& text)
{
    OpenInline(L"span");
    WriteEscaped(text);
}

// Quotes stay as they are, since this is for content and not for attribute values.
void CQZ_ConverterHTMLWriter::WriteEscapedChar(wchar_t c)
{
    switch (c) {
    case L'&': WriteRaw(L"&amp;"); return;
    case L'<': WriteRaw(L"&lt;"); return;
    case L'>': WriteRaw(L"&gt;"); return;
    default: break;
    }
    // The file keeps one byte per unit: a unit beyond it goes as a reference.
    if (c > 0xFF) {
        CQZ_String reference;
        reference.Format(L"&#%u;", static_cast<unsigned>(c));
        WriteRaw(reference);
        return;
    }
    WriteRawUnit(c);
}

void CQZ_ConverterHTMLWriter::WriteRawUnit(wchar_t c)
{
    FinishStartTag();
    if (mElements.TopLevel() != kQZ_EmptyElement)
        PutChar(c);
}

// When mSkipNext is set, the first character is dropped, so "-abc" gives "abc". Empty text uses up
// the flag too.
void CQZ_ConverterHTMLWriter::WriteEscaped(const CQZ_String& text)
{
    int32_t first = 0;
    if (mSkipNext) {
        mSkipNext = false;
        first = 1;
    }
    for (int32_t i = first; i < text.GetLength(); ++i)
        WriteEscapedChar(text[i]);
}

// The text is taken as finished markup: the caller has to escape it.
void CQZ_ConverterHTMLWriter::WriteSpanRaw(const CQZ_String& text)
{
    OpenInline(L"span");
    WriteRaw(text);
}

// Goes out as a numeric reference whatever its value, using the low 16 bits: 0x2013 gives number
// 8211. The skip flag is shared with WriteEscaped, so whichever comes first uses it up.
void CQZ_ConverterHTMLWriter::WriteCharacter(uint32_t code)
{
    if (mSkipNext) {
        mSkipNext = false;
        return;
    }
    CQZ_String reference;
    reference.Format(L"&#%u;", static_cast<unsigned>(code & 0xFFFF));
    WriteSpanRaw(reference);
}

// The anchor waits for the next OpenParagraph; a second call before that replaces the label.
void CQZ_ConverterHTMLWriter::SetFootnoteAnchor(const CQZ_String& label)
{
    mFootnoteAnchorPending = true;
    mFootnoteLabel = label;
}
