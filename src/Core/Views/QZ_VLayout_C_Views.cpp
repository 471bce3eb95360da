// CQZ_VLayout: the views a controller tells about its pages, its editor and document, and going away without deleting a view.
#include "QZ_VLayout.h"

#include "QZ_VTableMeasures.h"

#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VPane.h"
#include "QZ_VView.h"

CQZ_VLayout::~CQZ_VLayout()
{
    // The views outlive the layout, so each one drops its pointer to it before the list is
    // emptied.
    for (int32_t i = 0; i < moViews.GetSize(); ++i)
        moViews.GetAt(i)->SetLayout(nullptr);
    moViews.RemoveAll();
}

void CQZ_VLayout::AddView(CQZ_VView* view)
{
    // The list entry and the view's pointer back form one link; RemoveView undoes both halves.
    moViews.Add(view);
    view->SetLayout(this);
}

void CQZ_VLayout::RemoveView(CQZ_VView* view)
{
    const int32_t index = moViews.Find(view);
    // A view that is not in the list keeps whatever layout it has, as it may belong to another.
    if (index < 0)
        return;
    moViews.RemoveAt(index);
    view->SetLayout(nullptr);
    // The pages are packed after the view has left the list, by the range it last showed.
    PackPagesLeft(view->GetShownFirst(), view->GetShownLast());
}

CQZ_VEditor_S_Document* CQZ_VLayout::GetEditor() const
{
    // The editor is reached through the owner pane, so without a pane both this and GetDocument
    // give null, which callers must test.
    return moOwnerPane ? moOwnerPane->GetEditor() : nullptr;
}

CQZ_HTMLDocument* CQZ_VLayout::GetDocument() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor ? editor->GetDocument() : nullptr;
}

void CQZ_VLayout::NotifyViews(CQZ_VViewNotification& notification)
{
    // Views are asked in list order until one answers; the change and update notices below go to
    // all of them.
    for (int32_t i = 0; i < moViews.GetSize() && !notification.mAnswered; ++i)
        moViews.GetAt(i)->HandleNotification(notification);
}

void CQZ_VLayout::NotifyViewsOfChange(CQZ_LayoutUpdate& change)
{
    for (int32_t i = 0; i < moViews.GetSize(); ++i)
        moViews.GetAt(i)->OnLayoutChanged(change);
}

CQZ_VView* CQZ_VLayout::GetViewAt(int32_t index) const
{
    return moViews.GetAt(index);
}

void CQZ_VLayout::NotifyViewsOfUpdate(CQZ_LayoutUpdate& update)
{
    for (int32_t i = 0; i < moViews.GetSize(); ++i)
        moViews.GetAt(i)->OnLayoutUpdated(update);
}
