// Tests of the editor view's command dispatch: its table against the fixture of every id, the shared enable rules over real selections, and both passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "ContentTestTree.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Operation.h"
#include "QZ_UndoChain.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VView_S_Editor.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

using V = CQZ_VView_S_Editor;
using A = CQZ_VView_S_Editor::SCommandArgument;

// The names are found by the enum's value, so they must stand in the enum's order. They are also
// the words the fixture uses, and a renamed entry has to be changed there as well.
const char* FamilyName(V::CommandFamily family)
{
    static const char* const kNames[] = {"characters", "paste",  "elements", "properties", "embedded-frame",
                                         "blocks",     "styles", "tables",   "formatting", "variables"};
    // Catches a family added without a name, but not two names that have changed places; that
    // shows up as mismatches with the fixture.
    static_assert(sizeof kNames / sizeof kNames[0] == V::kCommandFamilyCount, "one name per family");
    return kNames[family];
}

// Accepts a null pointer and gives an empty string for it. Each unit is cut down to a char, so it
// suits plain ASCII texts like those of the command table.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
        out += static_cast<char>(*c);
    return out;
}

// Writes an argument in the fixture's notation, so the two can be compared as strings. A kind that
// is not listed here becomes "-", and mark-up shows both its opening and its closing part.
std::string ArgumentText(const A& argument)
{
    switch (argument.mKind) {
    case A::kLabel:
        return "label";
    case A::kText:
        return "text \"" + Narrow(argument.mText) + "\"";
    case A::kMarkup:
        return "markup \"" + Narrow(argument.mText) + "\" \"" + Narrow(argument.mEnd) + "\"";
    case A::kNumber:
        return "number " + std::to_string(argument.mNumber);
    case A::kCommandID:
        return "own-id";
    case A::kNoElement:
        return "no-element";
    case A::kSettings:
        return "settings";
    default:
        return "-";
    }
}

// The fixture's lines by id: "family argument".
std::map<int32_t, std::string> ReadFixture()
{
    std::map<int32_t, std::string> lines;
    std::istringstream in(QZ_ReadWholeFile(QZ_TestDataPath(L"EditorViewCommands\\commands.txt")));
    std::string line;
    while (std::getline(in, line)) {
        // getline stops at the line feed and leaves the carriage return of a Windows line ending
        // in the string, where it would spoil the comparison of the argument.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t blank = line.find(' ');
        // The line is split at its first blank: "12 paste label" would become id 12 with "paste
        // label", the form the test builds from a table row. A line without a blank is skipped;
        // one that has a blank but no number in front makes stoi throw.
        if (blank != std::string::npos)
            lines[std::stoi(line.substr(0, blank))] = line.substr(blank + 1);
    }
    return lines;
}

// Reads the first paragraph alone, which is the whole text of the fixture's page. A command that
// split the paragraph would show here as a shortened text.
std::string Texts(CQZ_TestViewDocument& page)
{
    CQZ_String text;
    static_cast<CQZ_Content_S_Paragraph*>(page.mDocument.GetContentAt(0)->GetChildAt(0))->GetText(text, 0, -1);
    std::string out;
    for (const wchar_t* c = text.GetText(); *c; ++c) {
        if (*c >= 32 && *c < 127) {
            out += static_cast<char>(*c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*c));
        out += escaped;
    }
    return out;
}

// A view over a one-paragraph page with the caret in "Hello" after the H.
class EditorViewCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPage.Show(mView, CQZ_Rect(0, 0, 600, 800));
        mView.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 1})));
    }
    void TearDown() override { mPage.Layout().RemoveView(&mView); }

    // Works on the caller's record, so a test can prepare its state and look at it after the pass.
    // The id and the label are overwritten here. The result is 1 when the view answers the command
    // and 0 when it passes it on.
    int32_t Update(CQZ_VCommandRecord& record, int32_t id, const wchar_t* label = L"")
    {
        record.mCommandID = id;
        record.mLabel = label;
        return mView.UpdateCommand(record);
    }
    // Builds a new record for each run, so nothing from an update pass reaches it. The command
    // goes in as one picked from a menu.
    int32_t Run(int32_t id, const wchar_t* label = L"")
    {
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        record.mCommandID = id;
        record.mLabel = label;
        record.mRequester = CQZ_VCommandRecord::kRequesterMenu;
        return mView.DoCommand(record);
    }

    CQZ_TestViewDocument mPage{L"<p>Hello</p>"};
    // Declared after the page and therefore destroyed before it, which is why TearDown takes the
    // view out of the page's layout first.
    V mView;
};

} // namespace

