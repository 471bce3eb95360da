// Tests of the document editor's command dispatch: the enable rules over editor states, the fields, the ranges and the submenu fills.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_LoginInformation.h"
#include "QZ_Parser.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"
#include "TestSupport.h"

#include <algorithm>

namespace {

using E = CQZ_VEditor_S_Document;

// Every id the dispatch answers for itself, in its table's order.
constexpr int32_t kCommandIDs[] = {
    1790,  1850,  1870,  1890,  1910,  1930,  1970,  1990,  2010,  2030,  2070,  2150,  2170,  2190,
    2210,  2290,  2310,  2410,  2470,  2510,  2530,  9770,  10050, 10250, 10270, 10290, 10310, 10330,
    10390, 10410, 10470, 10490, 10530, 10550, 10570, 10590, 10950, 10970, 10990, 11010, 11030, 11050,
    11070, 11090, 11110, 11130, 11150, 11190, 11570, 12290, 12590, 12610, 12630, 12650, 21000,
};

// The ids of the commands whose recording doer ran, in order. RecordingDoer is a plain function
// without access to the fixture, so the list lives outside it and SetUp has to empty it for every
// test.
std::vector<int32_t> gRan;

// Notes the id and returns 1, which DoCommand passes on to its caller. Tests can thus see that a
// command was dispatched without having its real effects.
int32_t RecordingDoer(E&, CQZ_VCommandRecord& record)
{
    gRan.push_back(record.mCommandID);
    return 1;
}

// A recording doer in every row for the test; the rows get their own doers back afterwards.
class EditorCommands : public testing::Test
{
protected:
    // SetCommandDoer returns the doer it replaces, which is kept with its id for TearDown. The
    // call is static, so the rows are shared by the editors of the process, and a recording doer
    // left in place would reach later tests.
    void SetUp() override
    {
        gRan.clear();
        for (const int32_t id : kCommandIDs)
            mKept.push_back({id, E::SetCommandDoer(id, RecordingDoer)});
        // These ids are not in kCommandIDs, since their answer depends on an index passed as the
        // argument: 21002 takes the index of a style sheet, 34001 and 35001 that of a login.
        for (const int32_t id : {21002, 34001, 35001})
            mKept.push_back({id, E::SetCommandDoer(id, RecordingDoer)});
    }
    void TearDown() override
    {
        for (const auto& kept : mKept)
            E::SetCommandDoer(kept.first, kept.second);
    }

    // The file kinds (a style sheet by its extension) as the program has them.
    CQZ_TestDefaultSettings mSettings;
    std::vector<std::pair<int32_t, E::CommandDoer>> mKept;
};

// What one update pass left in a record. Here mLabel is the record's moValue, the text given back,
// while the record's own mLabel carries the argument in.
struct SQZ_Answer
{
    int32_t mAnswer;
    bool mEnabled;
    bool mChecked = false;
    bool mRadio = false;
    const wchar_t* mLabel = nullptr;
};

// Runs a single update pass for the id and copies the outcome from the record. The argument goes
// in as the record's label before the call; mRadio is read from the kMarked bit. Unless told
// otherwise, the pass is that of a menu being opened, with an empty argument.
SQZ_Answer Ask(E& editor, int32_t id, int32_t reason = CQZ_VCommandRecord::kMenuOpened, const wchar_t* argument = L"")
{
    CQZ_VCommandRecord record(reason);
    record.mCommandID = id;
    record.mLabel = argument;
    const int32_t answer = editor.UpdateCommand(record);
    return {answer, record.IsEnabled(), record.IsChecked(), (record.mState & CQZ_VCommandRecord::kMarked) != 0,
            record.moValue};
}

// The ids whose enable rule holds in the editor's state.
std::vector<int32_t> EnabledIDs(E& editor)
{
    std::vector<int32_t> ids;
    for (const int32_t id : kCommandIDs)
        if (Ask(editor, id).mEnabled)
            ids.push_back(id);
    return ids;
}

// The list is taken by value, so the caller's copy stays as it is. std::remove moves the kept ids
// to the front and erase cuts off the rest; an id that is not in the list changes nothing.
std::vector<int32_t> Without(std::vector<int32_t> ids, std::initializer_list<int32_t> removed)
{
    for (const int32_t id : removed)
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return ids;
}

// One state of the editor and its effect: mPrepare works on a new editor that already has a
// document. An initializer_list refers to its ids without owning them, so the cases have to be
// written with braces in the array that holds them.
struct SQZ_StateCase
{
    const char* mName;
    std::function<void(E&)> mPrepare;
    std::initializer_list<int32_t> mDisabled; // beside those of the ordinary editor with a document
};

} // namespace

