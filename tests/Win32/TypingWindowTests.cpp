// Tests of typing through the real document view window: characters and keys as window messages, and one undo step per typing run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ContentTestTree.h"
#include "QP_Windows.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Operation.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_UndoChain.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VView_S_Editor.h"
#include "TestEditViewFrame.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

CQZ_VView_S_Editor* MakeEditorView()
{
    return new CQZ_VView_S_Editor;
}

// A page in a real text frame whose document view windows make real editor views.
class TypingWindows : public testing::Test
{
protected:
    // The maker is shared by all document view windows, so the destructor puts the earlier one
    // back for later tests. The frame member is constructed before this call, which is early
    // enough because its window is made only in `Open`.
    TypingWindows() : mPrevious(CQP_Window_S_EditView_S_Document::SetViewMaker(MakeEditorView)) {}
    ~TypingWindows() override { CQP_Window_S_EditView_S_Document::SetViewMaker(mPrevious); }

    // Opens the frame, paints once so that the view exists, and puts the caret at the path.
    CQZ_VView_S_Editor* Open(std::initializer_list<int32_t> caret)
    {
        if (!mFrame.Open())
            return nullptr;
        // `UpdateWindow` sends WM_PAINT only when something is invalid, so the window is
        // invalidated first.
        InvalidateRect(mFrame.Handle(), nullptr, FALSE);
        UpdateWindow(mFrame.Handle());
        CQZ_VView_S_Editor* view = mFrame.Window().GetView();
        // The path runs from chapter to paragraph to character offset: {0, 0, 5} is the end of
        // "Hello".
        if (view)
            view->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath(caret)));
        return view;
    }
    std::string FirstText()
    {
        CQZ_String text;
        auto* chapter = mFrame.mDocument.mDocument.GetContentAt(0);
        // The cast is unchecked, so the first child of the first chapter must be a paragraph. The
        // range 0 to -1 takes its whole text.
        static_cast<CQZ_Content_S_Paragraph*>(chapter->GetChildAt(0))->GetText(text, 0, -1);
        return QZ_TestNarrow(text.GetText());
    }
    int32_t ParagraphCount() { return mFrame.mDocument.mDocument.GetContentAt(0)->GetChildCount(); }
    int32_t UndoSteps() { return mFrame.mDocument.mEditor.GetUndoChain()->GetUndoCount(); }
    void Undo()
    {
        // The tests read the text straight after `Undo`, so the operation must have run by the
        // time this call returns.
        mFrame.mDocument.mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(new CQZ_Operation_S_Undo), true);
    }
    // Sent and not posted, so the character is handled before the call returns and no message loop
    // is needed. The 1 is the repeat count.
    void Type(wchar_t character) { SendMessageW(mFrame.Handle(), WM_CHAR, character, 1); }

    CQZ_TestEditViewFrame mFrame{L"<p>Hello</p>", 400, 300};
    CQP_Window_S_EditView_S_Document::ViewMaker mPrevious;
};

} // namespace

TEST_F(TypingWindows, TypedCharactersAreOneUndoStep)
{
    CQZ_VView_S_Editor* view = Open({0, 0, 5});
    QZ_REQUIRE_WINDOW(view != nullptr);
    for (wchar_t character : {L'a', L'b', L'c'})
        Type(character);
    EXPECT_EQ("Helloabc", FirstText());
    EXPECT_EQ(1, UndoSteps());
    Undo();
    EXPECT_EQ("Hello", FirstText());
}

TEST_F(TypingWindows, AFocusChangeBetweenCharactersStartsANewStep)
{
    CQZ_VView_S_Editor* view = Open({0, 0, 5});
    QZ_REQUIRE_WINDOW(view != nullptr);
    Type(L'a');
    Type(L'b');
    // Called on the view directly, so the test does not depend on which window has the real focus.
    // The first two characters form one step and the third another.
    view->OnFocusOut();
    view->OnFocusIn();
    Type(L'c');
    EXPECT_EQ("Helloabc", FirstText());
    EXPECT_EQ(2, UndoSteps());
}

TEST_F(TypingWindows, ReturnAndBackspaceEditTheDocument)
{
    CQZ_VView_S_Editor* view = Open({0, 0, 2});
    QZ_REQUIRE_WINDOW(view != nullptr);
    // No message loop translates these key messages, so no WM_CHAR follows and the edits come from
    // WM_KEYDOWN alone. Return at offset 2 splits "Hello" into "He" and "llo"; Backspace at the
    // start of the second joins them again.
    SendMessageW(mFrame.Handle(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(2, ParagraphCount());
    EXPECT_EQ("He", FirstText());
    SendMessageW(mFrame.Handle(), WM_KEYDOWN, VK_BACK, 1);
    EXPECT_EQ(1, ParagraphCount());
    EXPECT_EQ("Hello", FirstText());
    // Backspace is a step of its own and does not cancel the one made by Return.
    EXPECT_EQ(2, UndoSteps());
}