// Every id the editor view answers, with its family and the argument the dispatch passes, as the fixture lists them.
TEST(EditorViewCommands, TheTableHoldsEveryIdWithItsFamilyAndFixedArgument)
{
    const std::map<int32_t, std::string> fixture = ReadFixture();
    // An ASSERT, since with an empty fixture the checks below would report each row of the table
    // as unknown and hide the real cause.
    ASSERT_FALSE(fixture.empty()) << "the fixture is missing";
    std::map<int32_t, std::string> table;
    for (int32_t i = 0; i < V::GetCommandRowCount(); ++i) {
        const V::SCommandRow& row = V::GetCommandRowAt(i);
        EXPECT_TRUE(table.emplace(row.mID, std::string(FamilyName(row.mFamily)) + " " + ArgumentText(row.mArgument))
                        .second)
            << "id " << row.mID << " twice";
        // Compares addresses, not contents: the lookup has to return the row itself. For an id
        // listed twice it could match just one of the two rows.
        EXPECT_EQ(&row, V::FindCommandRow(row.mID));
    }
    for (const auto& [id, expected] : fixture) {
        const auto found = table.find(id);
        if (found == table.end())
            ADD_FAILURE() << "id " << id << " is missing";
        else
            EXPECT_EQ(expected, found->second) << "id " << id;
    }
    // The loop above finds ids that are missing or differ; this one finds rows the fixture does
    // not know. Both are needed for the two lists to be equal.
    for (const auto& entry : table)
        EXPECT_TRUE(fixture.count(entry.first)) << "id " << entry.first << " is not in the fixture";
}

// The shared rules over the selection contexts of real pages.
TEST(EditorViewCommands, TheSharedRulesReadTheEditorAndTheSelectionContext)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mPage;
        std::initializer_list<int32_t> mAnchor; // empty: no selection
        std::initializer_list<int32_t> mFocus;
        bool mEditable;
        // editable with a selection, outside PRE, text format, current element, insert, replaced element
        bool mRules[6];
    };
    // The six values stand in the order in which the rules are called below. Text in PRE or
    // ADDRESS lies one level deeper, hence the four-number paths. ADDRESS differs from plain text
    // just in CanInsert, and a selected image just in CanFormatText, while PRE leaves only the
    // general rule and the current element's.
    const Case cases[] = {
        {"a caret in text", L"<p>Hello</p>", {0, 0, 2}, {0, 0, 2}, true, {true, true, true, true, true, true}},
        {"a caret in PRE", L"<pre>Hello</pre>", {0, 0, 0, 2}, {0, 0, 0, 2}, true,
         {true, false, false, true, false, false}},
        {"a caret in ADDRESS", L"<address>Hello</address>", {0, 0, 0, 2}, {0, 0, 0, 2}, true,
         {true, true, true, true, false, true}},
        {"an element selected", L"<p>a<img src=\"none.png\" width=20 height=20>b</p>", {0, 0, 1}, {0, 0, 2}, true,
         {true, true, false, true, true, true}},
        {"nothing editable", L"<p>Hello</p>", {0, 0, 2}, {0, 0, 2}, false,
         {false, false, false, false, false, false}},
        {"no selection", L"<p>Hello</p>", {}, {}, true, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestViewDocument page(c.mPage);
        V view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        page.mEditor.SetAskToSave(c.mEditable);
        view.SetSelection(c.mAnchor.size() ? QZ_TestRange(c.mAnchor, c.mFocus) : CQZ_ContentRange());
        EXPECT_EQ(c.mRules[0], view.IsEditableWithSelection());
        EXPECT_EQ(c.mRules[1], view.CanEditOutsidePre());
        EXPECT_EQ(c.mRules[2], view.CanFormatText());
        EXPECT_EQ(c.mRules[3], view.CanEditCurrentElement());
        EXPECT_EQ(c.mRules[4], view.CanInsert());
        EXPECT_EQ(c.mRules[5], view.CanInsertReplacedElement());
        page.Layout().RemoveView(&view);
    }
}

