// CQZ_Parser, the builder: characters and inline elements, implicit and explicit paragraphs, nested blocks and chapters.
#include "QZ_Parser.h"

#include <memory>
#include <utility>

#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_EntityTable.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_SelectOption.h"
#include "QZ_SharedRunStyleTable.h"
#include "QZ_SharedTag.h"
#include "QZ_SharedTagTable.h"

namespace {

constexpr int32_t kFirstWindowsChar = 130;
constexpr int32_t kLastWindowsChar = 159;
constexpr const wchar_t* kLoadPlaceAttribute = L"drune-load";

// The characters that a rule of the text loop looks at: controls, "&", "<" and the Windows range.
constexpr CQZ_ParserInput::CTextStops MakePlainTextStops()
{
    CQZ_ParserInput::CTextStops stops{};
    for (int32_t c = 0; c < L' '; ++c)
        stops.mStops[c] = true;
    stops.mStops[L'&'] = true;
    stops.mStops[L'<'] = true;
    for (int32_t c = kFirstWindowsChar; c <= kLastWindowsChar; ++c)
        stops.mStops[c] = true;
    return stops;
}
constexpr CQZ_ParserInput::CTextStops kPlainTextStops = MakePlainTextStops();
static_assert(kPlainTextStops.StopsOnlyAtStepped(), "the input steps over printable ASCII but & and <");

bool IsListType(int32_t type)
{
    return type >= kTypeNumberedList && type <= kTypeDefinitionList;
}

// A nested parser uses its outermost parser's table; the outermost makes its own on first use.
template <class Table>
Table& UseTable(Table*& used, std::unique_ptr<Table>& own, Table* outer)
{
    if (!outer) {
        own = std::make_unique<Table>();
        outer = own.get();
    }
    used = outer;
    return *used;
}

} // namespace

CQZ_Parser::SShared& CQZ_Parser::GetShared()
{
    if (!moShared) {
        mShared = std::make_unique<SShared>();
        moShared = mShared.get();
    }
    return *moShared;
}

void CQZ_Parser::SetBaseURL(const CQZ_URL& url)
{
    GetShared().mBaseURL.Assign(url);
    moShared->mMessages.mBaseURL.Assign(url);
}

const CQZ_URL& CQZ_Parser::GetBaseURL() const
{
    static const CQZ_URL kNoBase;
    return moShared ? moShared->mBaseURL : kNoBase;
}

CQZ_ParserMessages& CQZ_Parser::FillMessages(bool implicitClose)
{
    CQZ_ParserMessages& messages = GetShared().mMessages;
    messages.mContext = moContext;
    messages.mLine = moInput ? moInput->GetLine() : 0;
    messages.mConvertPresentationalAttributes = HasOption(kForeignDocument);
    messages.mSilent = HasOption(kSilent);
    messages.mTightImplicitClose = HasOption(kTightImplicitParagraphs);
    messages.mImplicitClose = implicitClose;
    messages.mForeignDocument2 = HasOption(kForeignDocument2);
    const bool stack = HasOption(kStackTextAttributes);
    messages.moPendingTextAttributes = stack && mPendingTextAttributes.GetSize() > 0 ? &mPendingTextAttributes : nullptr;
    messages.moPendingCenterAttributes = stack && mPendingCenterAttributes.GetSize() > 0 ? &mPendingCenterAttributes : nullptr;
    messages.moSharedTags = &GetSharedTags();
    messages.moSharedRunStyles = &GetSharedRunStyles();
    return messages;
}

CQZ_SharedTagTable& CQZ_Parser::FindSharedTags()
{
    return UseTable(moSharedTags, mSharedTags, moParent ? &moParent->GetSharedTags() : nullptr);
}

CQZ_SharedRunStyleTable& CQZ_Parser::FindSharedRunStyles()
{
    return UseTable(moSharedRunStyles, mSharedRunStyles, moParent ? &moParent->GetSharedRunStyles() : nullptr);
}

// The title's white space is collapsed to single blanks, a line break too (a BR in a title that is
// never ended): the title is written on one line.
void CQZ_Parser::AddTitleChar(wchar_t c)
{
    if (c == L'\t' || c == L'\n' || c == L'\r')
        c = L' ';
    if (c != L' ' || (!mTitle.IsEmpty() && mTitle[mTitle.GetLength() - 1] != L' '))
        mTitle.AppendChar(c);
}

