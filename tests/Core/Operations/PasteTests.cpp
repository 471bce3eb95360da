// Tests of the paste operation: fixture pages pasted into, undone and redone as content dumps, what a redo puts back, the group commands, and the merging of typed characters.
#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_Operation_S_PasteInsertCharacters.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UndoChain.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestPasteDocument.h"
#include "TestSupport.h"

namespace {

constexpr char kCaseStart[] = "<!--paste";
constexpr char kCaseEnd[] = "-->";

CQZ_String Wide(const std::string& text)
{
    CQZ_String wide;
    for (unsigned char c : text)
        wide.AppendChar(static_cast<wchar_t>(c));
    return wide;
}

// The ASCII of a dump, line ends and tabs as they are.
std::string Plain(const CQZ_String& text)
{
    std::string plain;
    for (const wchar_t* c = text.GetText(); *c; ++c)
        plain += *c < 128 ? static_cast<char>(*c) : '?';
    return plain;
}

// "0,1,2" as a path.
CQZ_IntArray ReadPath(const std::string& text)
{
    CQZ_IntArray path;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        path.Append(std::stoi(part));
    return path;
}

CQZ_ContentRange ReadRange(std::istringstream& in)
{
    std::string anchor;
    std::string focus;
    in >> anchor >> focus;
    return CQZ_ContentRange::ConstructFromPaths(ReadPath(anchor), ReadPath(focus));
}

std::string Rest(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    return rest.empty() ? rest : rest.substr(1);
}

// A setting given (or taken away, for "-") for one case, put back as it was after it.
struct SQZ_CaseSetting
{
    void Set(const std::wstring& key, const CQZ_String& value)
    {
        mKey = key;
        const wchar_t* old = QZ_GetSettingsStore().Lookup(key.c_str());
        mHad = old != nullptr;
        if (old)
            mOld = old;
        Put(value == L"-" ? nullptr : value.GetText());
    }
    ~SQZ_CaseSetting()
    {
        if (!mKey.empty())
            Put(mHad ? mOld.GetText() : nullptr);
    }
    void Put(const wchar_t* text)
    {
        if (text)
            QZ_GetSettingsStore().SetValue(mKey.c_str(), text);
        else
            QZ_GetSettingsStore().RemoveValue(mKey.c_str());
    }

    std::wstring mKey;
    bool mHad = false;
    CQZ_String mOld;
};

// The case's fields, one a line in the comment that opens the fixture:
//   selection <anchor> <focus>, restore <anchor> <focus>, kind <n>, group <command id>, source <html>,
//   characters <text>, select-pasted, run <n>, style-sheets <mode> <text>, setting <key> <value>.
// A fixture is its case in a leading comment, then the page; false without the comment.
bool SplitFixture(const std::string& text, std::string& header, std::string& body)
{
    const size_t start = text.find(kCaseStart);
    const size_t end = text.find(kCaseEnd);
    if (start == std::string::npos || end == std::string::npos)
        return false;
    header = text.substr(start + sizeof kCaseStart - 1, end - start - sizeof kCaseStart + 1);
    body = text.substr(end + sizeof kCaseEnd - 1);
    return true;
}

CQZ_Operation_S_Paste* ReadCase(const std::string& header, SQZ_CaseSetting& setting)
{
    auto* paste = new CQZ_Operation_S_Paste;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "selection") {
            paste->SetSelection(ReadRange(in));
        } else if (key == "restore") {
            paste->SetRestoreSelection(ReadRange(in));
        } else if (key == "kind") {
            int32_t kind = 0;
            in >> kind;
            paste->SetKind(kind);
        } else if (key == "group") {
            int32_t command = 0;
            in >> command;
            const auto* row = CQZ_Operation_S_Paste::FindGroupCommand(command);
            paste->SetKind(CQZ_Operation_S_Paste::kGroup);
            paste->SetPrefixAndSuffix(row->mPrefix, row->mSuffix);
        } else if (key == "source") {
            paste->SetSourceText(Wide(Rest(in)));
        } else if (key == "characters") {
            for (wchar_t c : std::wstring(Wide(Rest(in)).GetText()))
                paste->AppendCharacter(c);
        } else if (key == "select-pasted") {
            paste->SetSelectsPasted(true);
        } else if (key == "run") {
            int32_t run = 0;
            in >> run;
            paste->SetTypingRun(run);
        } else if (key == "style-sheets") {
            int32_t mode = 0;
            in >> mode;
            auto* sheets = new CQZ_Stream;
            sheets->OpenMemory();
            sheets->WriteString(Wide(Rest(in)));
            sheets->Rewind();
            paste->SetStyleSheetSource(sheets, mode);
        } else if (key == "setting") {
            std::string name;
            in >> name;
            setting.Set(Wide(name).GetText(), Wide(Rest(in)));
        }
    }
    return paste;
}

