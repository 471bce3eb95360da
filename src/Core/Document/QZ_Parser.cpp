// CQZ_Parser: options, the main loop with its cancel polling, tag dispatch through the tag table, and the parser's messages.
#include "QZ_Parser.h"

#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_HTMLTagTable.h"
#include "QZ_ParserInput.h"
#include "QZ_ParserMessages.h"
#include "QZ_SelectOption.h"
#include "QZ_SharedRunStyleTable.h"
#include "QZ_SharedTagTable.h"
#include "QZ_Stream.h"

namespace {

// Drives a parse from tokens to handlers. RunOnStream supplies the input, and Run alternates
// ReadToken and Dispatch until no token comes or the context is cancelled. DispatchStartTag first
// lets the parser's state swallow or divert a tag, then calls the handler from its table row;
// names with a slash go on to DispatchEndTag. A tag's attributes wait in mTag, or as a held class
// name and value, until a handler takes them or DeleteTag drops them. A nested parser works on its
// parent's input, document and shared tables.
struct SQZ_ParserOptionDefault
{
    CQZ_Parser::Option option;
    bool on;
};

// The options and their defaults; ConvertHeadings follows the caller's switch.
constexpr SQZ_ParserOptionDefault kOptionDefaults[] = {
    {CQZ_Parser::kForeignDocument, true},
    {CQZ_Parser::kHonourDruneLoad, false},
    {CQZ_Parser::kConvertHeadings, false},
    {CQZ_Parser::kSilent, false},
    {CQZ_Parser::kStackTextAttributes, false},
    {CQZ_Parser::kCenterAsAttribute, false},
    {CQZ_Parser::kItemClassInLists, false},
    {CQZ_Parser::kTightImplicitParagraphs, false},
    {CQZ_Parser::kCellClassInTables, false},
    {CQZ_Parser::kNormalClassElsewhere, false},
    {CQZ_Parser::kForeignDocument2, true},
    {CQZ_Parser::kMoveFormsOutOfTables, true},
};

uint32_t DefaultOptions()
{
    uint32_t options = 0;
    for (const SQZ_ParserOptionDefault& row : kOptionDefaults)
        if (row.on)
            options |= row.option;
    return options;
}

// Every start tag is asked whether it ends a skipped part: its length answers for nearly all.
bool IsSkipIfEnd(const CQZ_String& name)
{
    // The array counts its closing NUL, hence the 1 taken off below: "skipif_end" has ten units.
    constexpr wchar_t kName[] = L"skipif_end";
    return name.GetLength() == static_cast<int32_t>(sizeof kName / sizeof kName[0]) - 1 && name.EqualNoCase(kName);
}

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Adds behind what `to` already holds. The copies let a nested parser change its attributes
// without touching its parent's.
template <typename T>
void CloneInto(TQZ_ObjectArray<T>& to, const TQZ_ObjectArray<T>& from)
{
    for (int32_t i = 0; i < from.GetSize(); ++i)
        to.Add(from.GetAt(i)->Clone());
}

} // namespace

CQZ_Parser::CQZ_Parser() : mCurrentType(kTypeBody), mOptions(DefaultOptions()) {}

// The input is not deleted here: RunOnStream keeps it on its stack, and a nested parser borrows
// its parent's.
CQZ_Parser::~CQZ_Parser()
{
    GiveBackTexts();
    DeleteTag();
    DropPending();
    EndTableParse();
    delete mOwnedStream;
}

void CQZ_Parser::SetSwitches(const SQZ_ParserSwitches& switches)
{
    mPedantic = switches.pedantic;
    SetState(kPedanticComments, switches.pedanticComments);
    SetOption(kConvertHeadings, switches.convertHeadings);
}

// Valid only while an input is set, that is during RunOnStream or after CopyFromParent from a
// running parser.
CQZ_Stream& CQZ_Parser::GetStream() const
{
    return moInput->GetStream();
}

bool CQZ_Parser::IsPreformatted() const
{
    return mCurrentType == kTypePreformatted || mCurrentType == kTypePlain || mCurrentType == kTypeListing
        || mCurrentType == kTypeXmp;
}

// A nested parser shares the input and the moved forms travel with it; the pending text and
// center attributes are its own copies.
void CQZ_Parser::CopyFromParent(const CQZ_Parser& parent)
{
    // The cast is needed because the parent is changed below: its list of moved forms is emptied.
    moParent = const_cast<CQZ_Parser*>(&parent);
    mDepth = parent.mDepth + 1;
    mOptions = parent.mOptions;
    mStrictNesting = parent.mStrictNesting;
    mPedantic = parent.mPedantic;
    SetState(kPedanticComments, parent.HasState(kPedanticComments));
    moDocument = parent.moDocument;
    moContext = parent.moContext;
    moShared = &moParent->GetShared();
    TakeSpareTexts();
    moFormat = parent.moFormat;
    moInput = parent.moInput;
    CloneInto(mPendingTextAttributes, parent.mPendingTextAttributes);
    CloneInto(mPendingCenterAttributes, parent.mPendingCenterAttributes);
    mMovedForms.Append(parent.mMovedForms);
    // Together with the Append this is a move, so that no form stays listed in both parsers.
    moParent->mMovedForms.RemoveAt(0, moParent->mMovedForms.GetSize());
}