// A command whose doer has come is answered by its rule; one whose doer has not passes its id on (0) in both
// passes, so the route's next stops may answer it and an item nobody answers greys out.
TEST_F(EditorViewCommandTest, OnlyCommandsWhoseDoersHaveComeAreAnswered)
{
    struct Case
    {
        const char* mName;
        int32_t mID;
        const wchar_t* mLabel;
        int32_t mAnswer;
        bool mEnabled;
    };
    // The answer and the enabled state are separate: the frame commands are answered with 1 and
    // yet disabled, while a 0 leaves the item to others. The character argument appears twice with
    // one id: with the label "copy" it is answered, with an empty label it is passed on.
    const Case cases[] = {
        {"Delete with a caret", QZ_MENU_EDIT_DELETE, L"", 1, true},
        {"a hard space", QZ_MENU_INSERT_HARD_SPACE, L"", 1, true},
        {"an entity of the character menu", QZ_MENU_INSERT_CHARACTER_ARGUMENT, L"copy", 1, true},
        {"the character panel (no entity)", QZ_MENU_INSERT_CHARACTER_ARGUMENT, L"", 0, false},
        {"Properties, its doer not come", QZ_MENU_EDIT_PROPERTIES, L"", 0, false},
        {"Bold, its family not come", QZ_MENU_FONT_BOLD, L"", 0, false},
        {"a border value: run only", QZ_MENU_BORDER_STYLE, L"", 0, false},
        {"Edit Document outside a frame", QZ_MENU_FRAME_SET_EDIT_DOCUMENT, L"", 1, false},
        {"Split Frame outside a frame", QZ_MENU_SPLIT_EMBEDDED_FRAME, L"", 1, false},
        {"a scale, the view's own", QZ_MENU_SCALE_100, L"", 1, true},
        {"Help, the application's", QZ_MENU_HELP_TOPICS, L"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        // Starts from disabled, so an enabled record at the end can only have been set by the
        // view.
        record.SetEnabled(false);
        EXPECT_EQ(c.mAnswer, Update(record, c.mID, c.mLabel));
        EXPECT_EQ(c.mEnabled, record.IsEnabled());
    }
    EXPECT_EQ(0, Run(QZ_MENU_FONT_BOLD));
    EXPECT_EQ(0, Run(QZ_MENU_INSERT_CHARACTER_ARGUMENT));
    EXPECT_EQ(0, Run(QZ_MENU_HELP_TOPICS));
    EXPECT_EQ("Hello", Texts(mPage));
}

// Checked with ids from different parts of the dispatch, among them Show Borders, which is
// answered in another kind of pass. Here the reason for the pass decides, before the command does.
TEST_F(EditorViewCommandTest, AProgressChangeIsNotAnsweredAndLeavesTheRecord)
{
    for (const int32_t id : {QZ_MENU_EDIT_DELETE, QZ_MENU_SHOW_BORDERS, QZ_MENU_EDIT_SELECT_ALL}) {
        SCOPED_TRACE(id);
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kProgressChanged);
        const uint8_t state = record.mState;
        EXPECT_EQ(0, Update(record, id));
        EXPECT_EQ(state, record.mState);
    }
}

TEST_F(EditorViewCommandTest, ShowBordersIsAnsweredWithoutActionInBothPasses)
{
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kKeyReleased);
    // Gives the record a state other than that of a new one, so that a view which reset it would
    // be noticed below.
    record.SetChecked(true);
    const uint8_t state = record.mState;
    EXPECT_EQ(1, Update(record, QZ_MENU_SHOW_BORDERS, L"thin"));
    EXPECT_EQ(state, record.mState);
    EXPECT_EQ(L"thin", std::wstring(record.mLabel.GetText()));
    // Running these is answered with 1, although the border style gets 0 in the update pass above.
    // The label "red" is passed on purpose for all of them: neither the text nor the undo count
    // may change.
    for (const int32_t id : {QZ_MENU_SHOW_BORDERS, QZ_MENU_SHOW_BORDER_COLOR, QZ_MENU_SET_BORDER_COLOR,
                             QZ_MENU_BORDER_STYLE, QZ_MENU_BORDER_WIDTH, QZ_MENU_BORDER_PADDING})
        EXPECT_EQ(1, Run(id, L"red")) << id;
    EXPECT_EQ("Hello", Texts(mPage));
    EXPECT_EQ(0, mPage.mEditor.GetUndoChain()->GetUndoCount());
}

