// The generated index page: entries sorted by term, grouped under their first letter, in one of three layouts.
#include "QZ_IndexBuilder.h"

#include <cwctype>

#include "QZ_Content.h"
#include "QZ_ExportContext.h"
#include "QZ_FileName.h"
#include "QZ_SaveContext.h"

namespace {

// Turns a request's entries into HTML: a sorted list of those with a term is walked by index, and
// each layout method writes one or more entries and returns the index of the next one to write.
// The open flags record which heading block, entry block and paragraph still need an end tag, and
// CloseBlocks settles them before each new heading and at the end of the page. WriteIndexPage
// prepares the contexts first and frames the result with the start and end tags of the request's
// element.
constexpr const wchar_t* kBlockEnd = L"</div>\n";
constexpr const wchar_t* kHeadingBlockStart = L"<div class=index-heading-block>\n";
constexpr const wchar_t* kEntryBlockStart = L"<div class=index-entry-block>\n";
constexpr const wchar_t* kParagraphStart = L"<p class=index-entry>";
constexpr const wchar_t* kParagraphEnd = L"</p>\n";
constexpr const wchar_t* kTab = L"&#9;";

int CompareEntries(const void* a, const void* b, void*)
{
    return QZ_CompareIndexTerms(*TQZ_ObjectArray<CQZ_IndexEntry>::FromElement(const_cast<void*>(a)),
                                *TQZ_ObjectArray<CQZ_IndexEntry>::FromElement(const_cast<void*>(b)));
}

// Writes one page; what is copied from the document is escaped, so a term "<b>" shows as text.
class CIndexPageWriter
{
public:
    CIndexPageWriter(const CQZ_IndexRequest& request, CQZ_ExportContext& context)
        : mRequest(request), mContext(context), mEntries(false)
    {
    }

    void Write(const TQZ_ObjectArray<CQZ_IndexEntry>& entries);

private:
    const CQZ_IndexEntry& EntryAt(int32_t i) const { return *mEntries.GetAt(i); }
    int32_t CountSameTerm(int32_t first) const;
    CQZ_URL MakeLink(const CQZ_IndexEntry& entry) const;
    static wchar_t GetHeadingLetter(const CQZ_String& term);
    void BeginHeading(wchar_t letter);
    void OpenEntryBlock();
    void CloseBlocks();
    void WriteText(const CQZ_String& text) { mContext.WriteEscaped(text); }
    void WriteAnchorOpen(const CQZ_IndexEntry& entry);
    void WriteFileNameAndNote(const CQZ_IndexEntry& entry, bool noteAfterBlank);
    void WriteNumberedLinks(int32_t first, int32_t count);
    void WriteTermLinks(int32_t first, int32_t count);
    int32_t WriteOccurrence(int32_t i);
    int32_t WriteRunIn(int32_t i);
    int32_t WriteTerm(int32_t i);