void CQZ_Parser::AddChar(int32_t code)
{
    if (mCommentDepth > 0)
        return;
    if (code >= kFirstWindowsChar && code <= kLastWindowsChar)
        code = QZ_GetEntityTable()->MapWindowsChar(static_cast<wchar_t>(code));
    const wchar_t c = static_cast<wchar_t>(code);
    if (InContext(kInTitle)) {
        AddTitleChar(c);
        return;
    }
    if (InContext(kInTextArea)) {
        if (mPendingTextArea)
            mPendingTextArea->AppendDefaultChar(c);
        return;
    }
    // An option's text is written as it is, and reading drops the control characters it meets
    // there raw: a tab by reference and a BR's line break go too. Its start tag skips white, so a
    // blank that would start the text (after a stray tag or by reference) goes as well.
    if (InContext(kInOption)) {
        if (mPendingOption && c >= 32 && !(c == L' ' && mPendingOption->GetText().IsEmpty()))
            mPendingOption->AppendChar(c);
        return;
    }
    // A space opens no paragraph and does not start one's text (after a run's start or a stray end
    // tag it would be written first and read back as nothing), but a preformatted line keeps the
    // blanks it starts with.
    if (IsDryRun() || (c == L' ' && (!mParagraphOpen || mParagraphCount == 0) && !IsPreformatted()))
        return;
    // Spaces after a line end are part of the one separator it stands for.
    if (c == L' ' && mSeparatorPending)
        return;
    EnsureParagraph();
    AddPendingSeparator();
    AppendToParagraph(c);
}

// Whether characters go straight into the open paragraph's text, as AddChar would put them there:
// no context that reads text its own way.
bool CQZ_Parser::TakesPlainText() const
{
    constexpr uint8_t kOwnText = kInOption | kInTextArea | kInTitle | kSkipping | kInApplet;
    return moParagraph && mParagraphOpen && mCommentDepth == 0 && !mReadingPlaintext && !HasState(kTagOnly) &&
           !IsDryRun() && (mContext & kOwnText) == 0;
}

// The same after the last character, with nothing pending before the next.
bool CQZ_Parser::CanReadPlainRun() const
{
    return TakesPlainText() && mParagraphCount > 0 && !mSeparatorPending;
}

// A printing character read as text, then the plain run after it. Where AddChar would only append
// it, with the line end's space pending before it, both go in with the run: a page's text lines
// would otherwise cost three appends each.
void CQZ_Parser::AddCharAndPlainRun(int32_t c)
{
    if (c <= L' ' || (c >= kFirstWindowsChar && c <= kLastWindowsChar) || !TakesPlainText()) {
        AddPrintingChar(c);
        ReadPlainRun();
        return;
    }
    wchar_t run[kPlainChunk];
    int32_t lead = 0;
    if (mSeparatorPending) {
        mSeparatorPending = false;
        run[lead++] = L' ';
    }
    run[lead++] = static_cast<wchar_t>(c);
    mLastChar = c;
    AppendPlainRun(run, lead);
}

// Most of a page's bytes are text, and the loop above looks at only a few characters: the run of
// the others that follows a character put into the open paragraph goes in at once, a space after a
// space dropped as ReadSpace drops it outside preformatted text.
void CQZ_Parser::ReadPlainRun()
{
    if (!CanReadPlainRun())
        return;
    wchar_t run[kPlainChunk];
    AppendPlainRun(run, 0);
}

// The run read after the `lead` characters already in `run`, appended with them.
void CQZ_Parser::AppendPlainRun(wchar_t* run, int32_t lead)
{
    const bool collapse = !IsPreformatted();
    for (;;) {
        const int32_t count = moInput->ReadText(run + lead, kPlainChunk - lead, kPlainTextStops, collapse, mLastChar);
        moParagraph->AppendCharacters(run, lead + count);
        mParagraphCount += lead + count;
        if (count < kPlainChunk - lead)
            return;
        lead = 0;
    }
}

void CQZ_Parser::AppendToParagraph(wchar_t c)
{
    if (moParagraph)
        moParagraph->AppendCharacter(c);
    else if (moCurrent)
        moCurrent->AppendCharacter(c);
    else
        return;
    ++mParagraphCount;
    mLastChar = c;
}

// A character beyond 16 bits goes in as its surrogate pair.
void CQZ_Parser::AddCode(int32_t code)
{
    if (code <= 0xFFFF) {
        AddChar(code);
        return;
    }
    code -= 0x10000;
    AddChar(0xD800 + (code >> 10));
    AddChar(0xDC00 + (code & 0x3FF));
}