// The character rows hand their fixed codes and the picked entity to the typing operations: the paragraph's
// units after the first, read as stored.
TEST_F(EditorViewCommandTest, TheCharacterCommandsInsertTheirCharacters)
{
    struct Case
    {
        const char* mName;
        int32_t mID;
        const wchar_t* mLabel;
        // The units expected after the H. An insertion pushes "el" along behind the new character,
        // while Delete takes the e and lets "llo" move up.
        uint16_t mUnits[3];
    };
    const Case cases[] = {
        {"hard space", QZ_MENU_INSERT_HARD_SPACE, L"", {160, 'e', 'l'}},
        {"soft hyphen", QZ_MENU_INSERT_SOFT_HYPHEN, L"", {173, 'e', 'l'}},
        {"an entity from the character menu", QZ_MENU_INSERT_CHARACTER_ARGUMENT, L"copy", {0xA9, 'e', 'l'}},
        {"Delete", QZ_MENU_EDIT_DELETE, L"", {'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each command gets its own page in place of the fixture's, because the edits would
        // otherwise add up and shift the units being compared.
        CQZ_TestViewDocument page(L"<p>Hello</p>");
        V view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 1})));
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        record.mCommandID = c.mID;
        record.mLabel = c.mLabel;
        EXPECT_EQ(1, view.DoCommand(record));
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(page.mDocument.GetContentAt(0)->GetChildAt(0));
        EXPECT_EQ('H', paragraph->GetCharAt(0));
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.mUnits[i], paragraph->GetCharAt(1 + i)) << "unit " << 1 + i;
        page.Layout().RemoveView(&view);
    }
}

TEST_F(EditorViewCommandTest, ALineBreakIsOneEditAndNothingRunsInAnEditorThatDoesNotEdit)
{
    EXPECT_EQ(1, Run(QZ_MENU_INSERT_LINE_BREAK));
    EXPECT_NE("Hello", Texts(mPage));
    EXPECT_EQ(1, mPage.mEditor.GetUndoChain()->GetUndoCount());
    // Turned off after the edit above, on the same page. The command is still answered with 1, so
    // it is greyed out by this view and not handed on to the next stop of the route.
    mPage.mEditor.SetAskToSave(false);
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    EXPECT_EQ(1, Update(record, QZ_MENU_INSERT_LINE_BREAK));
    EXPECT_FALSE(record.IsEnabled());
}

// A frame's editor offers the frame commands once its parent is a document editor.
TEST_F(EditorViewCommandTest, TheFrameCommandsAskTheEditorWhetherItShowsAFrame)
{
    // A local that is destroyed when the test body ends, before TearDown runs and before the
    // fixture's page goes. The editor's pointer to it has to be reset at the end of the body for
    // that reason.
    CQZ_VEditor_S_Document parent;
    mPage.mEditor.SetEmbedded(true);
    mPage.mEditor.SetParentEditor(&parent);
    for (const int32_t id : {QZ_MENU_EDIT_EMBEDDED_FRAME_PROPERTIES, QZ_MENU_SPLIT_EMBEDDED_FRAME}) {
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        EXPECT_EQ(1, Update(record, id)) << id;
        EXPECT_TRUE(record.IsEnabled()) << id;
    }
    // Closing and saving an embedded frame are passed on even here, where the editor does show a
    // frame, in contrast to the two commands above.
    for (const int32_t id : {QZ_MENU_FILE_CLOSE_EMBEDDED, QZ_MENU_FILE_SAVE_EMBEDDED}) {
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        EXPECT_EQ(0, Update(record, id)) << id;
    }
    mPage.mEditor.SetParentEditor(nullptr);
    mPage.mEditor.SetEmbedded(false);
}
