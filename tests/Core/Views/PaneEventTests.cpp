// Tests of the pane events and the frame commands an embedded editor forwards: which panes of an editor each reaches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentTestTree.h"
#include "QZ_Clock.h"
#include "QZ_DocumentContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ForwardCommand.h"
#include "QZ_VEvent_S_UpdateFrameSetLayouts.h"
#include "QZ_VEvent_S_UpdateFrameSetViews.h"
#include "QZ_VEvent_S_UpdateSource.h"
#include "QZ_VEvent_S_UpdateStyleSheetViews.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VPane_S_StyleSheet.h"
#include "QZ_VThread.h"
#include "TestSupport.h"

namespace {

// Notes the traces and status-line texts it is given.
class CQZ_NotingDelegate : public CQZ_UIDelegate
{
public:
    void Trace(const wchar_t* text) override { mLog += L"trace:" + std::wstring(text) + L";"; }
    void SetStatusText(const wchar_t* text) override { mLog += L"line:" + std::wstring(text) + L";"; }

    std::wstring mLog;
};

// Frames and style-sheet panes that note their redraws and invalidations by name.
class CQZ_NotingFramesPane : public CQZ_VPane_S_Frames
{
public:
    CQZ_NotingFramesPane(CQZ_VEditor_S_Document* editor, std::wstring& log) : CQZ_VPane_S_Frames(editor), mLog(log) {}
    void Update() override { mLog += L"frames redrawn;"; }

private:
    std::wstring& mLog;
};

class CQZ_NotingStyleSheetPane : public CQZ_VPane_S_StyleSheet
{
public:
    CQZ_NotingStyleSheetPane(CQZ_VEditor_S_Document* editor, const wchar_t* url, std::wstring& log)
        : CQZ_VPane_S_StyleSheet(editor, MakeLink(url)), mLog(log)
    {
    }
    void Update() override { mLog += L"sheet redrawn;"; }
    void Invalidate() override { mLog += L"invalidated " + std::wstring(GetLink().GetURL().GetText().GetText()) + L";"; }

    static CQZ_Link MakeLink(const wchar_t* url)
    {
        CQZ_Link link;
        if (*url)
            link.SetURL(CQZ_URL(url, false));
        return link;
    }

private:
    std::wstring& mLog;
};

// A document editor whose document has two chapters and may get a frame set.
class PaneEvents : public ::testing::Test
{
protected:
    PaneEvents() : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_ParserMessages messages;
        for (const wchar_t* text : {L"one", L"two"}) {
            auto* chapter = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
            chapter->AppendChild(QZ_TestParagraph(text));
            chapter->RenumberChildren();
            mDocument.FinishLastChapter(messages);
        }
        mEditor.SetDocument(&mDocument);
    }

    // The kinds of the editor's panes in order, with a body pane's chapter and a frames pane's selection.
    std::string Panes()
    {
        std::string panes;
        for (int32_t i = 0; i < mEditor.GetPaneCount(); ++i) {
            CQZ_VPane* pane = mEditor.GetPaneAt(i);
            if (pane->GetKind() == CQZ_VPane::kBodyPane)
                panes += "body " + std::to_string(static_cast<CQZ_VPane_S_Body*>(pane)->GetChapter()) + ";";
            else if (pane->GetKind() == CQZ_VPane::kFramesPane)
                panes += "frames " + QZ_TestPathText(static_cast<CQZ_VPane_S_Frames*>(pane)->GetSelection()) + ";";
            else
                panes += "kind " + std::to_string(pane->GetKind()) + ";";
        }
        return panes;
    }

    std::wstring mLog;
    CQZ_NotingDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
};

} // namespace

// The frames pane is made once and follows the changed frame; once the frame set is gone the first
// chapter shows and the frames pane stays, emptied.
TEST_F(PaneEvents, AFrameSetChangeShowsTheFramesPaneOnTheFrameAndItsRemovalTheFirstChapter)
{
    mDocument.SetFrameSet(new CQZ_FrameItem_S_FrameSet);
    const std::pair<CQZ_IntArray, std::string> steps[] = {
        {QZ_TestPath({1, 0}), "frames [1,0];"},
        {QZ_TestPath({2}), "frames [2];"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.second);
        CQZ_VEvent_S_UpdateFrameSetLayouts(step.first).ProcessEvent(mContext);
        EXPECT_EQ(step.second, Panes());
    }
    mDocument.SetFrameSet(nullptr);
    CQZ_VEvent_S_UpdateFrameSetLayouts(QZ_TestPath({0})).ProcessEvent(mContext);
    EXPECT_EQ("frames [2];body 0;", Panes());
    CQZ_VEvent_S_UpdateFrameSetLayouts(QZ_TestPath({0})).ProcessEvent(mContext);
    EXPECT_EQ("frames [2];body 0;", Panes()) << "the body pane is raised, not made again";
}

