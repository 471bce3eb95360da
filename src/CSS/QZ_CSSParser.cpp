// CQZ_CSSParser: set-up, the entry points, message blocks, statements, rules and declarations.
#include "QZ_CSSParser.h"

#include "QZ_CSSDefinition.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_DebugPrint.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_Stream.h"

namespace {

// Drives the reading of CSS text and assembles the results in pending slots until each is
// complete. ReadStatements is the loop shared by whole sheets and bare declaration text. A
// property goes from ReadDeclaration through FinishProperty into mListDeclarations, then to the
// pending definition or rule, and HandOnRule collects finished rules for the target sheet. Entry
// points that fill a caller's object place it in the pending slot and also mark it as borrowed, so
// that clean-up leaves it alone. Problems are reported while reading goes on, and mSuccess carries
// the verdict.
const wchar_t kLineHeader[] = L"*** CSS ERROR: At or near line %d:\n";
const wchar_t kSkipping[] = L"Skipping data until next ';'.\n";
const wchar_t kCannotOpenDeclarations[] = L"CSS PARSER: Can't open string %s.\n";
const wchar_t kCannotOpenValue[] = L"PARSER: Can't open string %s.\n";
const wchar_t kMissingRuleBody[] = L"Missing 'start of rule body': '{'.\n";
const wchar_t kEmptyProperty[] = L"Found an empty CSS property - ";
const wchar_t kTwoSemicolons[] = L"Maybe a declaration ends with two ';'s?.\n";
const wchar_t kNoColon[] = L"The property '%s' is not followed by a ':'.\n";
const wchar_t kStringAfterImportant[] = L"A string seem to be following an 'important' priority.\n";
const wchar_t kSkippingString[] = L"Skipping the string.\n";
const wchar_t kInvalidPriority[] = L"Found invalid priority '!%s'.\n";
const wchar_t kUnknownProperty[] = L"*** NOTE: Unknown CSS property: %s.\n";
const wchar_t kImportant[] = L"important";
// Must stay lower-case, because SpellsNoCase folds the units it is given but not the word.
const char kImportantEightBit[] = "important";
// Every character that ends a property name, and the escape character.
constexpr CQZ_Stream::CStops kPropertyNameRunStops("\t\n\r :;/\\");
// Every character that ends a priority's word, and the escape character.
constexpr CQZ_Stream::CStops kPriorityRunStops("\t\n\r \";}\\");

// Whether 8-bit units spell a lower-case ASCII word in either case: a letter's two cases differ in one bit,
// and no other unit sets it to a letter.
bool SpellsNoCase(const uint8_t* units, int32_t count, const char* word)
{
    int32_t i = 0;
    // The count is tested before the unit is read, since a run in the stream has no terminator of
    // its own.
    for (; i < count && word[i]; ++i)
        if ((units[i] | 0x20) != static_cast<uint8_t>(word[i]))
            return false;
    // Both must end together: "import" stops with letters of the word left over, and "importantly"
    // stops with units left over, so neither matches.
    return i == count && !word[i];
}

} // namespace

// The starting options are 0xF6: every bit but kQuiet and kHeadingConversion, the latter then
// taken from the settings. The flag given to each array says whether it owns its items. The four
// lists do not, because they only pass objects on to their final owner.
CQZ_CSSParser::CQZ_CSSParser()
    : mOptions(kReportNotes | kLineHeaders | kDropBasedOnCopies | kValidateValues | kValueMarkers |
               kSkipMarkerBlocks),
      mFunctionStack(true), mArguments(true), mListValues(false), mListSteps(false), mListSelectors(false),
      mListDeclarations(false)
{
    SetOption(kHeadingConversion, QZ_GetBoolSetting(kQZ_KeyDoHeadingTagConversion));
}

CQZ_CSSParser::~CQZ_CSSParser()
{
    // A rule or property equal to the borrowed one belongs to the caller and must not be deleted.
    // When both are null the test fails too, which is harmless.
    if (mPendingRule != mBorrowedRule)
        delete mPendingRule;
    if (mPendingProperty != mBorrowedProperty)
        delete mPendingProperty;
    delete mPendingSelector;
    delete mPendingDefinition;
    delete mCurrentFunction;
    CloseInput();
}

void CQZ_CSSParser::SetOption(Option option, bool on)
{
    mOptions = static_cast<uint8_t>(on ? (mOptions | option) : (mOptions & ~option));
}

void CQZ_CSSParser::SetOption2(Option2 option, bool on)
{
    mOptions2 = static_cast<uint8_t>(on ? (mOptions2 | option) : (mOptions2 & ~option));
}