// The space a line end stands for waits for the paragraph's next character, element, or run start
// or end: a line end directly before the paragraph ends adds nothing, so the line ends that an export puts between blocks do not grow
// the paragraphs on every load and save.
void CQZ_Parser::AddSeparatorSpace()
{
    if (mParagraphOpen && mParagraphCount > 0 && mLastChar != L' ' && mLastChar != L'\t')
        mSeparatorPending = true;
}

void CQZ_Parser::AddPendingSeparator()
{
    if (!mSeparatorPending)
        return;
    mSeparatorPending = false;
    if (mParagraphOpen && !IsDryRun())
        AppendToParagraph(L' ');
}

bool CQZ_Parser::AddInline(CQZ_Content* element)
{
    if (IsDryRun()) {
        delete element;
        return false;
    }
    EnsureParagraph();
    if (!moCurrent) {
        delete element;
        return false;
    }
    AddPendingSeparator();
    ++mParagraphCount;
    mLastChar = CQZ_Content_S_Paragraph::kElementCharacter;
    moCurrent->AppendElement(element);
    return true;
}

void CQZ_Parser::AddInlineElement(int32_t type)
{
    if (IsDryRun())
        return;
    if (CQZ_Content* element = MakeInlineElement(type))
        AddInline(element);
}

void CQZ_Parser::AddBlockElement(int32_t type)
{
    CloseParagraph(true);
    if (IsDryRun() || !moCurrent)
        return;
    CQZ_ParserMessages& messages = FillMessages();
    if (moCurrent->AppendNewChild(type, TakeSharedTag(), messages))
        moCurrent->CloseLastChild(messages);
}

void CQZ_Parser::EnsureParagraph()
{
    if (!mParagraphOpen)
        OpenParagraph(true);
}

void CQZ_Parser::OpenParagraph(bool implicit)
{
    CloseParagraph(true);
    EnsureChapter();
    if (moCurrent && !IsDryRun()) {
        CQZ_SharedTag tag = implicit ? CQZ_SharedTag(MakeImplicitParagraphTag()) : TakeSharedTag();
        CQZ_Content* paragraph = moCurrent->AppendParagraph(std::move(tag), FillMessages());
        moParagraph = paragraph && paragraph->IsParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(paragraph) : nullptr;
        // Most paragraphs of a page are tagged alike ("p", or "p" of one class).
        if (moParagraph)
            moParagraph->ShareTag(GetSharedTags());
    }
    mParagraphOpen = true;
    mLineEndsAfterParagraphTag = false;
    mParagraphCount = 0;
    mLastChar = 0;
}

// The texts are the parse's kept ones: the paragraph's selector takes them from this tag, and keeps them
// after the tag gives way to the kept equal one (a page has tens of thousands of such paragraphs).
CQZ_HTMLTag* CQZ_Parser::MakeImplicitParagraphTag()
{
    const wchar_t* className = nullptr;
    if (HasOption(kItemClassInLists) && (mCurrentType == kTypeListItem || IsListType(mCurrentType)))
        className = L"Item";
    else if (HasOption(kCellClassInTables) && (mCurrentType == kTypeTableRow || mCurrentType == kTypeTableCell))
        className = L"Cell";
    else if (HasOption(kNormalClassElsewhere))
        className = L"Normal";
    if (!className)
        return nullptr;
    CQZ_SharedTexts& texts = GetSharedTags().GetTexts();
    auto* tag = new CQZ_HTMLTag(texts.Share(L"p"));
    tag->ReplaceAttributeText(texts.Share(CQZ_HTMLTag::kClassAttribute), texts.Share(className));
    return tag;
}

void CQZ_Parser::CloseParagraph(bool implicit)
{
    if (!mParagraphOpen)
        return;
    mParagraphOpen = false;
    mLineEndsAfterParagraphTag = !implicit && IsPreformatted();
    mSeparatorPending = false;
    moParagraph = nullptr;
    if (moCurrent && !IsDryRun())
        moCurrent->CloseParagraph(FillMessages(implicit));
}

// Content enters a document only through an open chapter; a format fills its block instead.
void CQZ_Parser::EnsureChapter()
{
    if (moFormat || mChapterOpen)
        return;
    if (mCurrentType != kTypeBody) {
        ReportHTMLError();
        WriteMessage(L"Can't open chapters in this context.\n");
        return;
    }
    mChapterOpen = true;
    if (!IsDryRun() && moDocument)
        moCurrent = moDocument->AddChapter(nullptr, FillMessages());
}

