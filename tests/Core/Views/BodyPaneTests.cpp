// Tests of the Body pane without windows: the settings its controller takes, its chapter, view sizes, reformat requests, layout updates and the pane base's menu routing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_MenuCommandIDs.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"
#include "QZ_VMenu.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "TestViewDocument.h"

namespace {

// Drives body panes of a test document's editor without making a window. AddChapterPane builds
// each pane's layout from a second thread, so the update events that follow stay queued on the
// editor's thread, where the tests peek at, count or remove them. Where a test needs pages laid
// out, it hands a layout update straight to the pane while holding the document lock. Two
// recording subclasses, one of the pane and one of the editor, show how far a menu pick travels
// before someone takes it.
const wchar_t kPage[] = L"<html><body><p>First chapter.</p></body></html>";

// Runs the work on another thread: the events it queues on the editor's thread wait there, as they do while
// that thread is busy.
template <typename F>
void WhileTheEditorIsBusy(F work)
{
    // The join ends the work before the caller looks at the queue, and it also lets the lambdas
    // capture the caller's locals by reference.
    std::thread other(work);
    other.join();
}

// A body pane of the test document's editor, built over its chapter; its reformat stays queued.
CQZ_VPane_S_Body* AddChapterPane(CQZ_TestViewDocument& page, int32_t chapter)
{
    // The pane is passed to AddPane and no caller deletes it.
    auto* pane = new CQZ_VPane_S_Body(&page.mEditor);
    // The chapter has to be set before BuildLayout, which picks the layout's content root by it:
    // with two chapters, 1 gives the second one's content and 2 gives no layout at all.
    pane->SetChapter(chapter);
    page.mEditor.AddPane(pane);
    WhileTheEditorIsBusy([pane] { pane->BuildLayout(); });
    return pane;
}

// Whether an event of the type is queued; the queued ones of it go.
bool TakeQueued(CQZ_VThread& thread, int32_t type)
{
    // The peek comes before the removal, which would otherwise make the answer false every time.
    // The answer says that at least one was queued, not how many.
    const bool queued = thread.PeekEventOfType(type) != nullptr;
    thread.RemoveEvents(type);
    return queued;
}

} // namespace