// Takes over the context, line offset, base URL and two options, but not the message stream, which
// SetMessageStream sets. It has to run before parsing, because CreateProperty passes the base URL
// to each property it makes.
void CQZ_CSSParser::SetContext(const CQZ_ParserMessages& context)
{
    mContext = context.mContext;
    mLineOffset = context.mLine;
    mMessages.mBaseURL.Assign(context.mBaseURL);
    SetOption(kReportNotes, context.mWantNotes);
    SetOption(kQuiet, context.mSilent);
}

// --- Entry points ------------------------------------------------------------

bool CQZ_CSSParser::ParseStyleSheet(CQZ_Stream& stream, CQZ_CSSStyleSheet* sheet)
{
    // A sheet's records and texts are hundreds of thousands of blocks: taken in one batch.
    CQZ_SmallBlockPool::CBatch batch;
    CloseInput();
    mInput = &stream;
    stream.Rewind();
    stream.SetLine(0);
    mTargetSheet = sheet;
    mSuccess = 1;
    ReadStatements();
    // Rules gather in mSheetRules during the parse and reach the sheet in one call, so the sheet
    // is not touched until reading has ended.
    if (mTargetSheet)
        mTargetSheet->AddRules(mSheetRules);
    // The stream is the caller's, so it is let go of here without being closed.
    mInput = nullptr;
    return mSuccess != 0;
}

bool CQZ_CSSParser::ParseDeclarations(const wchar_t* text, CQZ_CSSRule& rule)
{
    if (!text) {
        mSuccess = 0;
        return false;
    }
    if (!*text)
        return true;
    if (!OpenEntryText(text, kCannotOpenDeclarations))
        return false;
    mMode |= kDeclarationsOnly;
    // Without a target sheet HandOnRule leaves the pending rule in place. The caller's rule
    // therefore goes on collecting if ReadStatements makes several passes, as for "color:red}
    // margin:0", where both properties reach it.
    mTargetSheet = nullptr;
    mSuccess = 1;
    if (mPendingRule != mBorrowedRule)
        delete mPendingRule;
    mPendingRule = mBorrowedRule = &rule;
    ReadStatements();
    // Both pointers are cleared together, so the destructor finds nothing of the caller's to
    // delete.
    mPendingRule = mBorrowedRule = nullptr;
    CloseInput();
    return mSuccess != 0;
}

bool CQZ_CSSParser::ParseSelector(const wchar_t* text, CQZ_CSSSelector& selector)
{
    if (!text)
        return false;
    if (!*text)
        return true;
    if (!OpenEntryText(text, kCannotOpenDeclarations))
        return false;
    mMode |= kSelectorOnly;
    SkipComments(false);
    ReadSelector();
    // Success means that a selector was produced. The caller gets an assigned copy and the parser
    // keeps and later deletes its own; when nothing was read, the caller's selector stays as it
    // was.
    mSuccess = mPendingSelector ? 1 : 0;
    if (mPendingSelector)
        selector = *mPendingSelector;
    CloseInput();
    return mSuccess != 0;
}

// Parses into a rule that is thrown away, as only mSuccess matters. An unknown property name or a
// failed validation clears it, whereas a missing colon or an invalid priority is reported without
// failing the text. Null text counts as valid.
bool CQZ_CSSParser::ValidateDeclarations(const wchar_t* text, CQZ_Stream* log)
{
    if (!text)
        return true;
    mSuccess = 1;
    SetOption(kValidateValues, true);
    mMessageStream = log;
    CQZ_CSSRule rule;
    ParseDeclarations(text, rule);
    return mSuccess != 0;
}

bool CQZ_CSSParser::ParsePropertyValue(const wchar_t* text, CQZ_CSSProperty& property)
{
    if (!text)
        return false;
    if (!OpenEntryText(text, kCannotOpenValue))
        return false;
    mMode |= kValueOnly;
    mSuccess = 1;
    if (mPendingProperty != mBorrowedProperty)
        delete mPendingProperty;
    // ReadValueList works on the pending property, so the caller's object stands in for the one
    // that CreateProperty would otherwise have made.
    mPendingProperty = mBorrowedProperty = &property;
    ReadValueList();
    mPendingProperty = mBorrowedProperty = nullptr;
    CloseInput();
    return mSuccess != 0;
}

// Opens a stream over the caller's text; a failure goes to the debug output only.
bool CQZ_CSSParser::OpenEntryText(const wchar_t* text, const wchar_t* failure)
{
    if (OpenText(text))
        return true;
    QZ_DebugPrint(failure, text);
    return false;
}

// --- Message blocks ----------------------------------------------------------

CQZ_ParserMessages& CQZ_CSSParser::GetMessages()
{
    mMessages.mContext = mContext;
    mMessages.mLine = GetLine();
    mMessages.mMessageStream = mMessageStream;
    mMessages.mWantNotes = HasOption(kReportNotes);
    mMessages.mWantLineHeaders = HasOption(kLineHeaders);
    mMessages.mSilent = HasOption(kQuiet);
    return mMessages;
}