// Where no chapter can open, the one open stays: closing it would leave this parser nothing to fill.
void CQZ_Parser::OpenChapter()
{
    if (mCurrentType != kTypeBody) {
        ReportHTMLError();
        WriteMessage(L"Can't open chapters in this context.\n");
        return;
    }
    CloseChapter();
    mChapterOpen = true;
    if (!IsDryRun() && moDocument)
        moCurrent = moDocument->AddChapter(TakeTag(), FillMessages());
}

void CQZ_Parser::CloseChapter()
{
    if (!mChapterOpen)
        return;
    CloseParagraph(true);
    moCurrent = nullptr;
    mChapterOpen = false;
    if (!IsDryRun() && moDocument)
        moDocument->FinishLastChapter(FillMessages());
}

// At the cap a start tag opens no nested parse; the first time in a parse says so.
bool CQZ_Parser::MayNest(int32_t levels)
{
    if (mDepth + levels - 1 < kMaxNesting)
        return true;
    if (!moInput->HasReportedDepth()) {
        moInput->SetReportedDepth();
        ReportHTMLError();
        WriteMessage(L"Found elements nested more than 256 levels deep. Skipping the deeper start tags.\n");
    }
    return false;
}

// A block that opens straight in a row is wrapped in a cell when the row closes and is saved
// inside it, where reading it back takes a level more: the cell counts from the start, so that a
// page at the cap reads back as it was saved.
int32_t CQZ_Parser::LevelsOfChild(int32_t type) const
{
    return mCurrentType == kTypeTableRow && type != kTypeTableCell ? 2 : 1;
}

// A table or one of its parts holds nothing but through its rows and cells, and an empty list is
// given an item: made past the cap, they would be saved as tags that reading back refuses, so each
// opens only where those levels fit.
int32_t CQZ_Parser::LevelsNeeded(int32_t type) const
{
    return LevelsOfChild(type) + LevelsBelow(type);
}

int32_t CQZ_Parser::LevelsBelow(int32_t type)
{
    if (type == kTypeTableRow || IsListType(type))
        return 1;
    if (type == kTypeTable || type == kTypeTableHead || type == kTypeTableBody || type == kTypeTableFooter)
        return 2;
    return 0;
}

void CQZ_Parser::TakeFromNested(CQZ_Parser& nested)
{
    mMovedForms.Append(nested.mMovedForms);
    nested.mMovedForms.RemoveAt(0, nested.mMovedForms.GetSize());
    if (nested.mDeepest > mDeepest)
        mDeepest = nested.mDeepest;
}

bool CQZ_Parser::ParseBlock(int32_t type)
{
    CloseParagraph(true);
    EnsureChapter();
    if (IsDryRun())
        return false;
    if (!moCurrent || !MayNest(LevelsNeeded(type))) {
        DeleteTag();
        return false;
    }
    return ParseChild(type, TakeSharedTag());
}

bool CQZ_Parser::ParseImplicitBlock(int32_t type, const wchar_t* name)
{
    CloseParagraph(true);
    EnsureChapter();
    if (IsDryRun() || !moCurrent || !MayNest(LevelsNeeded(type)))
        return false;
    auto* tag = new CQZ_HTMLTag(name);
    tag->SetSourceLine(moInput->GetLine());
    return ParseChild(type, CQZ_SharedTag(tag));
}

// The token is read again inside a new implicit block; when none can be opened it is dropped,
// so that this parser does not meet it once more.
void CQZ_Parser::ReadAgainInImplicitBlock(int32_t type, const wchar_t* name)
{
    const int32_t after = moInput->GetPosition();
    const int32_t line = moInput->GetLine();
    moInput->ReturnToMark();
    if (!ParseImplicitBlock(type, name))
        moInput->Seek(after, line);
}

// Appends the child, parses its content with a nested parser on the same input and closes it.
bool CQZ_Parser::ParseChild(int32_t type, CQZ_SharedTag tag)
{
    CQZ_Content* child = moCurrent->AppendNewChild(type, std::move(tag), FillMessages());
    if (!child)
        return false;
    int32_t deepest = 0;
    {
        CQZ_Parser nested;
        nested.ParseInto(GetStream(), child, this);
        deepest = nested.mDeepest;
        TakeFromNested(nested);
    }
    if (type == kTypeTableRow)
        WrapStrayChildrenInCells(child);
    if (type == kTypeTableCell && mCellCovered)
        static_cast<CQZ_Content_S_Block_S_TableCell*>(child)->SetCovered(true);
    moCurrent->CloseLastChild(FillMessages());
    if (!PlaceLoadedBlock(child))
        WrapTableInMovedForms(child, deepest);
    // Read whole: most blocks of a page are tagged alike ("li", "td", "div" of one class).
    child->ShareTag(GetSharedTags());
    return true;
}

