// CQZ_VPane: making the pane's controller from the editor's settings and handing work to it.
#include "QZ_VPane.h"

#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView.h"

CQZ_VPane::CQZ_VPane(CQZ_VEditor_S_Document* editor) : moEditor(editor), moLayout(nullptr), mChapter(0) {}

CQZ_VPane::CQZ_VPane(CQZ_VEditor_S_Document* editor, CQZ_Content* root, CQZ_VView* view, int32_t chapter)
    : moEditor(editor), moLayout(nullptr), mChapter(chapter)
{
    AttachRoot(root);
    if (view)
        moLayout->AddView(view);
}

void CQZ_VPane::AttachRoot(CQZ_Content* root)
{
    CQZ_VEditor_S_Document* editor = moEditor;
    delete moLayout;
    moLayout = new CQZ_VLayout(root);
    moLayout->SetOwnerPane(this);
    for (int32_t side = 0; side < 4; ++side)
        moLayout->mPageGaps[side] = editor->GetPageGap(side);
    moLayout->SetViewSettingOptions(editor->GetViewSettings());
    moLayout->SetPageCap(editor->GetPageLimit());
    moLayout->SetCompletePageCount(editor->GetPageCount());
    moLayout->SetExtent(editor->GetLayoutSize());
    for (int32_t i = 0; i < mWaitingViews.GetSize(); ++i)
        moLayout->AddView(mWaitingViews.GetAt(i));
    mWaitingViews.RemoveAll();
}

void CQZ_VPane::ReleaseDocument()
{
    if (!moLayout)
        return;
    for (int32_t i = 0; i < moLayout->GetViewCount(); ++i)
        mWaitingViews.Add(moLayout->GetViewAt(i));
    delete moLayout;
    moLayout = nullptr;
}

CQZ_VPane::~CQZ_VPane()
{
    delete moLayout;
}

void CQZ_VPane::Update(CQZ_LayoutUpdate& update)
{
    if (moLayout)
        moLayout->Update(update);
}

void CQZ_VPane::Invalidate()
{
    if (moLayout)
        moLayout->Invalidate();
}

void CQZ_VPane::SendMessage(CQZ_VFrameMessage& message)
{
    if (moLayout)
        moLayout->SendMessage(message);
}

void CQZ_VPane::NotifyViews(CQZ_VViewNotification& notification)
{
    if (moLayout)
        moLayout->NotifyViews(notification);
}
