// CQZ_VPane: making the pane's controller from the editor's settings and handing work to it.
#include "QZ_VPane.h"

#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView.h"

CQZ_VPane::CQZ_VPane(CQZ_VEditor_S_Document* editor) : moEditor(editor), moLayout(nullptr), mChapter(0) {}

CQZ_VPane::CQZ_VPane(CQZ_VEditor_S_Document* editor, CQZ_Content* root, CQZ_VView* view, int32_t chapter)
    : moEditor(editor), moLayout(new CQZ_VLayout(root)), mChapter(chapter)
{
    moLayout->SetOwnerPane(this);
    for (int32_t side = 0; side < 4; ++side)
        moLayout->mPageGaps[side] = editor->GetPageGap(side);
    moLayout->SetViewSettingOptions(editor->GetViewSettings());
    moLayout->SetPageCap(editor->GetPageLimit());
    moLayout->SetCompletePageCount(editor->GetPageCount());
    moLayout->SetExtent(editor->GetLayoutSize());
    if (view)
        moLayout->AddView(view);
}

CQZ_VPane::~CQZ_VPane()
{
    delete moLayout;
}

void CQZ_VPane::Update(CQZ_LayoutUpdate& update)
{
    moLayout->Update(update);
}

void CQZ_VPane::Invalidate()
{
    if (moLayout)
        moLayout->Invalidate();
}

void CQZ_VPane::SendMessage(CQZ_VFrameMessage& message)
{
    moLayout->SendMessage(message);
}

void CQZ_VPane::NotifyViews(CQZ_VViewNotification& notification)
{
    moLayout->NotifyViews(notification);
}