// One block: the line header, the texts, the skipping note where asked, and an empty line.
void CQZ_CSSParser::Report(const wchar_t* text, const wchar_t* second, bool skipping)
{
    CQZ_ParserMessages& messages = GetMessages();
    if (!messages.IsHeard())
        return;
    bool headers = HasOption(kLineHeaders);
    if (headers) {
        CQZ_String header;
        // Lines are counted from 0 inside the parser and from 1 in messages.
        header.Format(kLineHeader, GetLine() + 1);
        messages.WriteText(header);
    }
    messages.WriteText(text);
    if (second)
        messages.WriteText(second);
    if (skipping)
        messages.WriteText(kSkipping);
    if (headers)
        messages.WriteText(L"\n");
}

void CQZ_CSSParser::ReportName(const wchar_t* pattern, const wchar_t* name, bool skipping)
{
    // Checked before formatting, so that a silent parse does not build a text nobody will read.
    if (!GetMessages().IsHeard())
        return;
    CQZ_String text;
    text.Format(pattern, name);
    Report(text, nullptr, skipping);
}

// --- Statements and rules ----------------------------------------------------

void CQZ_CSSParser::ReadStatements()
{
    for (;;) {
        SkipComments(false);
        if (AtEnd())
            return;
        if (Peek() == L'@')
            ReadDirective();
        else
            ReadRule();
    }
}

void CQZ_CSSParser::ReadRule()
{
    bool declarationsOnly = (mMode & kDeclarationsOnly) != 0;
    SkipComments(false);
    if (!declarationsOnly)
        ReadSelectorList();
    SkipComments(false);
    if (declarationsOnly)
        ReadDeclarationList();
    else
        ReadRuleBody();
    SkipComments(false);
    HandOnRule();
}

void CQZ_CSSParser::HandOnRule()
{
    // This return also guards the borrowed rule: ParseDeclarations clears the target sheet, so the
    // deletion below can only meet a rule the parser made itself.
    if (!mTargetSheet || !mPendingRule)
        return;
    // The cheap flag comes before IsBasedOnCopy, so rules without a category are not searched.
    // Either branch ends the parser's ownership, and the slot must then be emptied for the next
    // rule.
    if (HasOption(kDropBasedOnCopies) && mCategoryRead && mPendingRule->IsBasedOnCopy())
        delete mPendingRule;
    else
        mSheetRules.AddRule(mPendingRule);
    mPendingRule = nullptr;
    mCategoryRead = false;
}

CQZ_CSSRule& CQZ_CSSParser::GetPendingRule()
{
    if (!mPendingRule)
        mPendingRule = new CQZ_CSSRule;
    return *mPendingRule;
}

void CQZ_CSSParser::ReadRuleBody()
{
    // A missing brace is only reported, and the body is then read as if it had been there.
    if (Peek() == L'{')
        Next();
    else
        Report(kMissingRuleBody);
    SkipComments(false);
    if (Peek() != L'}') {
        ReadDeclarationList();
        SkipComments(false);
    }
    // ReadDeclarations may already have taken the closing brace. In "a{color:red};" this step then
    // consumes the semicolon, which would otherwise begin the next rule's selector.
    int32_t c = Peek();
    if (c == L';' || c == L'}')
        Next();
}

// --- Declarations ------------------------------------------------------------

void CQZ_CSSParser::ReadDeclarationList()
{
    ReadDeclarations();
    // A pending definition comes first. GetPendingRule runs only in the other case, so reading a
    // definition's declarations creates no stray rule.
    CQZ_CSSPropertyList& target =
        mPendingDefinition ? mPendingDefinition->GetDeclarations() : GetPendingRule().GetDeclarations();
    target.TakeAllFrom(mListDeclarations);
}

void CQZ_CSSParser::ReadDeclarations()
{
    for (;;) {
        Declaration read = ReadDeclaration();
        if (read == Declaration::kSkipped)
            continue;
        if (read == Declaration::kListEnds) {
            if (Peek() == L'}') {
                Next();
                SkipComments(false);
            }
            return;
        }
        FinishProperty();
        SkipComments(false);
        int32_t c = Peek();
        if (c == CQZ_Stream::kEnd)
            return;
        if (c == L'}') {
            Next();
            SkipComments(false);
            return;
        }
        // Any other character falls through to the next pass and begins a new declaration, so a
        // missing semicolon does not end the list.
        if (c == L';') {
            Next();
            SkipComments(false);
            if (AtEnd())
                return;
            if (Peek() == L'}') {
                Next();
                return;
            }
        }
    }
}