TEST(BodyPane, ANewControllerTakesEachOfTheEditorsViewSettings)
{
    // Each check reads one value back from the layout. The options check masks out bit 0, which is
    // not the editor's to set: both 0x0A and 0x0B give 0x0A under the mask 0xFE.
    const struct {
        const char* name;
        void (*set)(CQZ_VEditor_S_Document& editor);
        bool (*check)(const CQZ_VLayout& layout);
    } cases[] = {
        {"view options", [](CQZ_VEditor_S_Document& e) { e.SetViewSettings(0x0A); },
         [](const CQZ_VLayout& l) { return (l.GetOptions() & 0xFE) == 0x0A; }},
        {"page cap", [](CQZ_VEditor_S_Document& e) { e.SetPageLimit(3); },
         [](const CQZ_VLayout& l) { return l.GetPageCap() == 3; }},
        {"page count", [](CQZ_VEditor_S_Document& e) { e.SetPageCount(12); },
         [](const CQZ_VLayout& l) { return l.GetCompletePageCount() == 12; }},
        {"layout size", [](CQZ_VEditor_S_Document& e) { e.SetLayoutSize(CQZ_Point(500, 700)); },
         [](const CQZ_VLayout& l) { return l.GetExtent().GetX() == 500 && l.GetExtent().GetY() == 700; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestViewDocument page(kPage);
        // Leaves the pane added next as the editor's only one.
        page.mEditor.DeleteAllPanes();
        CQZ_VPane_S_Body* pane = AddChapterPane(page, 0);
        ASSERT_NE(nullptr, pane->GetLayout());
        // Were the value already there by default, the check after the rebuild would prove
        // nothing.
        EXPECT_FALSE(c.check(*pane->GetLayout())) << "not so before";
        c.set(page.mEditor);
        // The setting went to the editor, and building again is what carries it to the layout. The
        // layout is fetched anew after this rather than kept from before, so the test holds
        // whether or not the build replaces the controller.
        WhileTheEditorIsBusy([pane] { pane->BuildLayout(); });
        EXPECT_TRUE(c.check(*pane->GetLayout()));
        EXPECT_EQ(pane, pane->GetLayout()->GetOwnerPane());
        EXPECT_FALSE(pane->GetLayout()->HasOption(CQZ_VLayout::kInvalid)) << "bit 0 is the controller's own";
    }
}

TEST(BodyPane, SetViewSizeStoresTheSizeAndReformatsOnlyForANewWidthOfAFlowingLayout)
{
    // Every row with a controller starts from a view of 300 by 300, so 400 by 300 is a new width
    // and 300 by 500 only a new height. The two rows with an option set make the same width change
    // as the first and still expect no reformat.
    const struct {
        const char* name;
        CQZ_Point size;
        uint8_t options;
        bool controller;
        bool queued;
    } cases[] = {
        {"width changed", CQZ_Point(400, 300), 0, true, true},
        {"only the height changed", CQZ_Point(300, 500), 0, true, false},
        {"width changed, page layout", CQZ_Point(400, 300), CQZ_VLayout::kPaged, true, false},
        {"width changed, fixed page width", CQZ_Point(400, 300), CQZ_VLayout::kPageWidthFromStyle, true, false},
        {"no controller", CQZ_Point(400, 300), 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestViewDocument page(kPage);
        page.mEditor.DeleteAllPanes();
        // Set before the pane is built, because the layout takes its options from the editor when
        // it is built.
        page.mEditor.SetViewSettings(c.options);
        CQZ_VPane_S_Body* pane = AddChapterPane(page, 0);
        // Without a layout SetViewSize has nowhere to store the size and must return quietly, with
        // nothing queued.
        if (!c.controller)
            pane->DeleteLayout();
        else
            pane->GetLayout()->SetViewSize(CQZ_Point(300, 300));
        // Building the pane may have queued an update of its own. It goes here, so that the last
        // check sees only what SetViewSize queued.
        TakeQueued(page.mEditor.GetThread(), kQZ_EventUpdateLayouts);
        WhileTheEditorIsBusy([pane, &c] { pane->SetViewSize(c.size); });
        if (c.controller) {
            EXPECT_EQ(c.size.GetX(), pane->GetLayout()->GetViewSize().GetX());
            EXPECT_EQ(c.size.GetY(), pane->GetLayout()->GetViewSize().GetY()) << "always stored";
        }
        EXPECT_EQ(c.queued, TakeQueued(page.mEditor.GetThread(), kQZ_EventUpdateLayouts));
    }
}

TEST(BodyPane, TwoReformatsLeaveOnePaneUpdateAimedAtTheControllerAndCancelTheBackgroundLayout)
{
    CQZ_TestViewDocument page(kPage);
    page.mEditor.DeleteAllPanes();
    CQZ_VPane_S_Body* pane = AddChapterPane(page, 0);
    CQZ_VPane_S_Body* other = AddChapterPane(page, 0);
    CQZ_VThread& thread = page.mEditor.GetThread();
    // Drops the updates left from building both panes, since the counts below are of the whole
    // queue.
    thread.RemoveEvents(kQZ_EventUpdateLayouts);
    WhileTheEditorIsBusy([&thread] { thread.QueueEvent(new CQZ_VEvent_S_UpdateLayoutsInBackground, false); });
    // Proves that the background event was waiting, so that its absence after the requests means
    // that they removed it.
    ASSERT_NE(nullptr, thread.PeekEventOfType(kQZ_EventUpdateLayoutsInBackground));

    WhileTheEditorIsBusy([pane] {
        pane->RequestReformat();
        pane->RequestReformat();
    });
    EXPECT_EQ(nullptr, thread.PeekEventOfType(kQZ_EventUpdateLayoutsInBackground)) << "cancelled";
    // The count covers events of every type: a second update for the same pane or a surviving
    // background event would make it 2.
    ASSERT_EQ(1, thread.GetEventCount());
    // The cast relies on the event having been looked up by its type.
    auto* update = static_cast<CQZ_VEvent_S_UpdateLayouts*>(thread.PeekEventOfType(kQZ_EventUpdateLayouts));
    ASSERT_NE(nullptr, update);
    EXPECT_EQ(CQZ_LayoutUpdate::kPaneRequest, update->GetUpdate().GetCode());
    // The target is the pane's layout, not the pane, and this is what keeps the updates of two
    // panes apart.
    EXPECT_EQ(pane->GetLayout(), update->GetUpdate().GetTarget());
    EXPECT_FALSE(update->HasFlag(CQZ_VEvent::kRunInOwnThread));
    WhileTheEditorIsBusy([other] { other->RequestReformat(); });
    EXPECT_EQ(2, thread.GetEventCount()) << "another pane's reformat is another event";
    thread.RemoveEvents(kQZ_EventUpdateLayouts);
}

TEST(BodyPane, ALayoutUpdateWithATargetReachesThatPaneAloneAndOneWithoutReachesEvery)
{
    CQZ_TestViewDocument page(kPage);
    page.mEditor.DeleteAllPanes();
    CQZ_VPane_S_Body* first = AddChapterPane(page, 0);
    CQZ_VPane_S_Body* second = AddChapterPane(page, 0);
    CQZ_VPane_S_Body* bare = AddChapterPane(page, 0);
    // This pane stays in the editor with no layout, to stand for one that can answer neither kind
    // of update.
    bare->DeleteLayout();
    page.mEditor.GetThread().RemoveEvents(kQZ_EventUpdateLayouts);
    CQZ_LayoutUpdate aimed;
    aimed.SetCode(CQZ_LayoutUpdate::kPaneRequest);
    aimed.SetDocumentContext(&page.mContext);
    aimed.SetTarget(second->GetLayout());
    // Held to the end of the test, so that all the OnLayoutUpdate calls below run under the
    // document lock.
    CQZ_VThreadLockHold hold(page.mEditor.GetDocumentLock());
    // The result says whether the pane took the update. The page counts below confirm it: building
    // alone leaves a layout with 0 pages, and only an update that is taken gives it some.
    EXPECT_FALSE(first->OnLayoutUpdate(aimed));
    EXPECT_TRUE(second->OnLayoutUpdate(aimed));
    EXPECT_FALSE(bare->OnLayoutUpdate(aimed));
    EXPECT_EQ(0, first->GetLayout()->GetPageCount());
    EXPECT_GT(second->GetLayout()->GetPageCount(), 0);

    // No target is set on this one, which is what addresses it to every pane with a layout.
    CQZ_LayoutUpdate everyone;
    everyone.SetCode(CQZ_LayoutUpdate::kPaneRequest);
    everyone.SetDocumentContext(&page.mContext);
    EXPECT_TRUE(first->OnLayoutUpdate(everyone));
    EXPECT_TRUE(second->OnLayoutUpdate(everyone));
    EXPECT_FALSE(bare->OnLayoutUpdate(everyone)) << "no controller";
    EXPECT_GT(first->GetLayout()->GetPageCount(), 0);
}

namespace {

// A pane that runs the commands it is told to and records what it was offered.
class CRecordingPane : public CQZ_VPane_S_Body
{
public:
    using CQZ_VPane_S_Body::CQZ_VPane_S_Body;
    // Notes the call before answering, so a refused command is recorded too. The answer is
    // whatever the test has set, and false passes the command on to the editor.
    bool DoCommand(CQZ_VCommandRecord& record) override
    {
        mSeen.push_back(record.mRequester);
        mArgument = record.mLabel.GetText();
        return mAnswer;
    }
    bool mAnswer = false;
    std::vector<int32_t> mSeen;
    std::wstring mArgument;
};

// Records as the pane does, but answers with a number: 0 lets the command go on to the
// application, and the 1 that the test uses ends the search.
class CRecordingEditor : public CQZ_VEditor_S_Document
{
public:
    using CQZ_VEditor_S_Document::CQZ_VEditor_S_Document;
    int32_t DoCommand(CQZ_VCommandRecord& record) override
    {
        mSeen.push_back(record.mRequester);
        mArgument = record.mLabel.GetText();
        return mAnswer;
    }
    int32_t mAnswer = 0;
    std::vector<int32_t> mSeen;
    std::wstring mArgument;
};

} // namespace

TEST(PaneBase, AMenuItemGoesToThePaneThenTheEditorThenTheApplication)
{
    // Exit is the application's own command: with no editor in its list it closes nothing and counts as run.
    constexpr int32_t kOther = 987654;
    // The editor's call count shows where the search stopped. It is 0 when the pane took the
    // command and 1 otherwise, also when the application took it or nobody did. The command 987654
    // stands for one that the application does not know, so with both recorders refusing, the
    // result is false.
    const struct {
        const char* name;
        int32_t command;
        bool pane;
        bool editor;
        bool result;
        size_t editorCalls;
    } cases[] = {
        {"handled by the pane", kOther, true, false, true, 0},
        {"handled by the editor", kOther, false, true, true, 1},
        {"handled by the application", QZ_MENU_EXIT, false, false, true, 1},
        {"handled by none", kOther, false, false, false, 1},
    };
    ASSERT_NE(nullptr, CQZ_VApplication::GetApplication());
    // The Exit row depends on this: with an editor in the application's list, the command would
    // have something to close.
    ASSERT_EQ(0, CQZ_VApplication::GetApplication()->GetEditorCount());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_RecordingDelegate delegate;
        // The delegate, the editor and the pane are declared in this order because each is given a
        // pointer to the one before; they are destroyed in reverse, the pane first.
        CRecordingEditor editor(&delegate);
        CRecordingPane pane(&editor);
        pane.mAnswer = c.pane;
        editor.mAnswer = c.editor ? 1 : 0;
        CQZ_VMenu menu;
        CQZ_VMenuItem* item = menu.AppendItem(L"Item", 1, true, c.command);
        // The argument set on the item is expected to arrive as the text of the command record's
        // label.
        item->SetArgument(L"the argument");
        EXPECT_EQ(c.result, pane.DoMenuItem(*item));
        // The pane is asked exactly once in every row, whoever takes the command in the end.
        ASSERT_EQ(1u, pane.mSeen.size());
        EXPECT_EQ(7, pane.mSeen[0]) << "the menu-pick requester";
        EXPECT_EQ(L"the argument", pane.mArgument);
        ASSERT_EQ(c.editorCalls, editor.mSeen.size());
        if (c.editorCalls) {
            EXPECT_EQ(7, editor.mSeen[0]);
            EXPECT_EQ(L"the argument", editor.mArgument);
        }
    }
}

TEST(PaneBase, WithoutAWindowThePaneHasNoFocusAndKeepsTheOtherBits)
{
    CQZ_RecordingDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    CQZ_VPane_S_Body pane(&editor);
    EXPECT_EQ(nullptr, pane.GetHWND());
    // All bits start set so that a change to any of them shows: only bit 0, the focus, may be
    // cleared, which turns 0xFF into 0xFE.
    uint8_t flags = 0xFF;
    EXPECT_TRUE(pane.GetFocusState(flags));
    EXPECT_EQ(0xFE, flags);
    EXPECT_EQ(CQZ_VPane::kBodyPane, pane.GetKind());
    // These three calls have no result to check; the test is that they return when there is no
    // window.
    pane.Repaint();
    pane.Raise();
    pane.SetTitle(L"nothing happens");
}

TEST(BodyPane, AChapterPaneLaysOutItsOwnTopLevelContentAndNoneBeyondTheLast)
{
    CQZ_TestViewDocument page(L"<html><body><div class=\"chapter\"><p>First.</p></div>"
                              L"<div class=\"chapter\"><p>Second.</p></div></body></html>");
    page.mEditor.DeleteAllPanes();
    // The two divs must become two top-level contents, with indices 0 and 1, or index 2 below
    // would not be the first one past the end.
    ASSERT_EQ(2, page.mDocument.GetContentCount());
    CQZ_VPane_S_Body* second = AddChapterPane(page, 1);
    ASSERT_NE(nullptr, second->GetLayout());
    EXPECT_EQ(page.mDocument.GetContentAt(1), second->GetLayout()->GetContentRoot());
    CQZ_VPane_S_Body* beyond = AddChapterPane(page, 2);
    // A chapter past the last leaves the pane without a layout, rather than falling back to
    // another chapter.
    EXPECT_EQ(nullptr, beyond->GetLayout());
    page.mEditor.GetThread().RemoveEvents(kQZ_EventUpdateLayouts);

    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kPaneRequest);
    update.SetDocumentContext(&page.mContext);
    CQZ_VThreadLockHold hold(page.mEditor.GetDocumentLock());
    EXPECT_TRUE(second->OnLayoutUpdate(update));
    EXPECT_GT(second->GetLayout()->GetPageCount(), 0);
}