// The document's own style sheets as its head writes them.
CQZ_String DumpStyleSheets(CQZ_HTMLDocument& document)
{
    CQZ_TestExportContext out;
    document.ExportStyleSheets(out);
    return out.GetText();
}

void WriteStep(CQZ_String& out, const char* step, const SQZ_TestEditResult& result, CQZ_TestPasteDocument& page)
{
    std::string line = std::string("== ") + step + ": " + (result.mDone ? "done" : "nothing done");
    line += " update " + std::to_string(result.mUpdateCode) + " changed " + QZ_TestRangeText(result.mChanged);
    line += " selection " + QZ_TestRangeText(result.mSelection) + "\n";
    out += Wide(line);
    const CQZ_String messages = page.mDelegate.TakeLog();
    if (!messages.IsEmpty()) {
        out += messages;
        out += L"\n";
    }
    out += page.Dump();
    if (page.mDocument.HasStyleSheets()) {
        out += L"style sheets:";
        out += DumpStyleSheets(page.mDocument);
        out += L"\n";
    }
}

class PasteDump : public testing::TestWithParam<QZ_DumpCase>
{
};

// Every child outside tables knows its place among its parent's children: a paste renumbers only from
// where it inserted, so a child it missed would keep an old number.
void ExpectNumberedInPlace(CQZ_Content& content, const char* step)
{
    const bool table = content.IsTable() || content.IsTablePart() || content.IsTableRow();
    for (int32_t i = 0; i < content.GetChildCount(); ++i) {
        CQZ_Content* child = content.GetChildAt(i);
        if (!child)
            continue;
        if (!table) {
            EXPECT_EQ(i, child->GetIndex()) << step;
        }
        ExpectNumberedInPlace(*child, step);
    }
}

} // namespace

// The page after Perform, Undo and Redo, with the ranges and the update each left; an edit that did
// nothing is not kept, so it is neither undone nor redone.
TEST_P(PasteDump, PerformsUndoesAndRedoesAsExpected)
{
    const QZ_DumpCase& dumpCase = GetParam();
    std::string header;
    std::string body;
    ASSERT_TRUE(SplitFixture(QZ_TestReadFile(dumpCase.mInputPath), header, body)) << "the fixture opens with its case";
    CQZ_TestPasteDocument page(Wide(body));
    SQZ_CaseSetting setting;
    std::unique_ptr<CQZ_Operation_S_Paste> paste(ReadCase(header, setting));
    CQZ_String out(L"== before\n");
    out += page.Dump();
    const SQZ_TestEditResult performed = page.Perform(*paste);
    WriteStep(out, "perform", performed, page);
    ExpectNumberedInPlace(*page.mDocument.GetContentAt(0), "perform");
    const bool kept = performed.mDone && paste->IsUndoable();
    out += kept ? L"== kept on the undo chain: yes\n" : L"== kept on the undo chain: no\n";
    if (kept) {
        WriteStep(out, "undo", page.Undo(*paste), page);
        ExpectNumberedInPlace(*page.mDocument.GetContentAt(0), "undo");
        WriteStep(out, "redo", page.Redo(*paste), page);
        ExpectNumberedInPlace(*page.mDocument.GetContentAt(0), "redo");
    }
    QZ_ExpectDumpMatches(dumpCase, out);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PasteDump, testing::ValuesIn(QZ_TestDumpCases(L"Paste", L".html")),
                         QZ_TestDumpCaseName);

// Each step of a fixture's paste, carried out incrementally on a laid-out page by the update it queued,
// leaves the frames a full layout of the result makes: the incremental relayout meets the frames of
// whatever the edit removed (tables, lists, groups) without reading them.
TEST_P(PasteDump, RelaysOutAfterEachStepAsAFullLayoutWould)
{
    const QZ_DumpCase& dumpCase = GetParam();
    std::string header;
    std::string body;
    ASSERT_TRUE(SplitFixture(QZ_TestReadFile(dumpCase.mInputPath), header, body)) << "the fixture opens with its case";
    CQZ_TestPasteDocument page(Wide(body));
    SQZ_CaseSetting setting;
    std::unique_ptr<CQZ_Operation_S_Paste> paste(ReadCase(header, setting));
    page.LayOut();
    auto expectAsFull = [&page](const char* step) {
        const CQZ_String incremental = page.DumpLayout();
        page.LayOutInFull();
        EXPECT_EQ(std::wstring(page.DumpLayout().GetText()), std::wstring(incremental.GetText())) << step;
    };
    const bool done = page.Perform(*paste).mDone;
    expectAsFull("perform");
    if (!done || !paste->IsUndoable())
        return;
    page.Undo(*paste);
    expectAsFull("undo");
    page.Redo(*paste);
    expectAsFull("redo");
}