// The Frameset entry stays disabled until the document has a frame set; updating the entries enables it then.
TEST_F(PaneEvents, TheFramesetEntryIsEnabledOnceTheDocumentHasAFrameSet)
{
    mEditor.BuildWindowEntries();
    TQZ_ObjectArray<CQZ_Link>& entries = mEditor.GetWindowEntries();
    ASSERT_EQ(entries.GetSize(), 4) << "two chapters, the Source and the Frameset";
    CQZ_Link& frameset = *entries.GetAt(3);
    ASSERT_EQ(std::wstring(frameset.GetTitle().GetText()), L"Frameset");
    EXPECT_TRUE(frameset.GetFlag());
    mDocument.SetFrameSet(new CQZ_FrameItem_S_FrameSet);
    mEditor.UpdateWindowEntries();
    EXPECT_FALSE(frameset.GetFlag());
    mDocument.SetFrameSet(nullptr);
    mEditor.UpdateWindowEntries();
    EXPECT_TRUE(frameset.GetFlag());
}

TEST_F(PaneEvents, FrameSetViewsRedrawOnlyTheFramesPanesAndClearTheStatusLine)
{
    mEditor.ShowBodyPane(1, true, false);
    mEditor.AddPane(new CQZ_NotingFramesPane(&mEditor, mLog));
    mEditor.AddPane(new CQZ_NotingStyleSheetPane(&mEditor, L"http://127.0.0.1/a.css", mLog));
    mDelegate.mLog.clear(); // the new body pane's own layout has shown its texts
    CQZ_VEvent_S_UpdateFrameSetViews().ProcessEvent(mContext);
    EXPECT_EQ(L"frames redrawn;", mLog);
    EXPECT_EQ(L"line:;", mDelegate.mLog);
}

TEST_F(PaneEvents, StyleSheetViewsRefreshThePaneOfTheirLinkOrEveryPaneForAnEmptyURL)
{
    mEditor.AddPane(new CQZ_NotingStyleSheetPane(&mEditor, L"http://127.0.0.1/a.css", mLog));
    mEditor.AddPane(new CQZ_NotingStyleSheetPane(&mEditor, L"http://127.0.0.1/b.css", mLog));
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"http://127.0.0.1/b.css", L"invalidated http://127.0.0.1/b.css;"},
        {L"", L"invalidated http://127.0.0.1/a.css;invalidated http://127.0.0.1/b.css;"},
        {L"http://127.0.0.1/c.css", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.first));
        mLog.clear();
        mDelegate.mLog.clear();
        CQZ_VEvent_S_UpdateStyleSheetViews(CQZ_NotingStyleSheetPane::MakeLink(c.first)).ProcessEvent(mContext);
        EXPECT_EQ(c.second, mLog);
        EXPECT_EQ(L"line:;", mDelegate.mLog);
        EXPECT_EQ(2, mEditor.GetPaneCount()) << "no pane is made for a link without one";
    }
}

// The source pane reads the stream from its start; only a verbose user sees the trace.
TEST_F(PaneEvents, UpdateSourceRewindsTheStreamForTheSourcePaneAndTracesOnlyWhenVerbose)
{
    mEditor.AddPane(new CQZ_VPane_S_Source(&mEditor));
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        QZ_SetBoolSetting(kQZ_KeyVerbose, verbose);
        mDelegate.mLog.clear();
        auto* stream = new CQZ_Stream;
        CQZ_Stream::TakeReference(stream);
        ASSERT_TRUE(stream->OpenText(L"<p>new</p>"));
        stream->SeekRelative(stream->GetByteLength());
        ASSERT_NE(0, stream->GetPosition());
        {
            CQZ_VEvent_S_UpdateSource event(stream);
            event.ProcessEvent(mContext);
        }
        CQZ_Stream shown;
        shown.OpenMemory();
        mEditor.GetSourceText(shown);
        shown.Rewind();
        CQZ_String text;
        shown.ReadAll(text);
        EXPECT_EQ(std::wstring(L"<p>new</p>"), text.GetText()) << "the pane read the stream from its start";
        EXPECT_EQ(1, stream->GetRefCount()) << "the event let its reference go";
        EXPECT_EQ(verbose ? L"trace:Loading new source.\n;" : L"", mDelegate.mLog);
        CQZ_Stream::DropReference(stream);
    }
    QZ_SetBoolSetting(kQZ_KeyVerbose, false);
}

