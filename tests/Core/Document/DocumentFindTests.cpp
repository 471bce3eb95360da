// The document search: options, ranges from a selection, wrapping, directions and the find state's copy and settings rules.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "TestDebugOutput.h"
#include "TestSupport.h"

namespace {

enum class Syntax
{
    Literal,
    Wildcard,
    UNIX
};

// Literal clears both kUseRegExp and kUnixSyntax, Wildcard sets only the first, and UNIX sets
// both. The search range is left unset: the tests give FindFromSelection a selection instead.
CQZ_FindReplace MakeState(const wchar_t* pattern, Syntax syntax, bool matchCase, bool backward, bool wrap)
{
    CQZ_FindReplace state;
    state.SetFindString(pattern);
    state.SetOption(CQZ_FindReplace::kUseRegExp, syntax != Syntax::Literal);
    state.SetOption(CQZ_FindReplace::kUnixSyntax, syntax == Syntax::UNIX);
    state.SetOption(CQZ_FindReplace::kMatchCase, matchCase);
    state.SetOption(CQZ_FindReplace::kWrapAround, wrap);
    state.SetBackward(backward);
    return state;
}

// Anchor first, then focus: "[0,0,4]-[0,0,7]" is three characters from offset 4, the focus being
// the position after the last one matched.
std::string RangeText(const CQZ_ContentRange& range)
{
    return QZ_TestPathText(range.GetAnchor()) + "-" + QZ_TestPathText(range.GetFocus());
}

// The words stand at offsets 0 to 3, 4 to 7 and 8 to 11, with a blank at 3 and at 7.
const wchar_t* const kWords = L"<p>abc ABC abc</p>";
// The image takes one place in the paragraph: "a" is at 0, "b" at 1, the image at 2 and "c" at 3,
// so the paragraph ends at 4.
const wchar_t* const kInline = L"<p>ab<img src=\"a.gif\">c</p><p>x</p>";
// An "a" stands outside the table as well as in the cell, at [0,1,0,0,0,1], so a search that
// ignored a leading td item would stop at the wrong one.
const wchar_t* const kCells = L"<p>a</p><table><tr><td>ba</td></tr></table>";

struct SFindCase
{
    const char* mWhat;
    const wchar_t* mPage;
    const wchar_t* mPattern;
    Syntax mSyntax;
    bool mMatchCase;
    std::vector<int32_t> mAnchor; // empty: nothing selected
    std::vector<int32_t> mFocus;
    // Whether a match that is the selection itself is passed over; a caret leaves nothing to pass.
    bool mSkip;
    bool mBackward;
    bool mWrap;
    const char* mFound; // "none" when nothing is found
};

CQZ_IntArray Path(const std::vector<int32_t>& values)
{
    CQZ_IntArray path;
    for (int32_t value : values)
        path.Append(value);
    return path;
}

TEST(DocumentFind, FindsTheRangeEachCaseAsks)
{
    const std::vector<int32_t> none;
    // With "abc" selected at 0 to 3, skipping gives the folded "ABC" at 4 to 7, and not skipping
    // gives 0 to 3 again. Over "a1b a2b", "a.*b" gives 4 to 7 backward, from the latest start, and
    // 0 to 7 forward, the longest from the first start. "c<p><body>" takes the ends of the
    // paragraph and of the body after the "c", so its focus is [1], past the only top-level
    // object.
    const SFindCase cases[] = {
        {"case folded", kWords, L"ABC", Syntax::Literal, false, none, none, false, false, false, "[0,0,0]-[0,0,3]"},
        {"match case", kWords, L"ABC", Syntax::Literal, true, none, none, false, false, false, "[0,0,4]-[0,0,7]"},
        {"skip the selected match", kWords, L"abc", Syntax::Literal, false, {0, 0, 0}, {0, 0, 3}, true, false, false,
         "[0,0,4]-[0,0,7]"},
        {"without skip the selection is found again", kWords, L"abc", Syntax::Literal, false, {0, 0, 0}, {0, 0, 3},
         false, false, false, "[0,0,0]-[0,0,3]"},
        {"a match at the caret", kWords, L"abc", Syntax::Literal, false, {0, 0, 4}, {0, 0, 4}, true, false, false,
         "[0,0,4]-[0,0,7]"},
        {"nothing after the last", kWords, L"abc", Syntax::Literal, true, {0, 0, 8}, {0, 0, 11}, true, false, false,
         "none"},
        {"wrapping to the first", kWords, L"abc", Syntax::Literal, true, {0, 0, 8}, {0, 0, 11}, true, false, true,
         "[0,0,0]-[0,0,3]"},
        {"backward, a match ending at the caret", kWords, L"abc", Syntax::Literal, true, {0, 0, 11}, {0, 0, 11}, true,
         true, false, "[0,0,8]-[0,0,11]"},
        {"backward past the selected match", kWords, L"abc", Syntax::Literal, true, {0, 0, 8}, {0, 0, 11}, true, true,
         false, "[0,0,0]-[0,0,3]"},
        {"backward wrapping to the last", kWords, L"abc", Syntax::Literal, true, {0, 0, 0}, {0, 0, 3}, true, true, true,
         "[0,0,8]-[0,0,11]"},
        {"backward over the whole document", kWords, L"abc", Syntax::Literal, false, none, none, false, true, false,
         "[0,0,8]-[0,0,11]"},
        {"backward reads forwards and takes the longest", L"<p>a1b a2b</p>", L"a.*b", Syntax::UNIX, true, none, none,
         false, true, false, "[0,0,4]-[0,0,7]"},
        {"forward takes the longest from the first start", L"<p>a1b a2b</p>", L"a.*b", Syntax::UNIX, true, none, none,
         false, false, false, "[0,0,0]-[0,0,7]"},
        {"a match ending with the range", L"<p>abc</p>", L"c<p><body>", Syntax::UNIX, true, none, none, false, false,
         false, "[0,0,2]-[1]"},
        {"an inline element is a tag item", kInline, L"b<img>c", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,1]-[0,0,4]"},
        {"a tag item matches an end tag and a start tag", kInline, L"c<p><p>x", Syntax::UNIX, true, none, none, false,
         false, false, "[0,0,3]-[0,1,1]"},
        {"a leading td keeps to cells", kCells, L"<td>a", Syntax::UNIX, true, none, none, false, false, false,
         "[0,1,0,0,0,1]-[0,1,0,0,0,2]"},
        {"and in the wildcard syntax", kCells, L"<td>a", Syntax::Wildcard, true, none, none, false, false, false,
         "[0,1,0,0,0,1]-[0,1,0,0,0,2]"},
        {"a literal tag item is text", kCells, L"<td>a", Syntax::Literal, true, none, none, false, false, false, "none"},
        {"a leading name outside any cell", kWords, L"<td>a", Syntax::UNIX, true, none, none, false, false, false,
         "none"},
        {"word start", L"<p>cab ab</p>", L"\\<ab", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,4]-[0,0,6]"},
        {"word end before a blank", L"<p>abc ab x</p>", L"ab\\>", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,4]-[0,0,6]"},
        {"a set, longest", L"<p>ab 123 c</p>", L"[0-9]+", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,3]-[0,0,6]"},
        {"a wildcard set repeated", L"<p>xx abca</p>", L"[a-c]@", Syntax::Wildcard, true, none, none, false, false,
         false, "[0,0,3]-[0,0,7]"},
        {"alternatives", L"<p>dog cat</p>", L"cat\\|dog", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,0]-[0,0,3]"},
        {"an empty completion is no match", L"<p>bba</p>", L"a*", Syntax::UNIX, true, none, none, false, false, false,
         "[0,0,2]-[0,0,3]"},
        {"a pattern matching only nothing", L"<p>abc</p>", L"x?", Syntax::UNIX, true, none, none, false, false, false,
         "none"},
        {"a wildcard run takes characters only", L"<p>abc</p>", L"*", Syntax::Wildcard, true, none, none, false, false,
         false, "[0,0,0]-[0,0,3]"},
        {"an empty document part", L"<p></p>", L"a", Syntax::Literal, true, none, none, false, false, false, "none"},
    };
    for (const SFindCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Each case has its own document and state, so none sees the range another found.
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(c.mPage, document);
        CQZ_FindReplace state = MakeState(c.mPattern, c.mSyntax, c.mMatchCase, c.mBackward, c.mWrap);
        CQZ_ContentRange selection;
        if (!c.mAnchor.empty())
            selection = CQZ_ContentRange::ConstructFromPaths(Path(c.mAnchor), Path(c.mFocus));
        const bool found = document.FindFromSelection(state, selection, c.mSkip);
        EXPECT_EQ(found ? RangeText(state.GetFoundRange()) : std::string("none"), c.mFound);
    }
}

// Two chapters, each with one paragraph of the text.
void FillChapters(CQZ_HTMLDocument& document, std::initializer_list<const wchar_t*> texts)
{
    CQZ_ParserMessages messages;
    for (const wchar_t* text : texts) {
        // The text goes into a paragraph under the chapter's block, so a character's path is
        // chapter, paragraph, offset: [1,0,0] is the first character of the second text.
        auto* body = static_cast<CQZ_Content_S_Block*>(document.AddChapter(nullptr, messages));
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
        paragraph->SetTag(new CQZ_HTMLTag(L"p"));
        paragraph->AppendText(text);
        body->AppendChild(paragraph);
        body->RenumberChildren();
    }
}

// The word "two" stands in the second chapter only, so a search that kept to the first top-level
// object would miss it in both directions.
TEST(DocumentFind, EverySearchCoversEveryTopLevelObject)
{
    CQZ_HTMLDocument document;
    FillChapters(document, {L"one", L"two"});
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward);
        CQZ_FindReplace state = MakeState(L"two", Syntax::Literal, true, backward, false);
        ASSERT_TRUE(document.FindFromSelection(state, CQZ_ContentRange(), false)) << "nothing selected";
        EXPECT_EQ(RangeText(state.GetFoundRange()), "[1,0,0]-[1,0,3]");
    }
    // The word "one" lies before the caret, so without wrapping the forward search would find
    // nothing.
    CQZ_FindReplace state = MakeState(L"one", Syntax::Literal, true, false, true);
    const CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({1, 0, 1}));
    ASSERT_TRUE(document.FindFromSelection(state, caret, true)) << "wrapping from the second chapter";
    EXPECT_EQ(RangeText(state.GetFoundRange()), "[0,0,0]-[0,0,3]");
}