// A top-level block marked to load as the chapter's prefix or suffix leaves its children.
bool CQZ_Parser::PlaceLoadedBlock(CQZ_Content* child)
{
    if (!HasOption(kHonourDruneLoad) || !child->HasTag() || mCurrentType != kTypeBody || child->GetParent() != moCurrent)
        return false;
    const wchar_t* place = child->GetTag().GetAttributeText(kLoadPlaceAttribute);
    const bool prefix = place && CQZ_String(place).EqualNoCase(L"prefix");
    if (!prefix && !(place && CQZ_String(place).EqualNoCase(L"suffix")))
        return false;
    auto* chapter = static_cast<CQZ_Content_S_Block_S_Body*>(moCurrent);
    chapter->DetachChild(child->GetIndex());
    if (prefix)
        chapter->AppendPrefixContent(child);
    else
        chapter->AppendSuffixContent(child);
    return true;
}

// The forms that started directly in the table wrap it, the first in the text outermost. Read back,
// each form is a level above the table: those that would push the table's deepest level past the
// cap are dropped, as forms past the cap of moved forms are.
void CQZ_Parser::WrapTableInMovedForms(CQZ_Content* table, int32_t deepest)
{
    if (!HasOption(kMoveFormsOutOfTables) || table->GetType() != kTypeTable)
        return;
    CQZ_Content* inner = table;
    while (mMovedForms.GetSize() > 0) {
        const int32_t last = mMovedForms.GetSize() - 1;
        CQZ_HTMLTag* tag = mMovedForms.GetAt(last);
        mMovedForms.RemoveAt(last);
        if (deepest + 1 >= kMaxNesting) {
            delete tag;
            continue;
        }
        ++deepest;
        if (deepest > mDeepest)
            mDeepest = deepest;
        CQZ_Content* form = QZ_CreateContent(kTypeForm);
        form->SetTag(tag);
        form->ImportAttributes(FillMessages());
        form->ApplyTag();
        static_cast<CQZ_Content_S_Block*>(inner)->WrapIn(form);
        inner = form;
    }
}

int32_t CQZ_Parser::ParseInto(CQZ_Stream& stream, CQZ_Content* element, CQZ_Parser* parent)
{
    if (parent) {
        CopyFromParent(*parent);
        mDepth += parent->LevelsOfChild(element->GetType()) - 1;
    }
    mDeepest = mDepth + LevelsBelow(element->GetType()) - 1;
    moCurrent = element;
    mCurrentType = element->GetType();
    mChapterOpen = true;
    BeginTableParse();
    if (!parent) {
        const int32_t result = RunOnStream(stream);
        CompleteTableRows();
        return result;
    }
    PrepareRowParse();
    Run();
    if (!HasState(kStop)) {
        // The end of the input ends a row as its end tag would.
        if (mCurrentType == kTypeTableRow)
            CompleteRow();
        CloseParagraph(true);
    }
    EndRowParse();
    CompleteTableRows();
    return mResult;
}

// A row is filled to the table's column count however it ends: by its end tag, the next row, the
// table's end, or a division's end tag, which ends whatever block is open.
void CQZ_Parser::EndBlock()
{
    if (mCurrentType == kTypeTableRow)
        CompleteRow();
    CloseParagraph(true);
    if (moCurrent)
        SetState(kStop, true);
}

// The enclosing parser reads the token again.
bool CQZ_Parser::EndIfCurrent(int32_t type)
{
    if (mCurrentType != type)
        return false;
    moInput->ReturnToMark();
    EndBlock();
    return true;
}

// Content in a row outside any cell goes into a cell of its own, read there again; when no
// cell can be opened the token is dropped, so the row does not meet it once more.
bool CQZ_Parser::AddImplicitCell()
{
    if (mCurrentType != kTypeTableRow)
        return false;
    ReportHTMLError();
    WriteMessage(L"Found text in table row not inside a cell ( <td></td> ). Adding an implicit cell...\n");
    if (IsDryRun() || !moCurrent || !MayNest()) {
        DropTextToken();
        return true;
    }
    ReadAgainInImplicitBlock(kTypeTableCell, L"td");
    return true;
}

void CQZ_Parser::DropTextToken()
{
    if (mTokenKind != kTextToken)
        return;
    while (moInput->Peek() != CQZ_ParserInput::kEnd && !moInput->AtMarkup())
        moInput->Get();
}