// An ordinary editor with a document: every command but those that need more (a Source pane, a frame set,
// history, a URL, work to stop, imports or LINKs, the never-enabled new item).
TEST_F(EditorCommands, EachStateDisablesItsGroupsAndNothingElse)
{
    // These ids are taken out of the expectation for every state, so the rows below name just what
    // their own state adds. The style-sheet document gets two of them back, because it has a URL.
    const std::vector<int32_t> needMore = {1910, 1930, 10250, 10270, 10310, 10330, 10390, 11090,
                                           11110, 11130, 11150, 11190, 12590};
    // Most rows change one thing, so the comparison shows that its group goes off and that the
    // other commands stay as they were. The capability rows clear a single group with & ~ and keep
    // the rest. With no capabilities, the 33 disabled ids are exactly the five groups together: 17
    // file, 9 style-sheet, 1 frame-set, 3 document and 3 source commands.
    const SQZ_StateCase cases[] = {
        {"ordinary", [](E&) {}, {}},
        {"no document", [](E& e) { e.SetDocument(nullptr); },
         {1850, 1870, 1890, 1970, 1990, 2010, 2070, 2290, 2310, 2530, 10950, 10970, 10990, 11010, 11030, 11050, 11070,
          21000}},
        {"no file commands", [](E& e) { e.SetCapabilities(E::kOrdinaryCapabilities & ~E::kFileCommandGroup); },
         {1850, 1870, 1890, 1970, 1990, 2010, 2030, 2410, 2510, 2530, 10050, 10290, 10530, 10550, 10570, 10590,
          12290}},
        {"no style-sheet commands",
         [](E& e) { e.SetCapabilities(E::kOrdinaryCapabilities & ~E::kStyleSheetCommands); },
         {10950, 10970, 10990, 11010, 11030, 11050, 11070, 12650, 21000}},
        {"no frame-set commands", [](E& e) { e.SetCapabilities(E::kOrdinaryCapabilities & ~E::kFrameSetCommands); },
         {11570}},
        {"no document commands", [](E& e) { e.SetCapabilities(E::kOrdinaryCapabilities & ~E::kDocumentCommands); },
         {2070, 2310, 2470}},
        {"no source commands", [](E& e) { e.SetCapabilities(E::kOrdinaryCapabilities & ~E::kSourceCommands); },
         {9770, 10470, 10490}},
        {"no capabilities", [](E& e) { e.SetCapabilities(0); },
         {1850, 1870, 1890, 1970, 1990, 2010, 2030, 2070, 2310, 2410, 2470, 2510, 2530, 9770, 10050, 10290, 10470,
          10490, 10530, 10550, 10570, 10590, 10950, 10970, 10990, 11010, 11030, 11050, 11070, 11570, 12290, 12650,
          21000}},
        {"not asking to save", [](E& e) { e.SetAskToSave(false); },
         {2470, 10470, 10950, 10970, 10990, 11010, 11030, 11050, 11070, 11570, 12290}},
        {"embedded", [](E& e) { e.SetEmbedded(true); }, {10470, 10490}},
        {"a style-sheet document", [](E& e) { e.SetURL(CQZ_URL(L"file:///C:/site/look.css", false)); },
         {2070, 10530, 10550, 10570, 10590, 10950, 10970, 11030, 11050, 11570}},
    };
    for (const SQZ_StateCase& test : cases) {
        SCOPED_TRACE(test.mName);
        // A new editor for each case keeps one state from leaking into the next. The document is
        // made before mPrepare runs, so that the row without a document can take it away again.
        E editor;
        editor.CreateDocument();
        test.mPrepare(editor);
        std::vector<int32_t> expected = Without(std::vector<int32_t>(std::begin(kCommandIDs), std::end(kCommandIDs)),
                                                test.mDisabled);
        for (const int32_t id : needMore)
            expected = Without(expected, {id});
        if (std::string(test.mName) == "a style-sheet document") {
            expected.push_back(10310); // it has a URL, so it can be reloaded and bookmarked
            expected.push_back(10390);
        }
        // The two ids pushed back above stand at the end of the list, so both sides are sorted and
        // then compared as sets.
        std::sort(expected.begin(), expected.end());
        std::vector<int32_t> enabled = EnabledIDs(editor);
        std::sort(enabled.begin(), enabled.end());
        EXPECT_EQ(expected, enabled);
    }
}

