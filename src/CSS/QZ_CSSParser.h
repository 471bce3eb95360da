// CQZ_CSSParser: reads CSS text from a character stream into rules, imports, definitions, selectors and values.
//
// CQZ_CSSParser is one class in five files: the builder (statements, rules, declarations and message blocks) in
// QZ_CSSParser.cpp, the scanner (characters, comments, marker blocks) in _C_Scanner, and _C_Selectors, _C_Values,
// _C_AtRules. Every loop consumes a character or ends, and nothing recurses on the input: function values nest on
// the parser's own stack, at most 64 deep, past which "(" is an ordinary character, so copies, export and deletion
// of values stay shallow too. A marker comment read as a value is read as text inside itself (no nested markers).
//
// An empty declaration is skipped up to its ";", never past the rule's "}", and the list goes on. A quoted
// "," or ")" belongs to the value's text (a decimal tab character ',' reads back); "}", ";" and "!" end even a
// quoted value, so an unclosed quote cannot run past its declaration.
//
// The scanner reads the runs of characters that no rule of the moment looks at (inside names, values and
// comments) in one CQZ_Stream::ReadRun, or where they lie when the stream is 8-bit memory, and handles only the
// characters between runs one at a time.
//
// Messages go through the parser's one CQZ_ParserMessages, base URL included, whose line and options are brought
// up to date for each block and validation (no URL copy per declaration).
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_CSSRule.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_ParserMessages.h"
#include "QZ_PointerMap.h"
#include "QZ_SharedTexts.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_CSSDefinition;
class CQZ_CSSImport;
class CQZ_CSSProperty;
class CQZ_CSSSelector;
class CQZ_CSSStyleSheet;
class CQZ_CSSValue;
struct QZ_CSSPropertyRow;
class CQZ_DocumentContext;

// Made on the caller's stack for one parse, configured, used once. It never stops on bad input:
// every problem is reported as a message block and reading goes on, so a sheet always loads.
// Every loop consumes a character or ends, and nothing recurses deeper than the function-value
// limit, so any input is read in linear time.
class CQZ_CSSParser : public CQZ_Exportable
{
public:
    enum Option : uint8_t
    {
        kQuiet = 1u << 0,
        kReportNotes = 1u << 1,
        kLineHeaders = 1u << 2,
        // The setting kQZ_KeyDoHeadingTagConversion when the parser is made, so that the rules a
        // document's sheets give H1 to H6 reach its converted headings; a caller that parses on
        // purpose without it turns it off.
        kHeadingConversion = 1u << 3,
        kDropBasedOnCopies = 1u << 4,
        kValidateValues = 1u << 5,
        kValueMarkers = 1u << 6,
        kSkipMarkerBlocks = 1u << 7,
    };
    enum Option2 : uint8_t
    {
        kReadStylesheetComments = 1u << 0,
        kKeepSampleHTML = 1u << 1,
    };
    // Function values nest at most this deep; a deeper "(" is an ordinary character.
    static constexpr int32_t kMaxFunctionDepth = 64;

    CQZ_CSSParser();
    ~CQZ_CSSParser() override;
    CQZ_CSSParser(const CQZ_CSSParser&) = delete;
    CQZ_CSSParser& operator=(const CQZ_CSSParser&) = delete;

    uint8_t GetOptions() const { return mOptions; }
    void SetOption(Option option, bool on);
    bool HasOption(Option option) const { return (mOptions & option) != 0; }
    uint8_t GetOptions2() const { return mOptions2; }
    void SetOption2(Option2 option, bool on);
    bool HasOption2(Option2 option) const { return (mOptions2 & option) != 0; }

    void SetContext(const CQZ_ParserMessages& context);
    void SetBaseURL(const CQZ_URL& url) { mMessages.mBaseURL.Assign(url); }
    void SetMessageStream(CQZ_Stream* stream) { mMessageStream = stream; }

    bool ParseStyleSheet(CQZ_Stream& stream, CQZ_CSSStyleSheet* sheet);
    bool ParseDeclarations(const wchar_t* text, CQZ_CSSRule& rule);
    bool ParseSelector(const wchar_t* text, CQZ_CSSSelector& selector);
    bool ValidateDeclarations(const wchar_t* text, CQZ_Stream* log);
    bool ParsePropertyValue(const wchar_t* text, CQZ_CSSProperty& property);
    const CQZ_String& GetSampleHTML() const { return mSampleHTML; }

private:
    struct SToken;
    enum Mode : uint8_t
    {
        kSelectorOnly = 1u << 0,
        kDeclarationsOnly = 1u << 1,
        kValueOnly = 1u << 2,
    };
    enum class Declaration
    {
        kRead,     // a property was made and waits to be finished
        kSkipped,  // an empty declaration was reported and skipped; the list goes on
        kListEnds, // "}" or the end of the input
    };