namespace {

// Every object below the content, in document order.
void CollectObjects(CQZ_Content& content, std::vector<const CQZ_Content*>& out)
{
    out.push_back(&content);
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        if (CQZ_Content* child = content.GetChildAt(i))
            CollectObjects(*child, out);
}

struct SQZ_RedoCase
{
    const char* mName;
    const wchar_t* mPage;
    std::initializer_list<int32_t> mAnchor;
    std::initializer_list<int32_t> mFocus;
    const wchar_t* mSource;
    bool mSameObjects; // the undo kept what it took out and the redo put those objects back
};

} // namespace

// A paste whose children went whole into a block gets the very same objects back at each redo and does not
// read its source again; where the undo cuts text out of paragraphs the redo parses the source again. The
// second round gives the paste another source between its undo and its redo to tell the two apart. Each
// redo of the first round leaves the page and its layout as the first Perform left them.
TEST(PasteRedo, PutsBackWhatTheUndoTookOutWhereItTookChildrenWhole)
{
    const SQZ_RedoCase cases[] = {
        {"paragraphs between blocks", L"<p>One</p><p>Two</p>", {0, 1}, {0, 1}, L"<p>a</p><h2>b</h2><div><p>c</p></div>", true},
        {"a leading empty paragraph is dropped once", L"<p>One</p><p>Two</p>", {0, 1}, {0, 1}, L"<p></p><p></p><p>x</p>",
         true},
        {"an item goes after the item", L"<ul><li>one</li><li>two</li></ul>", {0, 0, 0, 1}, {0, 0, 0, 1},
         L"<li>new</li><li>newer</li>", true},
        {"paragraphs split the target", L"<p>OneTwo</p>", {0, 0, 3}, {0, 0, 3}, L"<p>a</p><p>b</p><p>c</p>", false},
        {"the paste replaces a selection", L"<p>One</p><p>Two</p><p>Three</p>", {0, 1}, {0, 2}, L"<p>a</p><p>b</p>", false},
    };
    for (const SQZ_RedoCase& row : cases) {
        SCOPED_TRACE(row.mName);
        CQZ_TestPasteDocument page(row.mPage);
        page.LayOut();
        CQZ_Operation_S_Paste paste;
        paste.SetKind(CQZ_Operation_S_Paste::kPasteHTML);
        paste.SetSourceText(row.mSource);
        paste.SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(row.mAnchor), QZ_TestPath(row.mFocus)));
        ASSERT_TRUE(page.Perform(paste).mDone);
        const std::wstring performed = page.Dump().GetText();
        std::vector<const CQZ_Content*> objects;
        CollectObjects(*page.mDocument.GetContentAt(0), objects);

        page.Undo(paste);
        EXPECT_TRUE(page.Redo(paste).mDone);
        EXPECT_EQ(performed, std::wstring(page.Dump().GetText()));
        if (row.mSameObjects) {
            std::vector<const CQZ_Content*> after;
            CollectObjects(*page.mDocument.GetContentAt(0), after);
            EXPECT_TRUE(after == objects) << "the redo put back the objects the undo took out";
        }
        const CQZ_String incremental = page.DumpLayout();
        page.LayOutInFull();
        EXPECT_EQ(std::wstring(page.DumpLayout().GetText()), std::wstring(incremental.GetText()));

        page.Undo(paste);
        paste.SetSourceText(L"<p>other</p>");
        EXPECT_TRUE(page.Redo(paste).mDone);
        EXPECT_EQ(row.mSameObjects, performed == std::wstring(page.Dump().GetText()));
    }
}