// The editor starts without a URL, so the label of 1850 is first the plain one. The ftp address
// changes that label and also enables 10310. Command 11190 shows that a label is given even when
// the command is disabled.
TEST_F(EditorCommands, OtherStateLabelsAndChecks)
{
    E editor;
    editor.CreateDocument();
    EXPECT_STREQ(L"Save", Ask(editor, 1850).mLabel);
    editor.SetURL(CQZ_URL(L"ftp://files.example/site/page.htm", false));
    EXPECT_STREQ(L"Save [Upload]", Ask(editor, 1850).mLabel);
    EXPECT_STREQ(L"&New <item>...", Ask(editor, 11190).mLabel);
    EXPECT_FALSE(Ask(editor, 11190).mEnabled);
    EXPECT_TRUE(Ask(editor, 10310).mEnabled); // a URL to reload

    // Each mark is read before and after its own switch, so a mark that is stuck in either
    // position fails: 10050 follows the browser mode and 9770 the kAutoloadSource bit.
    EXPECT_FALSE(Ask(editor, 10050).mChecked);
    editor.SetBrowserMode(true);
    EXPECT_TRUE(Ask(editor, 10050).mChecked);
    EXPECT_FALSE(Ask(editor, 9770).mChecked);
    // The bit is added to the present options, so the other options keep their values.
    editor.SetFrameOptions(editor.GetFrameOptions() | E::kAutoloadSource);
    EXPECT_TRUE(Ask(editor, 9770).mChecked);
    // Spell checking may be on or off at this point, so the mark is compared with the editor's
    // state and not with a fixed value.
    EXPECT_EQ(editor.IsSpellCheckOn(), Ask(editor, 12290).mChecked);
    EXPECT_FALSE(Ask(editor, 11570).mChecked);
}

// Rule C holds for an @import inside a style element and enables 11090 and 11130; rule D holds for
// a LINK whose rel is stylesheet and enables 11110 and 11150. The last page has a LINK with rel
// next, which must not count. Testing the rule and the commands side by side shows whether a
// failure lies in the rule or in the dispatch.
TEST_F(EditorCommands, StyleSheetRulesCAndDNeedImportsAndLinks)
{
    const struct
    {
        const wchar_t* mPage;
        bool mRuleC;
        bool mRuleD;
    } cases[] = {
        {L"<html><head><title>t</title></head><body><p>x</p></body></html>", false, false},
        {L"<html><head><style>@import url(base.css);</style></head><body><p>x</p></body></html>", true, false},
        {L"<html><head><link rel=\"stylesheet\" href=\"look.css\"></head><body><p>x</p></body></html>", false, true},
        {L"<html><head><link rel=\"next\" href=\"two.htm\"></head><body><p>x</p></body></html>", false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mPage);
        E editor;
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(test.mPage, document);
        editor.SetDocument(&document);
        EXPECT_EQ(test.mRuleC, editor.IsStyleSheetRuleC());
        EXPECT_EQ(test.mRuleC, Ask(editor, 11090).mEnabled);
        EXPECT_EQ(test.mRuleC, Ask(editor, 11130).mEnabled);
        EXPECT_EQ(test.mRuleD, editor.IsStyleSheetRuleD());
        EXPECT_EQ(test.mRuleD, Ask(editor, 11110).mEnabled);
        EXPECT_EQ(test.mRuleD, Ask(editor, 11150).mEnabled);
        // The document is declared after the editor and so is destroyed before it. Taking it out
        // here keeps the editor from being left with a pointer to a destroyed document.
        editor.SetDocument(nullptr);
    }
}