    const CQZ_IndexRequest& mRequest;
    CQZ_ExportContext& mContext;
    // Holds pointers to the request's own entries, so sorting here leaves the order of the
    // caller's array as it was.
    TQZ_ObjectArray<CQZ_IndexEntry> mEntries;
    // Has a meaning just while mHeadingOpen is true.
    wchar_t mHeading = 0;
    bool mHeadingOpen = false;
    bool mEntryBlockOpen = false;
    bool mParagraphOpen = false;
    // Set by BeginHeading and cleared by the layout methods: the next entry is the first under its
    // heading.
    bool mNewParagraph = false;
};

void CIndexPageWriter::Write(const TQZ_ObjectArray<CQZ_IndexEntry>& entries)
{
    entries.ForEach([this](CQZ_IndexEntry* entry) {
        // GetHeadingLetter reads the first character of a term, so entries without one are left
        // out before the walk.
        if (!entry->mTerm.IsEmpty())
            mEntries.Add(entry);
    });
    // Headings and CountSameTerm look at neighbours alone, so terms that belong together have to
    // be adjacent before the walk starts.
    mEntries.SortWithContext(CompareEntries, nullptr);
    for (int32_t i = 0; i < mEntries.GetSize();) {
        wchar_t letter = GetHeadingLetter(EntryAt(i).mTerm);
        // The flag makes the first entry open a heading whatever its letter is, since mHeading
        // holds no real letter yet.
        if (!mHeadingOpen || letter != mHeading)
            BeginHeading(letter);
        // Run-in wins when both layout flags are set; with neither, each entry gets a line of its
        // own.
        if (mRequest.Has(CQZ_IndexRequest::kRunIn))
            i = WriteRunIn(i);
        else if (mRequest.Has(CQZ_IndexRequest::kLinePerTerm))
            i = WriteTerm(i);
        else
            i = WriteOccurrence(i);
    }
    CloseBlocks();
}

int32_t CIndexPageWriter::CountSameTerm(int32_t first) const
{
    // The entry itself counts, so the result is at least 1 and a caller's i + count moves on. For
    // "cat", "cat", "dog" from index 0 the loop stops at "dog" and gives 2.
    int32_t count = 1;
    while (first + count < mEntries.GetSize() && EntryAt(first + count).mTerm == EntryAt(first).mTerm)
        ++count;
    return count;
}

// A link into the page's own document is its fragment alone.
CQZ_URL CIndexPageWriter::MakeLink(const CQZ_IndexEntry& entry) const
{
    // With fragment "s2", an entry at the base location becomes "#s2"; an entry elsewhere keeps
    // its whole URL.
    if (!entry.mURL.IsSameLocation(mRequest.mBaseURL))
        return entry.mURL;
    CQZ_URL fragment;
    fragment.SetText(QZ_ConcatStrings(CQZ_String(L"#"), entry.mURL.GetFragment()));
    return fragment;
}

wchar_t CIndexPageWriter::GetHeadingLetter(const CQZ_String& term)
{
    wchar_t first = term[0];
    // "apple" and "Avocado" both give A; a first character that is no letter, such as the 3 of
    // "3D", is its own heading.
    return std::iswalpha(first) ? static_cast<wchar_t>(std::towupper(first)) : first;
}

void CIndexPageWriter::BeginHeading(wchar_t letter)
{
    // The previous letter's blocks must end first, or the new heading block would nest inside
    // them. The block begun here stays open to enclose the entry blocks that follow.
    CloseBlocks();
    mContext.Write(kHeadingBlockStart);
    mContext.Write(L"<p class=index-heading>");
    WriteText(CQZ_String(&letter, 1));
    mContext.Write(L"</p>\n");
    mHeading = letter;
    mHeadingOpen = true;
    mNewParagraph = true;
}

void CIndexPageWriter::OpenEntryBlock()
{
    // Entry blocks follow one another and do not nest. An open paragraph is not ended here; that
    // is up to the caller.
    if (mEntryBlockOpen)
        mContext.Write(kBlockEnd);
    mContext.Write(kEntryBlockStart);
    mEntryBlockOpen = true;
}

// A run-in paragraph is closed with its entry block, so that no paragraph is left open.
void CIndexPageWriter::CloseBlocks()
{
    // The innermost element ends first: paragraph, entry block, heading block. With the flags
    // cleared afterwards, a second call writes nothing.
    if (mParagraphOpen)
        mContext.Write(kParagraphEnd);
    if (mEntryBlockOpen)
        mContext.Write(kBlockEnd);
    if (mHeadingOpen)
        mContext.Write(kBlockEnd);
    mParagraphOpen = mEntryBlockOpen = mHeadingOpen = false;
}

void CIndexPageWriter::WriteAnchorOpen(const CQZ_IndexEntry& entry)
{
    mContext.Write(L"<a class=index-entry href=");
    mContext.WriteQuoted(MakeLink(entry).GetText());
    mContext.Write(L" save-method=compute-relative>");
}

void CIndexPageWriter::WriteFileNameAndNote(const CQZ_IndexEntry& entry, bool noteAfterBlank)
{
    if (mRequest.Has(CQZ_IndexRequest::kFileNames))
        if (const CQZ_FileName* file = entry.mURL.GetLastSegment())
            WriteText(file->GetText());
    if (!mRequest.Has(CQZ_IndexRequest::kNotes))
        return;
    // The blank parts the note from what stands before it. WriteOccurrence asks for it just when
    // file names are requested, as otherwise the note directly follows the tab.
    if (noteAfterBlank)
        mContext.Write(L" ");
    WriteText(entry.mNote);
}

void CIndexPageWriter::WriteNumberedLinks(int32_t first, int32_t count)
{
    WriteText(EntryAt(first).mTerm);
    mContext.Write(L" ");
    // Numbers start at 0 and the term stays outside the links: three entries for "cat" read as
    // "cat [0], [1], [2]", with no comma after the last.
    for (int32_t k = 0; k < count; ++k) {
        WriteAnchorOpen(EntryAt(first + k));
        CQZ_String number;
        number.Format(L"[%d]", k);
        mContext.Write(number);
        mContext.Write(k + 1 < count ? L"</a>, " : L"</a>");
    }
}

void CIndexPageWriter::WriteTermLinks(int32_t first, int32_t count)
{
    // A term with a single entry is itself the link; a repeated one needs a separate link for each
    // entry.
    if (count > 1) {
        WriteNumberedLinks(first, count);
        return;
    }
    WriteAnchorOpen(EntryAt(first));
    WriteText(EntryAt(first).mTerm);
    mContext.Write(L"</a>");
}

int32_t CIndexPageWriter::WriteOccurrence(int32_t i)
{
    const CQZ_IndexEntry& entry = EntryAt(i);
    // The order of the tests matters: BeginHeading leaves no entry block open, so for entry 0 the
    // first test is already true and EntryAt(-1) is never reached. Terms that differ just in case,
    // such as "Cat" and "cat", share a block but have separate paragraphs.
    if (!mEntryBlockOpen || mNewParagraph || entry.mTerm.CompareNoCase(EntryAt(i - 1).mTerm) != 0)
        OpenEntryBlock();
    mNewParagraph = false;
    mContext.Write(kParagraphStart);
    WriteAnchorOpen(entry);
    WriteText(entry.mTerm);
    mContext.Write(kTab);
    WriteFileNameAndNote(entry, mRequest.Has(CQZ_IndexRequest::kFileNames));
    mContext.Write(L"</a>");
    mContext.Write(kParagraphEnd);
    return i + 1;
}

int32_t CIndexPageWriter::WriteRunIn(int32_t i)
{
    // All the terms of one heading share a paragraph, parted by "; ". It is still open on return,
    // and CloseBlocks ends it at the next heading or at the end of the page.
    if (mNewParagraph) {
        if (mParagraphOpen)
            mContext.Write(kParagraphEnd);
        OpenEntryBlock();
        mContext.Write(kParagraphStart);
        mParagraphOpen = true;
        mNewParagraph = false;
    } else {
        mContext.Write(L"; ");
    }
    int32_t count = CountSameTerm(i);
    WriteTermLinks(i, count);
    return i + count;
}

int32_t CIndexPageWriter::WriteTerm(int32_t i)
{
    int32_t count = CountSameTerm(i);
    mNewParagraph = false;
    OpenEntryBlock();
    mContext.Write(kParagraphStart);
    WriteTermLinks(i, count);
    // A file name and note describe one entry, so they are written just when the term has one.
    if (count == 1) {
        mContext.Write(kTab);
        WriteFileNameAndNote(EntryAt(i), true);
    }
    mContext.Write(kParagraphEnd);
    mContext.Write(kBlockEnd);
    // The block has been ended here, so the flag must say so, or CloseBlocks and OpenEntryBlock
    // would write a second end tag.
    mEntryBlockOpen = false;
    return i + count;
}

} // namespace

void CQZ_IndexBuilder::WriteIndexPage(CQZ_IndexRequest& request, CQZ_DocumentContext* context)
{
    // Without entries, an element or a stream, nothing is written, not even the element's tags.
    if (!request.moEntries || !request.moElement || !request.moStream)
        return;
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(context);
    save.SetURL(request.mBaseURL);
    CQZ_ExportContext exportContext;
    exportContext.SetStream(request.moStream);
    // The export context is given the address of this local, which stays alive until the end tag
    // is written.
    exportContext.SetSaveContext(&save);
    exportContext.SetBaseURL(request.mBaseURL);
    request.moElement->ExportStartTag(exportContext);
    CIndexPageWriter(request, exportContext).Write(*request.moEntries);
    request.moElement->ExportEndTag(exportContext);
}