// The pattern opens a group and does not close it. The page holds the text "(a", so a search that
// took the group mark for a plain parenthesis would find it and fail the test.
TEST(DocumentFind, APatternThatDoesNotCompileIsReportedOnTheDebugOutput)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p>(a</p>", document);
    CQZ_FindReplace state = MakeState(L"\\(a", Syntax::UNIX, true, false, false);
    // Made before the search, so that it is there to take in what the failed compile writes.
    CQZ_TestDebugOutput output;
    EXPECT_FALSE(document.FindFromSelection(state, CQZ_ContentRange(), false));
    EXPECT_EQ(output.Take(), "Parse failed\n");
}

TEST(DocumentFind, AnEmptyDocumentFindsNothing)
{
    CQZ_HTMLDocument document;
    // Wrapping is on, so starting over with no content at all has to end as well.
    CQZ_FindReplace state = MakeState(L"a", Syntax::Literal, true, false, true);
    EXPECT_FALSE(document.FindFromSelection(state, CQZ_ContentRange(), false));
}

// The find keys start absent and get their old values back.
class FindReplaceSettings : public testing::Test
{
protected:
    // Records each key's text and presence and then removes it, so that settings already in the
    // store can't decide a result.
    void SetUp() override
    {
        for (const wchar_t* key : kKeys) {
            // A null pointer means the key is absent. The text is copied before RemoveValue, so
            // the restore does not depend on the store's pointer.
            const wchar_t* value = QZ_GetStringSetting(key);
            mSaved.push_back(value ? std::wstring(value) : std::wstring());
            // Presence is kept apart from the text, as an absent key and a present empty one are
            // both saved as an empty string.
            mPresent.push_back(value != nullptr);
            QZ_GetSettingsStore().RemoveValue(key);
        }
    }
    // GoogleTest runs this after a failed assertion too, so the keys are put back in either case.
    void TearDown() override
    {
        // SetUp adds one entry for each key to mSaved and mPresent in the order of kKeys, so one
        // index serves all three.
        for (size_t i = 0; i < std::size(kKeys); ++i) {
            if (mPresent[i])
                QZ_SetStringSetting(kKeys[i], mSaved[i].c_str());
            else
                QZ_GetSettingsStore().RemoveValue(kKeys[i]);
        }
    }