// The answer and the enabled flag are separate things: in a progress pass 10330 answers 1 even
// while it is disabled, and the other ids of the table answer 0. Even 2610, which the table does
// not hold, answers 0 here, although it answers 1 when a menu opens.
TEST_F(EditorCommands, AnUpdatePassOfProgressAnswersOnlyStop)
{
    E editor;
    editor.CreateDocument();
    for (const int32_t id : kCommandIDs) {
        SCOPED_TRACE(id);
        const SQZ_Answer answer = Ask(editor, id, CQZ_VCommandRecord::kProgressChanged);
        EXPECT_EQ(id == 10330 ? 1 : 0, answer.mAnswer);
    }
    EXPECT_FALSE(Ask(editor, 10330, CQZ_VCommandRecord::kProgressChanged).mEnabled);
    // A waiting request counts as work to stop. The test calls neither OnIdle nor
    // FetchNextResource, so the request stays in the queue while the command is asked about.
    editor.QueueResourceFetch(CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1:1/a.png", false)));
    EXPECT_TRUE(Ask(editor, 10330, CQZ_VCommandRecord::kProgressChanged).mEnabled);
    EXPECT_EQ(0, Ask(editor, 2610, CQZ_VCommandRecord::kProgressChanged).mAnswer);
}

// Without a doer, row 2290 answers 0 both to the update and to the command, although its enable
// rule still holds. With the doer back, the same record gives 1. The single entry in gRan shows
// that the first DoCommand ran nothing.
TEST_F(EditorCommands, ARowWithoutItsDoerAnswersNothingInBothPasses)
{
    E editor;
    editor.CreateDocument();
    const E::CommandDoer recording = E::SetCommandDoer(2290, nullptr);
    EXPECT_EQ(0, Ask(editor, 2290).mAnswer);
    EXPECT_TRUE(editor.IsCommandEnabledByRule(2290));
    CQZ_VCommandRecord record;
    record.mCommandID = 2290;
    EXPECT_EQ(0, editor.DoCommand(record));
    E::SetCommandDoer(2290, recording);
    EXPECT_EQ(1, editor.DoCommand(record));
    EXPECT_EQ((std::vector<int32_t>{2290}), gRan);
}

// The reason in the record decides what a field gives back. With reason 2 it is the text, with
// kChoicesWanted the list is filled, and with kShortcutTyped the text pointer stays null for both
// fields.
TEST_F(EditorCommands, TheFieldsFillTheirListsAndTexts)
{
    E editor;
    editor.CreateDocument();
    editor.SetURL(CQZ_URL(L"http://127.0.0.1/site/page.htm", false));
    EXPECT_STREQ(L"http://127.0.0.1/site/page.htm", Ask(editor, 2410, 2).mLabel);
    EXPECT_EQ(nullptr, Ask(editor, 2410, CQZ_VCommandRecord::kShortcutTyped).mLabel);
    editor.SetURL(CQZ_URL(L"file:///C:/Templates/Standard.htt", false));
    // For this file the field gets a single space in place of the address.
    EXPECT_STREQ(L" ", Ask(editor, 2410, 2).mLabel);

    CQZ_VCommandRecord titles(CQZ_VCommandRecord::kChoicesWanted);
    titles.mCommandID = 2470;
    // The old entry proves that the list is emptied before it is filled. With nothing to offer,
    // the size goes from 1 to 0, and kChoicesFilled is still set, so an empty list counts as an
    // answer.
    titles.mChoices.Add(L"old");
    EXPECT_EQ(1, editor.UpdateCommand(titles));
    EXPECT_EQ(0, titles.mChoices.GetSize());
    EXPECT_TRUE(titles.mChoicesFlags & CQZ_VCommandRecord::kChoicesFilled);
    EXPECT_EQ(nullptr, Ask(editor, 2470, CQZ_VCommandRecord::kShortcutTyped).mLabel);
    EXPECT_NE(nullptr, Ask(editor, 2470, 2).mLabel);
}

namespace {

// Two style sheets to choose from, the second the document's own.
void ChooseBetweenTwoSheets(E& editor)
{
    TQZ_ObjectArray<CQZ_Link>& choices = editor.GetStyleSheetChoices();
    for (const wchar_t* name : {L"Plain", L"Fancy"}) {
        CQZ_Link* link = new CQZ_Link;
        link->SetURL(CQZ_URL((std::wstring(L"file:///C:/site/") + name + L".css").c_str(), false));
        link->SetTitle(name);
        choices.Add(link);
    }
    editor.GetDocument()->SetStyleSheetLink(*choices.GetAt(1));
}

} // namespace

// The document's sheet is Fancy, at index 1 of the choices. Command 21000 is asked twice, for the
// list and then for the text shown, and 21002 once for each sheet, with the index as its argument.
TEST_F(EditorCommands, TheStyleSheetComboAndItemsShowTheCurrentSheet)
{
    E editor;
    editor.CreateDocument();
    ChooseBetweenTwoSheets(editor);
    EXPECT_EQ(1, editor.GetCurrentStyleSheetChoice());

    CQZ_VCommandRecord list(CQZ_VCommandRecord::kChoicesWanted);
    list.mCommandID = 21000;
    EXPECT_EQ(1, editor.UpdateCommand(list));
    ASSERT_EQ(2, list.mChoices.GetSize());
    EXPECT_STREQ(L"Plain", list.mChoices.GetText(0));
    EXPECT_STREQ(L"Fancy", list.mChoices.GetText(1));
    EXPECT_FALSE(list.mState & CQZ_VCommandRecord::kFresh);

    CQZ_VCommandRecord shown(2);
    shown.mCommandID = 21000;
    editor.UpdateCommand(shown);
    EXPECT_STREQ(L"Fancy", shown.mLabel);
    // This compares the pointers and not the characters: moValue must point at the text of the
    // record's own label.
    EXPECT_EQ(shown.mLabel.GetText(), shown.moValue);

    // Both entries are enabled and carry the radio mark, whichever sheet is current; the check
    // mark is what tells them apart, and it belongs to index 1.
    const SQZ_Answer first = Ask(editor, 21002, CQZ_VCommandRecord::kMenuOpened, L"0");
    const SQZ_Answer second = Ask(editor, 21002, CQZ_VCommandRecord::kMenuOpened, L"1");
    EXPECT_TRUE(first.mEnabled && first.mRadio && !first.mChecked);
    EXPECT_TRUE(second.mEnabled && second.mRadio && second.mChecked);
}

TEST_F(EditorCommands, TheUseSubmenuIsFilledOnceUntilTheStyleSheetsChange)
{
    E editor;
    editor.CreateDocument();
    ChooseBetweenTwoSheets(editor);
    CQZ_VMenu& bar = editor.GetMenuBar();
    CQZ_VMenu* use = bar.FindSubmenu(530);
    ASSERT_NE(nullptr, use);
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mCommandID = 530;
    // The menu to fill travels in the record, and the command id is the number under which the
    // submenu was found in the menu bar.
    record.moMenu = use;
    EXPECT_EQ(1, editor.UpdateCommand(record));
    ASSERT_EQ(2, use->GetItemCount());
    // Labels count from 1 and arguments from 0, so the second sheet is "&2 Fancy" with the
    // argument "1". Its item id, 21003, is its own, but its command id is 21002, the one asked
    // with an index in the combo test; the argument says which sheet is meant.
    EXPECT_STREQ(L"&1 Plain", use->GetItemAt(0)->GetLabel());
    EXPECT_STREQ(L"&2 Fancy", use->GetItemAt(1)->GetLabel());
    EXPECT_EQ(21003, use->GetItemAt(1)->GetItemID());
    EXPECT_EQ(21002, use->GetItemAt(1)->GetCommandID());
    EXPECT_STREQ(L"1", use->GetItemAt(1)->GetArgument());

    // Filled, it stays as it is until the editor's style sheets change.
    editor.GetStyleSheetChoices().RemoveAt(0);
    editor.UpdateCommand(record);
    EXPECT_EQ(2, use->GetItemCount());
    // Removing a sheet from the choices is not noticed by itself, as the count of 2 above shows.
    // The mark makes the next pass rebuild the submenu, and Fancy, now at index 0, becomes "&1
    // Fancy".
    editor.MarkMenuForRefilling(530);
    editor.UpdateCommand(record);
    ASSERT_EQ(1, use->GetItemCount());
    EXPECT_STREQ(L"&1 Fancy", use->GetItemAt(0)->GetLabel());
}

namespace {

constexpr wchar_t kLoginSection[] = L"Login Information";

// Saves a store that was given no values under the login section, then has the shared login
// information read its settings again. The order matters: reading before the save would bring the
// earlier logins back. The tests call this first because they depend on the number of logins.
void EmptyLogins()
{
    CQZ_SettingsStore store;
    store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kLoginSection);
    store.Save();
    QZ_GetLoginInformation().Read();
}

} // namespace