namespace {

// One typed step of a merge case: the operation class, where the caret is, the character, the run and the view.
struct SQZ_TypedStep
{
    bool mInsertCharacters; // paste-insert-characters, else a kind-3 paste (or kind 1 with mHTML)
    std::initializer_list<int32_t> mCaret;
    wchar_t mCharacter;
    int32_t mRun;
    uintptr_t mOriginator;
    const wchar_t* mHTML = nullptr;
};

CQZ_Operation* MakeTyped(const SQZ_TypedStep& step)
{
    const CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(QZ_TestPath(step.mCaret));
    if (step.mInsertCharacters) {
        auto* typed = new CQZ_Operation_S_PasteInsertCharacters;
        typed->SetSelection(caret);
        typed->SetTypingRun(step.mRun);
        typed->AppendCharacter(step.mCharacter);
        typed->SetOriginator(step.mOriginator);
        return typed;
    }
    auto* paste = new CQZ_Operation_S_Paste;
    paste->SetSelection(caret);
    paste->SetTypingRun(step.mRun);
    paste->SetOriginator(step.mOriginator);
    if (step.mHTML) {
        paste->SetKind(CQZ_Operation_S_Paste::kPasteHTML);
        paste->SetSourceText(step.mHTML);
    } else {
        paste->SetKind(CQZ_Operation_S_Paste::kInsertCharacters);
        paste->AppendCharacter(step.mCharacter);
    }
    return paste;
}

} // namespace

// Typed characters of one run, one view and one way of inserting are one undo step; anything else
// starts a new one. One undo takes the whole run away and puts the caret where it began.
TEST(PasteMerging, OneRunOfTypingIsOneUndoStep)
{
    constexpr uintptr_t kView = 1;
    constexpr uintptr_t kOtherView = 2;
    struct Case
    {
        const char* name;
        std::vector<SQZ_TypedStep> steps;
        int32_t undoSteps;
        const wchar_t* afterOneUndo;
    };
    const Case cases[] = {
        {"pastes of one run", {{false, {0, 0, 5}, L'a', 1, kView}, {false, {0, 0, 6}, L'b', 1, kView}}, 1, L"Hello"},
        {"pastes of two runs", {{false, {0, 0, 5}, L'a', 1, kView}, {false, {0, 0, 6}, L'b', 2, kView}}, 2, L"Helloa"},
        {"pastes of two views", {{false, {0, 0, 5}, L'a', 1, kView}, {false, {0, 0, 6}, L'b', 1, kOtherView}}, 2, L"Helloa"},
        {"typing after an HTML paste of the run",
         {{false, {0, 0, 5}, 0, 1, kView, L"<p>X</p>"}, {false, {0, 0, 6}, L'b', 1, kView}}, 2, L"HelloX"},
        {"typing outside a paragraph, then into one",
         {{false, {0, 1}, L'a', 1, kView}, {false, {0, 0, 5}, L'b', 1, kView}}, 2, L"Hello"},
        {"insert-characters of one run",
         {{true, {0, 0, 5}, L'a', 1, kView}, {true, {0, 0, 6}, L'b', 1, kView}, {true, {0, 0, 7}, L'c', 1, kView}}, 1,
         L"Hello"},
        {"insert-characters of two runs", {{true, {0, 0, 5}, L'a', 1, kView}, {true, {0, 0, 6}, L'b', 2, kView}}, 2,
         L"Helloa"},
        {"insert-characters after a paste of the run", {{false, {0, 0, 5}, L'a', 1, kView}, {true, {0, 0, 6}, L'b', 1, kView}},
         2, L"Helloa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestPasteDocument page(L"<p>Hello</p><p>World</p>");
        CQZ_UndoChain& chain = *page.mEditor.GetUndoChain();
        for (const SQZ_TypedStep& step : c.steps)
            page.mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(MakeTyped(step)), true);
        EXPECT_EQ(c.undoSteps, chain.GetUndoCount());
        const SQZ_TestEditResult undone = page.Undo(*chain.GetUndoTop());
        CQZ_String first;
        static_cast<CQZ_Content_S_Paragraph*>(page.mDocument.GetContentAt(0)->GetChildAt(0))->GetText(first, 0, -1);
        EXPECT_EQ(std::wstring(c.afterOneUndo), first.GetText());
        if (c.undoSteps == 1) {
            EXPECT_EQ("[0,0,5]-[0,0,5]", QZ_TestRangeText(undone.mSelection)) << "the caret goes back where the run began";
        }
    }
}

// Redo after the undo of a merged run inserts every character of it again.
TEST(PasteMerging, RedoOfAMergedRunTypesItAllAgain)
{
    for (bool insertCharacters : {false, true}) {
        SCOPED_TRACE(insertCharacters ? "insert-characters" : "paste");
        CQZ_TestPasteDocument page(L"<p>Hello</p>");
        CQZ_UndoChain& chain = *page.mEditor.GetUndoChain();
        for (int32_t i = 0; i < 3; ++i)
            page.mEditor.GetThread().QueueEvent(
                new CQZ_VEvent_S_PerformOperation(MakeTyped({insertCharacters, {0, 0, 5 + i}, L"xyz"[i], 7, 1})), true);
        ASSERT_EQ(1, chain.GetUndoCount());
        page.Undo(*chain.GetUndoTop());
        const SQZ_TestEditResult redone = page.Redo(*chain.GetUndoTop());
        CQZ_String text;
        static_cast<CQZ_Content_S_Paragraph*>(page.mDocument.GetContentAt(0)->GetChildAt(0))->GetText(text, 0, -1);
        EXPECT_EQ(std::wstring(L"Helloxyz"), text.GetText());
        EXPECT_EQ("[0,0,8]-[0,0,8]", QZ_TestRangeText(redone.mSelection));
    }
}