    // Scanner: characters, comments and names (QZ_CSSParser_C_Scanner.cpp).
    bool OpenText(const wchar_t* text);
    bool OpenEntryText(const wchar_t* text, const wchar_t* failure);
    void CloseInput();
    // The scanner asks these for nearly every character: inline, they cost no call.
    int32_t Peek() { return mInput->PeekChar(); }
    int32_t Next() { return mInput->GetChar(); }
    bool AtEnd() { return mInput->AtEnd(); }
    bool PeekMatches(const wchar_t* text);
    void Consume(int32_t count);
    bool AppendEscaped(CQZ_String& text);
    // Most tokens follow one another with nothing between them: that case returns at once.
    void SkipComments(bool stopAtValueMarkers)
    {
        int32_t c = Peek();
        if (CQZ_Stream::IsWhite(c)) {
            mInput->SkipWhite();
            c = Peek();
        }
        if (c == L'/')
            SkipCommentsAndWhite(stopAtValueMarkers);
    }
    void SkipCommentsAndWhite(bool stopAtValueMarkers);
    bool SkipOneComment(bool stopAtValueMarkers);
    void SkipMarkerBlock();
    bool SkipToCommentEnd();
    void ReadStylesheetComment();
    void SkipToSemicolon();
    int32_t GetLine() const;

    // Messages.
    CQZ_ParserMessages& GetMessages();
    void Report(const wchar_t* text, const wchar_t* second = nullptr, bool skipping = false);
    void ReportName(const wchar_t* pattern, const wchar_t* name, bool skipping = false);

    // Builder: statements, rules and declarations (QZ_CSSParser.cpp).
    void ReadStatements();
    void ReadRule();
    void ReadRuleBody();
    void ReadDeclarationList();
    void ReadDeclarations();
    Declaration ReadDeclaration();
    void ReadPriority();
    static bool IsImportant(const SToken& priority);
    void CreateProperty();
    const QZ_CSSPropertyRow* FindPropertyRow(const CQZ_String& keptName);
    void FinishProperty();
    void HandOnRule();
    CQZ_CSSRule& GetPendingRule();

    // Selectors (QZ_CSSParser_C_Selectors.cpp).
    void ReadSelectorList();
    void ReadSelector();
    void ReadSteps();
    void ReadSimpleSelector();
    void ReadNameUpTo(SToken& name, const wchar_t* stops);
    void ConvertHeading();

    // Values (QZ_CSSParser_C_Values.cpp).
    void ReadValueList();
    void ReadListValues();
    CQZ_CSSValue* ReadValue();
    void AddListValue(CQZ_CSSValue* value);
    CQZ_CSSValue* ReadMarkerValue();
    CQZ_CSSValue* ReadPlainValue();
    bool ReadValueText(bool insideFunction);
    bool EndsValueRun(int32_t c, bool insideFunction, bool& function);
    CQZ_CSSValue* ReadFunction(const CQZ_String& keptName);
    bool CloseArgument(CQZ_CSSValue*& function);
    void ReportOpenArgumentList(int32_t c, const CQZ_CSSValue& function);
    CQZ_CSSValue* EndFunction(CQZ_CSSValue* function);

    // Directives (QZ_CSSParser_C_AtRules.cpp).
    void ReadDirective();
    void ReadImport();
    void ReadImportMarkers(CQZ_CSSImport& import);
    void ReadDefinition(CQZ_CSSDefinition* definition, const wchar_t* defaultName, const wchar_t* emptyMessage);
    void ReadDefinitionName(const wchar_t* defaultName);

