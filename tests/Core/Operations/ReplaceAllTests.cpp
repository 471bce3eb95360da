// The replace-all operation: its replacements, its one undo step, a failing paste, the directions and what it queues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Operation_S_ReplaceAll.h"
#include "QZ_Parser.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VThread.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

// The document's paragraphs' text, "|" between paragraphs; an inline element shows as "<tag>".
void AppendText(CQZ_Content& content, std::string& text)
{
    if (content.IsParagraph()) {
        const auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(content);
        if (!text.empty())
            text += "|";
        for (int32_t i = 0; i < paragraph.GetCharacterCount(); ++i) {
            CQZ_Content* element = paragraph.GetText()[i] == 1 ? paragraph.GetElementAt(i) : nullptr;
            text += element ? "<" + QZ_TestNarrow(element->GetTagName()) + ">"
                            : std::string(1, static_cast<char>(paragraph.GetText()[i]));
        }
        return;
    }
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        AppendText(*content.GetChildAt(i), text);
}

// A page in an editor whose thread runs each event inside its queueing call.
class CReplacePage
{
public:
    explicit CReplacePage(const wchar_t* html) : mEditor(&mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(html, mDocument);
        mEditor.SetDocument(&mDocument);
        mEditor.GetThread().RunHere();
    }
    ~CReplacePage()
    {
        mEditor.GetUndoChain()->Clear();
        mEditor.SetDocument(nullptr);
    }

    std::string Text()
    {
        std::string text;
        for (int32_t i = 0; i < mDocument.GetContentCount(); ++i)
            AppendText(*mDocument.GetContentAt(i), text);
        return text;
    }
    // Issues a replace-all as the Replace All command does and answers its count.
    int32_t Replace(const wchar_t* pattern, const wchar_t* replacement, bool backward = false, bool html = false,
                    bool unix = false)
    {
        auto* operation = new CQZ_Operation_S_ReplaceAll;
        CQZ_FindReplace& state = operation->GetFindState();
        state.SetFindString(pattern);
        state.SetReplaceString(replacement);
        state.SetBackward(backward);
        state.SetOption(CQZ_FindReplace::kReplaceIsHTML, html);
        state.SetOption(CQZ_FindReplace::kUseRegExp, unix);
        state.SetOption(CQZ_FindReplace::kUnixSyntax, unix);
        operation->SetFlag(CQZ_Operation::kUndoable, true);
        operation->PostCreate();
        int32_t count = -1;
        mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(operation), true);
        // The chain keeps a performed operation; one that did nothing is gone.
        if (CQZ_Operation* top = Chain().GetUndoTop())
            if (top->GetTypeCode() == kQZ_OperationReplaceAll)
                count = static_cast<CQZ_Operation_S_ReplaceAll*>(top)->GetFindState().GetReplacementCount();
        return count;
    }
    CQZ_UndoChain& Chain() { return *mEditor.GetUndoChain(); }

    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
};

class ReplaceAll : public ::testing::Test
{
protected:
    ~ReplaceAll() override { CQZ_Operation_S_ReplaceAll::SetFailingPasteForTests(0); }
};

TEST_F(ReplaceAll, ReplacesEveryMatchInOneUndoStepThatUndoAndRedoMove)
{
    CReplacePage page(L"<p>aaa</p><p>xa</p>");
    EXPECT_EQ(page.Replace(L"a", L"b"), 4);
    EXPECT_EQ(page.Text(), "bbb|xb");
    EXPECT_EQ(page.Chain().GetUndoCount(), 1);
    page.mEditor.Undo();
    EXPECT_EQ(page.Text(), "aaa|xa");
    EXPECT_EQ(page.Chain().GetUndoCount(), 0);
    page.mEditor.Redo();
    EXPECT_EQ(page.Text(), "bbb|xb");
    page.mEditor.Undo();
    EXPECT_EQ(page.Text(), "aaa|xa") << "the kept pastes undo a redo too";
}