// Two logins exist, so the indexes 0 and 1 are valid. An index of 2 is just past the end and -1
// lies before the start; both answer 0, and no doer runs. 35001 is held to the same upper bound as
// 34001.
TEST_F(EditorCommands, AccountItemsRunOnlyForALoginThatExists)
{
    EmptyLogins();
    for (const wchar_t* host : {L"ftp://one.example/", L"ftp://two.example/"}) {
        CQZ_URL account(host, false);
        // The user name is the same for both accounts, so the host is what makes them two logins
        // and not one.
        account.GetLogin().mUserName = L"ann";
        QZ_GetLoginInformation().Set(account, account.GetLogin());
    }
    E editor;
    editor.CreateDocument();
    const struct
    {
        int32_t mID;
        const wchar_t* mIndex;
        int32_t mAnswer;
    } cases[] = {
        {34001, L"0", 1}, {34001, L"1", 1}, {34001, L"2", 0}, {34001, L"-1", 0}, {35001, L"1", 1}, {35001, L"2", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mIndex);
        // Emptied for each case, because the size is compared with the answer: an answer of 1 must
        // go with exactly one run, and 0 with none.
        gRan.clear();
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        record.mCommandID = test.mID;
        record.mLabel = test.mIndex;
        EXPECT_EQ(test.mAnswer, editor.DoCommand(record));
        EXPECT_EQ(static_cast<size_t>(test.mAnswer), gRan.size());
    }
    // 34000 stays disabled even though logins exist, while 34001 is enabled once its argument
    // names one of them.
    EXPECT_FALSE(Ask(editor, 34000).mEnabled);
    EXPECT_TRUE(Ask(editor, 34001, CQZ_VCommandRecord::kMenuOpened, L"1").mEnabled);
    EmptyLogins();
}