// Without a source pane the stream belongs to the parse, which may be reading it on its own thread already.
TEST_F(PaneEvents, UpdateSourceWithoutASourcePaneLeavesTheStreamWhereItIs)
{
    auto* stream = new CQZ_Stream;
    CQZ_Stream::TakeReference(stream);
    ASSERT_TRUE(stream->OpenText(L"<p>parsed</p>"));
    stream->SeekRelative(4);
    const int32_t position = stream->GetPosition();
    {
        CQZ_VEvent_S_UpdateSource event(stream);
        event.ProcessEvent(mContext);
    }
    EXPECT_EQ(position, stream->GetPosition());
    EXPECT_EQ(1, stream->GetRefCount()) << "the event let its reference go";
    CQZ_Stream::DropReference(stream);
}

namespace {

// An editor of another class than the document editor.
class CQZ_OtherEditor : public CQZ_VEditor
{
public:
    void OnIdle() override {}
    bool Close() override { return true; }
    bool Destroy() override { return true; }
    bool CloseAsking() override { return true; }
    HWND__* GetWindowHandle() const override { return nullptr; }
    void UpdateWindowTitle() override {}
    void BringToTop() override {}
    void SetStatusText(const wchar_t*) override {}
    void SetProgress(const CQZ_VEventStatus&) override {}
    void UpdateCommandState(CQZ_VCommandRecord&) override {}
    bool RouteToToolbars(CQZ_VCommandRecord&) override { return false; }
};

} // namespace

// An embedded frame editor's command reaches only a document editor around it, and runs there once its
// 100 ms have passed: the parent's frames pane, made for it, selects the embedded editor's frame.
TEST(ForwardCommand, ReachesOnlyADocumentParentAndSelectsTheFrameThereAfter100Milliseconds)
{
    CQZ_VEditor_S_Document embedded;
    embedded.SetEmbedded(true);
    embedded.SetFramePath(QZ_TestPath({0, 1}));
    EXPECT_FALSE(embedded.ForwardFrameCommand(CQZ_VEvent_S_ForwardCommand::kSplitFrame)) << "no parent";
    CQZ_OtherEditor other;
    embedded.SetParentEditor(&other);
    EXPECT_FALSE(embedded.ForwardFrameCommand(CQZ_VEvent_S_ForwardCommand::kSplitFrame));
    EXPECT_EQ(0, other.GetThread().GetEventCount());

    CQZ_VEditor_S_Document parent;
    embedded.SetParentEditor(&parent);
    QZ_HoldClocks(1000000, 12, 0, 0, 0);
    EXPECT_TRUE(embedded.ForwardFrameCommand(CQZ_VEvent_S_ForwardCommand::kEditFrameProperties));
    ASSERT_EQ(1, parent.GetThread().GetEventCount()) << "queued from this thread, it waits for its moment";
    auto* event = static_cast<CQZ_VEvent_S_ForwardCommand*>(parent.GetThread().PeekEvent());
    EXPECT_EQ(CQZ_VEvent_S_ForwardCommand::kEditFrameProperties, event->GetCommand());
    QZ_AdvanceClocks(99);
    parent.GetThread().PumpEvent();
    EXPECT_EQ(1, parent.GetThread().GetEventCount());
    QZ_AdvanceClocks(1);
    parent.GetThread().PumpEvent();
    QZ_ReleaseClocks();
    EXPECT_EQ(0, parent.GetThread().GetEventCount());
    ASSERT_NE(nullptr, parent.FindFramesPane());
    EXPECT_EQ("[0,1]", QZ_TestPathText(parent.FindFramesPane()->GetSelection()));
    EXPECT_EQ(1, parent.GetPaneCount());
}