TEST_F(ReplaceAll, NeverFindsItsOwnReplacementsEitherWay)
{
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward);
        CReplacePage page(L"<p>aaa</p>");
        EXPECT_EQ(page.Replace(L"a", L"aa", backward), 3);
        EXPECT_EQ(page.Text(), "aaaaaa");
        page.mEditor.Undo();
        EXPECT_EQ(page.Text(), "aaa");
    }
}

TEST_F(ReplaceAll, APatternMatchingNothingIsNoMatch)
{
    CReplacePage page(L"<p>bab</p>");
    EXPECT_EQ(page.Replace(L"a*", L"x", false, false, true), 1);
    EXPECT_EQ(page.Text(), "bxb");
}

TEST_F(ReplaceAll, TheReplacementIsHTMLOnlyWhenMarked)
{
    CReplacePage html(L"<p>a</p>");
    html.Replace(L"a", L"<img src=\"x.gif\">", false, true);
    EXPECT_EQ(html.Text(), "<img>");
    CReplacePage text(L"<p>a</p>");
    text.Replace(L"a", L"<b>x</b>");
    EXPECT_EQ(text.Text(), "<b>x</b>");
}

TEST_F(ReplaceAll, NoMatchChangesNothingAndCountsZero)
{
    CReplacePage page(L"<p>abc</p>");
    EXPECT_EQ(page.Replace(L"z", L"y"), 0);
    EXPECT_EQ(page.Text(), "abc");
}

// The third paste fails: the two before it stay, as one undo step, and the document is modified.
TEST_F(ReplaceAll, APasteFailingHalfWayKeepsWhatWasReplacedUndoably)
{
    CReplacePage page(L"<p>aaaa</p>");
    page.mDocument.SetModified(false);
    CQZ_Operation_S_ReplaceAll::SetFailingPasteForTests(3);
    EXPECT_EQ(page.Replace(L"a", L"b"), 2);
    EXPECT_EQ(page.Text(), "bbaa");
    EXPECT_TRUE(page.mDocument.IsModified());
    EXPECT_EQ(page.Chain().GetUndoCount(), 1);
    page.mEditor.Undo();
    EXPECT_EQ(page.Text(), "aaaa");
}

// Records what the views hear of an operation: the notice after its Perform and the update passes' codes and ranges.
class CQZ_TellingView : public CQZ_VView
{
public:
    void NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection) override
    {
        ++mNotices;
        CQZ_VView::NoteOperation(originator, resultingSelection);
    }
    void OnSelectionUpdated(CQZ_LayoutUpdate& update) override
    {
        mCodes.push_back(update.GetCode());
        mRanges.push_back(update.GetStartPosition().GetRange());
        CQZ_VView::OnSelectionUpdated(update);
    }
    int32_t mNotices = 0;
    std::vector<int32_t> mCodes;
    std::vector<CQZ_ContentRange> mRanges;
};

// The views are told once, and one pasted update reaches over every replacement.
TEST_F(ReplaceAll, TheViewsHearOnceAndOneUpdateCoversEveryReplacement)
{
    CQZ_TestViewDocument page(L"<p>aaa</p><p>xa</p><p>b</p>");
    CQZ_TellingView view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    auto* operation = new CQZ_Operation_S_ReplaceAll;
    operation->GetFindState().SetFindString(L"a");
    operation->GetFindState().SetReplaceString(L"yy");
    operation->SetFlag(CQZ_Operation::kUndoable, true);
    operation->PostCreate();
    page.mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(operation), true);
    EXPECT_EQ(view.mNotices, 1);
    ASSERT_EQ(view.mCodes.size(), 1u);
    EXPECT_EQ(view.mCodes[0], CQZ_LayoutUpdate::kPasted);
    CQZ_ContentRange range = view.mRanges[0];
    range.Reorder();
    EXPECT_TRUE(range.GetStart().IsEqual(QZ_TestPath({0, 0, 0})));
    EXPECT_TRUE(range.GetEnd().IsEqual(QZ_TestPath({0, 1, 3}))) << "the end of the last replacement";
    page.Layout().RemoveView(&view);
}

} // namespace