// The submenu is filled even without any logins: it gets three items, the first of them 34000.
// Removing them by hand before the second pass makes a refill visible, since the count would no
// longer be 0.
TEST_F(EditorCommands, TheAccountSubmenusAreRefilledWhenTheirMenuOpens)
{
    EmptyLogins();
    E editor;
    CQZ_VMenu* download = editor.GetMenuBar().FindSubmenu(1230);
    ASSERT_NE(nullptr, download);
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mCommandID = 1230;
    record.moMenu = download;
    EXPECT_EQ(1, editor.UpdateCommand(record));
    ASSERT_EQ(3, download->GetItemCount());
    EXPECT_EQ(34000, download->GetItemAt(0)->GetItemID());
    // Other sources leave the submenu as it is.
    download->RemoveAllItems();
    CQZ_VCommandRecord typed(CQZ_VCommandRecord::kShortcutTyped);
    typed.mCommandID = 1230;
    typed.moMenu = download;
    // The answer is still 1, so the id counts as handled although nothing was filled.
    EXPECT_EQ(1, editor.UpdateCommand(typed));
    EXPECT_EQ(0, download->GetItemCount());
}

// 2610 is missing from kCommandIDs and yet answers 1, disabled, in an editor that has just been
// given a document. 99999 is known to nobody, so both passes must end with 0.
TEST_F(EditorCommands, IdsOutsideTheTableGoToTheBaseAndTheApplication)
{
    E editor;
    editor.CreateDocument();
    EXPECT_EQ(1, Ask(editor, 2610).mAnswer); // Undo, answered by every editor
    EXPECT_FALSE(Ask(editor, 2610).mEnabled);
    CQZ_VCommandRecord record;
    record.mCommandID = 99999;
    EXPECT_EQ(0, editor.UpdateCommand(record));
    EXPECT_EQ(0, editor.DoCommand(record));
}