int32_t CQZ_Parser::RunOnStream(CQZ_Stream& stream)
{
    CQZ_ParserInput input(stream);
    moInput = &input;
    Run();
    // The closing is done while the input is still set, and left out when the parse was stopped.
    if (!HasState(kStop))
        CloseParagraph(true);
    moInput = nullptr;
    return mResult;
}

int32_t CQZ_Parser::Run()
{
    mResult = 1;
    // White space that opens a preformatted block is its text.
    if (!IsPreformatted())
        SkipPrologue();
    // The page's own doctype is written back, so that browsers keep the mode it asks for.
    if (!moParent && moDocument && !IsDryRun() && !mDoctype.IsEmpty())
        moDocument->GetHead()->SetDocumentType(mDoctype.GetText());
    // Cancelling is polled before each token, so the token in hand is always finished. A cancelled
    // parse still runs the closing steps below.
    while (!(moContext && moContext->IsCancelled()) && ReadToken())
        Dispatch();
    FinishOpenFields();
    // Must follow FinishOpenFields, as it deletes the option, select and text area that are still
    // pending.
    DropPending();
    return mResult;
}

// Both Run and the destructor call this. Setting the pointers to null makes the second call do
// nothing.
void CQZ_Parser::DropPending()
{
    delete mPendingOption;
    delete mPendingSelect;
    delete mPendingTextArea;
    mPendingOption = nullptr;
    mPendingSelect = nullptr;
    mPendingTextArea = nullptr;
}

void CQZ_Parser::Dispatch()
{
    if (mTokenKind == kTagToken)
        DispatchStartTag();
    else if (mTokenKind == kEntityToken)
        HandleEntity();
}

void CQZ_Parser::DispatchStartTag()
{
    // Asked before the test for skipping, or a skipped part could never end.
    if (IsSkipIfEnd(*moTagName)) {
        SetContext(kSkipping, false);
        return;
    }
    if (InContext(kSkipping))
        return;
    // Comes before the test for an empty name, so that "<>" in plain text is kept as text and not
    // reported.
    if (mCurrentType == kTypePlain) {
        TakeTagAsText();
        return;
    }
    const CQZ_String& name = *moTagName;
    if (name.IsEmpty()) {
        ReportHTMLError();
        WriteMessage(L"Found an empty tag (<>)\n");
        return;
    }
    // Inside an applet, PARAM and the applet's own end tag go through. Other tags are dropped,
    // with a message in pedantic mode only.
    if (InContext(kInApplet) && !name.EqualNoCase(L"param") && !name.EqualNoCase(L"/applet")) {
        if (IsPedantic()) {
            ReportHTMLError();
            WriteFormattedMessage(L"<%s> tags are not allowed within <applet>s.\n", name);
        }
        return;
    }
    if (name[0] == L'/') {
        DispatchEndTag();
        return;
    }
    // The letter test spares names such as "!x" the look-up. For "h2" the row gives StartHeading,
    // called with 2. A missing row and a row without a start handler end alike in
    // HandleUnknownTag.
    const SQZ_HTMLTagRow* row = IsAsciiLetter(name[0]) ? FindTagRowOf(name, 0) : nullptr;
    if (row && row->start)
        (this->*row->start)(row->parameter);
    else
        HandleUnknownTag(0);
}

// Inside PLAINTEXT every end tag is text too, that of PLAINTEXT included.
void CQZ_Parser::DispatchEndTag()
{
    if (mCurrentType == kTypePlain) {
        TakeTagAsText();
        return;
    }
    const CQZ_String& name = *moTagName;
    const SQZ_HTMLTagRow* row = nullptr;
    // The name still has its slash, so "</>" has length 1 and no letter to test.
    if (name.GetLength() > 1 && IsAsciiLetter(name[1]))
        row = FindTagRowOf(name, 1);
    if (row && row->end)
        (this->*row->end)(row->parameter);
    else
        HandleUnknownTag(0);
}

// The name is the parse's shared text (ReadTagName), so that its address finds the row again.
const SQZ_HTMLTagRow* CQZ_Parser::FindTagRowOf(const CQZ_String& name, int32_t skip)
{
    const uint64_t mixed = reinterpret_cast<uintptr_t>(&name) * 0x9E3779B97F4A7C15ull;
    // The top bits of the product choose one entry, and a name that finds another there simply
    // replaces it. A null row is kept as well, so unknown names are not searched again. This
    // relies on the text at an address staying the same. `skip` needs no place in the key, because
    // the slash belongs to the text.
    SShared::SNamedRow& named = GetShared().mNamedRows[mixed >> (64 - SShared::kNamedRowBits)];
    if (named.moName != &name) {
        named.moName = &name;
        named.moRow = QZ_FindTagRow(name.GetText() + skip, name.GetLength() - skip);
    }
    return named.moRow;
}