    // Holds the keys the tests below write or check after a save; a key added to those tests has
    // to be added here too, or its value outlives the test.
    static constexpr const wchar_t* kKeys[] = {kQZ_KeyFindString,     kQZ_KeyFindReplaceString, kQZ_KeyFindReplaceStringIsHTML,
                                               kQZ_KeyFindMatchCase,  kQZ_KeyFindUnixStyle,     kQZ_KeyFindUseRegExp,
                                               kQZ_KeyFindBackward};
    std::vector<std::wstring> mSaved;
    std::vector<bool> mPresent;
};

TEST_F(FindReplaceSettings, StringsLoadOncePerStateOptionsEveryTime)
{
    QZ_SetStringSetting(kQZ_KeyFindString, L"first");
    QZ_SetStringSetting(kQZ_KeyFindReplaceString, L"with");
    QZ_SetBoolSetting(kQZ_KeyFindUseRegExp, true);
    QZ_SetBoolSetting(kQZ_KeyFindBackward, true);
    CQZ_FindReplace state;
    state.LoadSettings();
    EXPECT_EQ(state.GetFindString(), CQZ_String(L"first"));
    EXPECT_EQ(state.GetReplaceString(), CQZ_String(L"with"));
    EXPECT_TRUE(state.HasOption(CQZ_FindReplace::kUseRegExp));
    EXPECT_FALSE(state.HasOption(CQZ_FindReplace::kMatchCase)) << "an absent boolean reads false";
    EXPECT_TRUE(state.IsBackward());

    // The keys change behind a state that has loaded once: its find string stays "first", while
    // the option follows the change to false.
    QZ_SetStringSetting(kQZ_KeyFindString, L"second");
    QZ_SetBoolSetting(kQZ_KeyFindUseRegExp, false);
    state.LoadSettings();
    EXPECT_EQ(state.GetFindString(), CQZ_String(L"first")) << "the strings are read once";
    EXPECT_FALSE(state.HasOption(CQZ_FindReplace::kUseRegExp)) << "the options at every load";

    // The copy starts with the text "first" but without the loaded mark, so its own load reads the
    // strings again.
    CQZ_FindReplace copy(state);
    copy.LoadSettings();
    EXPECT_EQ(copy.GetFindString(), CQZ_String(L"second")) << "a copy reloads its strings";
}