    CQZ_Stream* mInput = nullptr;
    bool mOwnsInput = false;
    CQZ_Stream* mMarkerOuterInput = nullptr; // the stream under a marker comment being read as a value
    int32_t mLineOffset = 0;
    CQZ_DocumentContext* mContext = nullptr;
    CQZ_Stream* mMessageStream = nullptr;
    // The message context of every block and validation, base URL included, made once rather
    // than for each declaration; GetMessages brings its line and options up to date.
    CQZ_ParserMessages mMessages;
    uint8_t mOptions;
    uint8_t mOptions2 = 0;
    int32_t mSuccess = 1;
    // A name or value being read. Most are one run of a memory stream's 8-bit units, ended by a
    // character that ends the token: that token is looked up where it lies, and no text is built
    // for it. Any other (an escape, a quote inside, a wide stream) is built in mText, which is
    // truncated, never dropped, so that its block serves the whole parse.
    struct SToken
    {
        CQZ_String mText;
        const uint8_t* mUnits = nullptr; // the run, while the token is one; mText is empty then
        int32_t mCount = 0;

        void Reset()
        {
            if (!mText.IsEmpty())
                mText.Truncate(0);
            mUnits = nullptr;
            mCount = 0;
        }
        bool IsEmpty() const { return mUnits ? mCount == 0 : mText.IsEmpty(); }
        // Moves a run read in place into mText, so that the token can go on.
        void Build()
        {
            if (mUnits)
                mText.AppendEightBit(mUnits, mCount);
            mUnits = nullptr;
        }
    };
    // The token's first run, read in place where the stream allows it, else into its text.
    void ReadFirstRun(SToken& token, const CQZ_Stream::CStops& stops);
    // A further run of a token, after a character that did not end it.
    void ReadRunInto(SToken& token, const CQZ_Stream::CStops& stops);
    bool AppendEscaped(SToken& token)
    {
        token.Build();
        return AppendEscaped(token.mText);
    }
    const CQZ_String& Share(const SToken& token)
    {
        return token.mUnits ? mTexts.ShareEightBit(token.mUnits, token.mCount) : mTexts.Share(token.mText);
    }

    SToken mElement;
    SToken mClass;
    SToken mPseudoClass;
    SToken mID;
    SToken mPropertyName;
    SToken mValueText;
    CQZ_String mDirectiveName;
    CQZ_String mDefinitionName;
    SToken mPriority;
    // The values and names of the sheet, each text kept once: objects share the blocks of their texts.
    CQZ_SharedTexts mTexts;
    // The row of each property name met, by its kept text's block (null for a name no row has): a
    // sheet spells a few hundred names in a hundred thousand declarations: a hit is a multiply and a compare.
    TQZ_PointerMap<const QZ_CSSPropertyRow*> mPropertyRows;
    CQZ_CSSStyleSheet* mTargetSheet = nullptr;
    CQZ_CSSRuleArray mSheetRules; // owning: the rules read for the target sheet, handed on at the end
    CQZ_CSSRule* mPendingRule = nullptr;
    CQZ_CSSRule* mBorrowedRule = nullptr; // the caller's rule of ParseDeclarations, never deleted here
    // Whether a category was declared since the last rule was handed on: only then can the pending
    // rule be a based-on copy, and only then is it searched for one.
    bool mCategoryRead = false;
    CQZ_CSSSelector* mPendingSelector = nullptr;
    CQZ_CSSProperty* mPendingProperty = nullptr;
    CQZ_CSSProperty* mBorrowedProperty = nullptr; // the caller's property of ParsePropertyValue
    CQZ_CSSDefinition* mPendingDefinition = nullptr;
    CQZ_String mSampleHTML;
    CQZ_CSSValue* mCurrentFunction = nullptr;
    TQZ_ObjectArray<CQZ_CSSValue> mFunctionStack; // owning: the functions enclosing the current one
    // Owning: the arguments read so far of the current function and of the ones enclosing it, each
    // function's after its encloser's, handed to a function as it ends in room of their count. Where the
    // current function's begin, and (beside mFunctionStack) where each encloser's do.
    TQZ_ObjectArray<CQZ_CSSValue> mArguments;
    int32_t mFirstArgument = 0;
    std::vector<int32_t> mEnclosingFirstArguments;
    // Non-owning lists that a reader fills and hands on at its end, so that each object's own list is
    // made once at its final size (most hold one or two): the values of the declaration being read, the
    // steps of the selector, the selectors and the declarations of the rule.
    TQZ_ObjectArray<CQZ_CSSValue> mListValues;
    TQZ_ObjectArray<CQZ_CSSSimpleSelector> mListSteps;
    CQZ_CSSSelectorArray mListSelectors;
    TQZ_ObjectArray<CQZ_CSSProperty> mListDeclarations;
    uint8_t mMode = 0;
};