// The tag is read again as text, up to and including its first ">".
void CQZ_Parser::TakeTagAsText()
{
    mTagName.Empty();
    moTagName = &mTagName;
    DeleteTag();
    // The flag holds for this one ReadText call. The tag object and name are dropped first, as the
    // tag is no longer one.
    mReadingPlaintext = true;
    moInput->ReturnToMark();
    ReadText();
    mReadingPlaintext = false;
}

// Made on the first call, so a tag nobody asks about costs no object. A held class is moved into
// it and the held pair cleared. The parser keeps ownership until TakeTag.
CQZ_HTMLTag* CQZ_Parser::GetTag()
{
    if (!mTag) {
        mTag = new CQZ_HTMLTag(*moTagName);
        // A held class brings the line noted for it; otherwise the input's current line is used,
        // or 0 without an input.
        mTag->SetSourceLine(moHeldClassName ? mHeldClassLine : moInput ? moInput->GetLine() : 0);
        if (moHeldClassName)
            mTag->ReplaceAttributeText(*moHeldClassName, *moHeldClassValue);
        moHeldClassName = moHeldClassValue = nullptr;
    }
    return mTag;
}

CQZ_HTMLTag* CQZ_Parser::GetTagIfAttributes()
{
    return mTag || moHeldClassName ? GetTag() : nullptr;
}

const wchar_t* CQZ_Parser::GetClassText() const
{
    if (moHeldClassValue)
        return moHeldClassValue->GetText();
    return mTag ? mTag->GetAttributeText(CQZ_HTMLTag::kClassAttribute) : nullptr;
}

// With no tag object made, the name and the held class are all there is to compare, so an equal
// tag from the shared table can serve. The held pair is cleared on a hit, as it is used up.
// Otherwise a tag is made and handed over.
CQZ_SharedTag CQZ_Parser::TakeSharedTag()
{
    if (!mTag) {
        CQZ_SharedTag kept = GetSharedTags().Find(*moTagName, moHeldClassName, moHeldClassValue);
        if (kept) {
            moHeldClassName = moHeldClassValue = nullptr;
            return kept;
        }
    }
    return CQZ_SharedTag(TakeTag());
}

// The caller owns the result. Clearing mTag keeps DeleteTag from freeing it.
CQZ_HTMLTag* CQZ_Parser::TakeTag()
{
    CQZ_HTMLTag* tag = GetTag();
    tag->FitAttributes(&GetSharedTags().GetPackedTexts());
    mTag = nullptr;
    return tag;
}

void CQZ_Parser::DeleteTag()
{
    delete mTag;
    mTag = nullptr;
    // Without this the next tag would inherit the class.
    moHeldClassName = moHeldClassValue = nullptr;
}

// Nothing is formatted or written without a delegate to receive it.
bool CQZ_Parser::HasMessageReceiver() const
{
    return moContext && moContext->GetUIDelegate();
}

void CQZ_Parser::WriteMessage(const wchar_t* text)
{
    if (!HasMessageReceiver())
        return;
    CQZ_ParserMessages messages;
    messages.mContext = moContext;
    messages.WriteText(text);
}

void CQZ_Parser::WriteFormattedMessage(const wchar_t* pattern, const wchar_t* argument)
{
    if (!HasMessageReceiver())
        return;
    CQZ_String text;
    text.Format(pattern, argument);
    WriteMessage(text);
}

void CQZ_Parser::ReportHTMLError()
{
    if (!HasMessageReceiver())
        return;
    CQZ_String text;
    text.Format(L"\n*** HTML ERROR: At or near line %d:\n", (moInput ? moInput->GetLine() : 0) + 1);
    WriteMessage(text);
}

void CQZ_Parser::ReportSkippedTag()
{
    WriteMessage(L"\tSkipping tag.\n");
}

// Called for an end tag, whose name keeps its slash, this prints "</div>" and not "<div>".
void CQZ_Parser::ReportUnbalancedBlockEnd()
{
    ReportHTMLError();
    WriteFormattedMessage(L"Found unbalanced 'end of block tag' of type <%s>.\n", *moTagName);
    ReportSkippedTag();
}

void CQZ_Parser::ReportUnbalancedEnd()
{
    ReportHTMLError();
    WriteMessage(L"Found unbalanced 'end of tag' of type ");
    WriteMessage(L"<");
    WriteMessage(*moTagName);
    WriteMessage(L">");
    WriteMessage(L".\n");
    ReportSkippedTag();
}

void CQZ_Parser::ReportNotInFormat()
{
    ReportHTMLError();
    WriteMessage(L"Tags of type ");
    WriteMessage(L"<");
    WriteMessage(*moTagName);
    WriteMessage(L">");
    WriteMessage(L" are not allowed in (prefix) formats.\n");
    ReportSkippedTag();
}

// Unlike the reports above, this one adds no note that the tag is skipped.
void CQZ_Parser::ReportUnprocessedTag()
{
    ReportHTMLError();
    WriteFormattedMessage(L"WARNING: Unprocessed (not yet implemented) tag '<%s>'.", *moTagName);
}