// MakeState gets false for match case and true for backward, so the stored booleans include one
// "FALSE": an option that is off is written out, not left absent.
TEST_F(FindReplaceSettings, SaveWritesTheFiveBooleansAndTheTwoStrings)
{
    CQZ_FindReplace state = MakeState(L"x", Syntax::UNIX, false, true, true);
    state.SetReplaceString(L"<b>y</b>");
    state.SetOption(CQZ_FindReplace::kReplaceIsHTML, true);
    state.SaveSettings();
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindString)), CQZ_String(L"x"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindReplaceString)), CQZ_String(L"<b>y</b>"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindMatchCase)), CQZ_String(L"FALSE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindUseRegExp)), CQZ_String(L"TRUE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindUnixStyle)), CQZ_String(L"TRUE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindBackward)), CQZ_String(L"TRUE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindReplaceStringIsHTML)), CQZ_String(L"TRUE"));
}

TEST(FindReplace, ACopyTakesAllButTheLoadedMarkAndGetsAMatcherOfItsOwn)
{
    CQZ_FindReplace state = MakeState(L"x", Syntax::UNIX, false, true, true);
    state.SetReplaceString(L"y");
    state.SetOption(CQZ_FindReplace::kReplaceIsHTML, true);
    // Set by hand, since no load has run here; without it the options would compare equal whether
    // or not a copy takes the mark.
    state.SetOption(CQZ_FindReplace::kStringsLoaded, true);
    state.SetReplacementCount(3);
    state.SetSearchRange(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0}), QZ_TestPath({1})));
    CQZ_FindReplace copy;
    // Assigns over an existing state; the copy constructor is used in the settings test above.
    copy = state;
    EXPECT_EQ(copy.GetFindString(), CQZ_String(L"x"));
    EXPECT_EQ(copy.GetReplaceString(), CQZ_String(L"y"));
    EXPECT_EQ(copy.GetOptions(), state.GetOptions() & ~CQZ_FindReplace::kStringsLoaded);
    EXPECT_TRUE(copy.IsBackward());
    EXPECT_EQ(copy.GetReplacementCount(), 3);
    EXPECT_TRUE(copy.GetSearchRange().IsEqual(state.GetSearchRange()));
    // Addresses are compared, as equal contents would not show whether the two states share one
    // matcher.
    EXPECT_NE(&copy.GetMatcher(), &state.GetMatcher());
}

} // namespace