CQZ_CSSParser::Declaration CQZ_CSSParser::ReadDeclaration()
{
    SkipComments(false);
    int32_t c = Peek();
    if (c == L'}' || c == CQZ_Stream::kEnd)
        return Declaration::kListEnds;
    ReadFirstRun(mPropertyName, kPropertyNameRunStops);
    for (;;) {
        c = Peek();
        if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c) || c == L':' || c == L';')
            break;
        if (c == L'/') {
            SkipComments(false);
            break;
        }
        if (!AppendEscaped(mPropertyName))
            break;
        ReadRunInto(mPropertyName, kPropertyNameRunStops);
    }
    if (mPropertyName.IsEmpty()) {
        // An empty declaration is skipped up to its ";", never past the rule's "}", and the list
        // goes on: stopping the list here would leave the "}" to begin the next rule's selector.
        Report(kEmptyProperty, kTwoSemicolons);
        for (c = Peek(); c != CQZ_Stream::kEnd && c != L'}'; c = Peek())
            if (Next() == L';')
                break;
        return Declaration::kSkipped;
    }
    // Made before the colon is looked for, so "color;" still yields a property, one without
    // values.
    CreateProperty();
    SkipComments(false);
    c = Peek();
    if (c == L':')
        Next();
    else if (c == L';' || c == L'}' || c == CQZ_Stream::kEnd)
        return Declaration::kRead;
    else
        ReportName(kNoColon, Share(mPropertyName));
    ReadValueList();
    SkipComments(false);
    if (Peek() == L'!')
        ReadPriority();
    return Declaration::kRead;
}

// Expects the "!" to be next and a pending property to exist, which ReadDeclaration ensures by
// calling CreateProperty first. An invalid word leaves the property in place, just not important.
void CQZ_CSSParser::ReadPriority()
{
    Next();
    SkipComments(false);
    ReadFirstRun(mPriority, kPriorityRunStops);
    for (;;) {
        const int32_t c = Peek();
        if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c) || c == L'"' || c == L';' || c == L'}' ||
            !AppendEscaped(mPriority))
            break;
        ReadRunInto(mPriority, kPriorityRunStops);
    }
    if (!IsImportant(mPriority)) {
        // The word may still lie in the stream as 8-bit units, and the message needs it as text.
        mPriority.Build();
        ReportName(kInvalidPriority, mPriority.mText);
        return;
    }
    SkipComments(false);
    if (Peek() == L'"') {
        Report(kStringAfterImportant, kSkippingString);
        Next();
        for (int32_t c = Next(); c != CQZ_Stream::kEnd && c != L'"'; c = Next()) {
        }
    }
    mPendingProperty->SetImportant(true);
}

bool CQZ_CSSParser::IsImportant(const SToken& priority)
{
    // A token holds either a run in place or built text, so exactly one of the two comparisons
    // applies.
    return priority.mUnits ? SpellsNoCase(priority.mUnits, priority.mCount, kImportantEightBit)
                           : priority.mText.EqualNoCase(kImportant);
}

void CQZ_CSSParser::CreateProperty()
{
    const CQZ_String& kept = Share(mPropertyName);
    const QZ_CSSPropertyRow* row = FindPropertyRow(kept);
    if (row && row->mID == QZ_CSS_PROPERTY_CATEGORY)
        mCategoryRead = true;
    CQZ_CSSProperty* property = row ? QZ_CreateCSSPropertyOfRow(*row, mMessages.mBaseURL) : nullptr;
    // An unknown name still gets a property object under its own name, so the declaration is kept
    // although the parse is marked as failed.
    if (!property) {
        ReportName(kUnknownProperty, kept);
        mSuccess = 0;
        property = new CQZ_CSSProperty_S_Unknown(kept);
    }
    if (mPendingProperty != mBorrowedProperty)
        delete mPendingProperty;
    mPendingProperty = property;
}

// The key is the address of the kept text, not its spelling, so the name must come from Share; an
// equal string held elsewhere would miss.
const QZ_CSSPropertyRow* CQZ_CSSParser::FindPropertyRow(const CQZ_String& keptName)
{
    const wchar_t* name = keptName.GetText();
    if (const QZ_CSSPropertyRow* const* kept = mPropertyRows.Find(name))
        return *kept;
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByName(keptName);
    // A null row is stored as well, and Find tells it from an absent entry, so an unknown name is
    // searched for in the property table only once.
    mPropertyRows.Insert(name, row);
    return row;
}

void CQZ_CSSParser::FinishProperty()
{
    if (!mPendingProperty)
        return;
    if (HasOption(kValidateValues) && !mPendingProperty->Validate(GetMessages()))
        mSuccess = 0;
    // A property that fails validation is added all the same. The slot is cleared afterwards,
    // because CreateProperty and the destructor delete whatever is still pending.
    mListDeclarations.Add(mPendingProperty);
    mPendingProperty = nullptr;
}