// Each group command wraps the paragraph at the caret in its element; one undo gives the paragraph back.
TEST(PasteGroupCommands, EachWrapsTheCaretParagraphInItsElement)
{
    struct Case
    {
        int32_t command;
        const char* menuText;
        const char* wrapped; // the first lines of the body's dump after the paste
    };
    const Case cases[] = {
        {QZ_MENU_BLOCK_GROUP_BLOCKQUOTE, "Block Quotation", "4 body\n\t5 blockquote\n\t\t1 p\n"},
        {QZ_MENU_BLOCK_GROUP_DIVISION, "Block", "4 body\n\t20 div\n\t\tstyle position: relative;\n\t\tstyle left: 0px;\n\t\tstyle top: 0px;\n\t\t1 p\n"},
        {QZ_MENU_BLOCK_GROUP_ORDERED_LIST, "Numbered List", "4 body\n\t11 ol\n\t\t16 li\n"},
        {QZ_MENU_BLOCK_GROUP_UNORDERED_LIST, "Bullet List", "4 body\n\t12 ul\n\t\t16 li\n"},
        {QZ_MENU_BLOCK_GROUP_DEFINITION_LIST, "Definition List", "4 body\n\t15 dl\n"},
        {QZ_MENU_BLOCK_GROUP_DIR, "Directory", "4 body\n\t13 dir\n"},
        {QZ_MENU_BLOCK_GROUP_MENU, "Menu", "4 body\n\t14 menu\n"},
        {QZ_MENU_BLOCK_GROUP_PRE, "Preformatted", "4 body\n\t10 pre\n\t\t1 p\n"},
        {QZ_MENU_BLOCK_GROUP_CENTER, "Center", "4 body\n\t33 center\n\t\t1 p\n"},
        {QZ_MENU_BLOCK_GROUP_ADDRESS, "Address", "4 body\n\t2 address\n\t\t1 p\n"},
    };
    int32_t count = 0;
    CQZ_Operation_S_Paste::GetGroupCommands(&count);
    EXPECT_EQ(10, count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuText);
        const auto* row = CQZ_Operation_S_Paste::FindGroupCommand(c.command);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(std::string(c.menuText), QZ_TestNarrow(row->mMenuText));
        CQZ_TestPasteDocument page(L"<p>Hello</p>");
        const CQZ_String before = page.Dump();
        CQZ_Operation_S_Paste paste;
        paste.SetKind(CQZ_Operation_S_Paste::kGroup);
        paste.SetPrefixAndSuffix(row->mPrefix, row->mSuffix);
        paste.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
        page.Perform(paste);
        const std::string after = Plain(page.Dump());
        EXPECT_EQ(0u, after.find(c.wrapped)) << after;
        EXPECT_NE(std::string::npos, after.find("text \"Hello\"")) << after;
        page.Undo(paste);
        EXPECT_EQ(before, page.Dump());
    }
    EXPECT_EQ(nullptr, CQZ_Operation_S_Paste::FindGroupCommand(QZ_MENU_BLOCK_JOIN));
}

// The positioned block's HTML is the setting's, or the built-in sample without it.
TEST(PasteTopLevelSample, ComesFromTheSettingOrTheBuiltInSample)
{
    const wchar_t* key = L"InsertBodyLevelPositionedBlockSample";
    const wchar_t* old = QZ_GetSettingsStore().Lookup(key);
    const CQZ_String kept(old ? old : L"");
    QZ_GetSettingsStore().SetValue(key, L"<div top-level=TRUE></div>");
    EXPECT_EQ(CQZ_String(L"<div top-level=TRUE></div>"), CQZ_Operation_S_Paste::GetTopLevelSample());
    QZ_GetSettingsStore().RemoveValue(key);
    EXPECT_EQ(CQZ_String(CQZ_Operation_S_Paste::kTopLevelSampleFallback), CQZ_Operation_S_Paste::GetTopLevelSample());
    if (old)
        QZ_GetSettingsStore().SetValue(key, kept.GetText());
}
