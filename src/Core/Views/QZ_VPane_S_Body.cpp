// CQZ_VPane_S_Body: building and deleting the chapter's controller, reformatting, view sizes, activation, closing and the editor's notices.
#include "QZ_VPane_S_Body.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VLayout.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"

namespace {

// What a new controller takes from its editor's view settings, one row a value.
using SettingsCopy = void (*)(CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout);
const SettingsCopy kSettingsCopy[] = {
    [](CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout) {
        for (int32_t side = 0; side < 4; ++side)
            layout.mPageGaps[side] = editor.GetPageGap(side);
    },
    [](CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout) {
        layout.SetViewSettingOptions(editor.GetViewSettings());
    },
    [](CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout) { layout.SetPageCap(editor.GetPageLimit()); },
    [](CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout) { layout.SetCompletePageCount(editor.GetPageCount()); },
    [](CQZ_VEditor_S_Document& editor, CQZ_VLayout& layout) { layout.SetExtent(editor.GetLayoutSize()); },
};

// The editor's document lock, held with a document context for one piece of the pane's work.
class CPaneContext
{
public:
    explicit CPaneContext(CQZ_VPane& pane) : mContext(pane.GetThread(), pane.GetUIDelegate())
    {
        if (CQZ_VEditor_S_Document* editor = pane.GetEditor())
            mGuard.Bind(editor->GetDocumentLock());
        mGuard.Lock();
    }
    CQZ_DocumentContext& Get() { return mContext; }

private:
    CQZ_DocumentContext mContext;
    CQZ_VThreadLockGuard mGuard;
};

} // namespace

CQZ_VPane_S_Body::CQZ_VPane_S_Body(CQZ_VEditor_S_Document* editor, CQZ_Content* root, CQZ_VView* view)
    : CQZ_VPane(editor), moRoot(root)
{
    BuildLayout();
    if (view && moLayout)
        moLayout->AddView(view);
}

CQZ_VPane_S_Body::~CQZ_VPane_S_Body()
{
    DestroyWindow();
    delete moLayout;
}

CQZ_Content* CQZ_VPane_S_Body::FindChapterContent() const
{
    if (moRoot)
        return moRoot;
    CQZ_HTMLDocument* document = GetDocument();
    return document && mChapter >= 0 && mChapter < document->GetContentCount() ? document->GetContentAt(mChapter)
                                                                                 : nullptr;
}

// A pane over its own root is laid out by its caller; a chapter pane asks for its reformat. The old controller
// goes first, as its end detaches its views.
void CQZ_VPane_S_Body::BuildLayout()
{
    CQZ_Content* content = FindChapterContent();
    if (!content)
        return;
    const CQZ_Point oldSize = moLayout ? moLayout->GetViewSize() : CQZ_Point();
    KeepWindowlessViews();
    delete moLayout;
    moLayout = new CQZ_VLayout(content);
    moLayout->SetOwnerPane(this);
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        for (SettingsCopy copy : kSettingsCopy)
            copy(*editor, *moLayout);
    for (int32_t i = 0; i < mWaitingViews.GetSize(); ++i) {
        moLayout->AddView(mWaitingViews.GetAt(i));
        mWaitingViews.GetAt(i)->AttachLayout(moLayout);
    }
    mWaitingViews.RemoveAll();
    if (!moWindow)
        CreateWindow();
    moLayout->SetViewSize(moWindow ? GetViewSize() : oldSize);
    AttachWindowViews(*moLayout);
    if (!moRoot)
        RequestReformat();
}

void CQZ_VPane_S_Body::KeepWindowlessViews()
{
    for (int32_t i = 0; moLayout && i < moLayout->GetViewCount(); ++i)
        if (!moLayout->GetViewAt(i)->GetWindow())
            mWaitingViews.Add(moLayout->GetViewAt(i));
}

void CQZ_VPane_S_Body::DeleteLayout()
{
    if (!moLayout)
        return;
    KeepWindowlessViews();
    delete moLayout;
    moLayout = nullptr;
    Repaint();
}

void CQZ_VPane_S_Body::RequestReformat()
{
    if (!moLayout)
        return;
    CPaneContext context(*this);
    CQZ_VThread* thread = GetThread();
    if (!thread)
        return;
    thread->CancelEvents(&context.Get(), kQZ_EventUpdateLayoutsInBackground);
    auto* event = new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kPaneRequest);
    event->GetUpdate().SetTarget(moLayout);
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    thread->RemoveSimilarEvents(*event);
    thread->QueueEvent(event, true);
}

void CQZ_VPane_S_Body::SetViewSize(const CQZ_Point& size)
{
    if (!moLayout)
        return;
    const bool widthChanged = size.GetX() != moLayout->GetViewSize().GetX();
    moLayout->SetViewSize(size);
    if (!widthChanged || moLayout->HasOption(CQZ_VLayout::kPaged) ||
        moLayout->HasOption(CQZ_VLayout::kPageWidthFromStyle))
        return;
    RequestReformat();
}

void CQZ_VPane_S_Body::OnResize()
{
    SetViewSize(GetViewSize());
}

void CQZ_VPane_S_Body::Activate()
{
    if (!moLayout)
        return;
    CPaneContext context(*this);
    CQZ_VViewNotification focused(&context.Get(), CQZ_VEditor_S_Document::kNotifyFocused);
    moLayout->NotifyViews(focused);
    if (focused.mAnswered)
        return;
    CQZ_VViewNotification any(&context.Get(), CQZ_VEditor_S_Document::kNotifyAnyView);
    moLayout->NotifyViews(any);
    if (any.mAnswered && any.moAnsweringView)
        any.moAnsweringView->SetFocus();
}

void CQZ_VPane_S_Body::Close()
{
    delete moLayout;
    moLayout = nullptr;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        editor->RemovePane(this);
    DeferWindowDeletion();
    delete this;
}

bool CQZ_VPane_S_Body::OnLayoutUpdate(CQZ_LayoutUpdate& update)
{
    if (!moLayout || (update.GetTarget() && update.GetTarget() != moLayout))
        return false;
    moLayout->Update(update);
    return true;
}

void CQZ_VPane_S_Body::InvalidateLayout()
{
    if (moLayout)
        moLayout->Invalidate();
}

void CQZ_VPane_S_Body::ForwardToLayout(const CQZ_ContentRange& range, CQZ_DocumentContext* context)
{
    if (moLayout)
        moLayout->RequestUpdate(range, context);
}

void CQZ_VPane_S_Body::NotifyViews(CQZ_VViewNotification& notification)
{
    if (moLayout)
        moLayout->NotifyViews(notification);
}

void CQZ_VPane_S_Body::SendFrameMessage(CQZ_VFrameMessage& message)
{
    if (moLayout)
        moLayout->SendMessage(message);
}
