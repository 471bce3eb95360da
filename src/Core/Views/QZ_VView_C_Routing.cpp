// CQZ_VView: the route of a picked menu item and of an item's update: the view, the body pane, the editor, the application.
#include "QZ_VView.h"

#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"
#include "QZ_VPane.h"

bool CQZ_VView::DoMenuItem(const CQZ_VMenuItem& item)
{
    return RouteMenuItem(item);
}

// An item with a submenu only opens it. The record says it comes from a menu both as its reason and as its requester.
bool CQZ_VView::RouteMenuItem(const CQZ_VMenuItem& item)
{
    if (item.IsSubmenu())
        return false;
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mCommandID = item.GetCommandID();
    record.mRequester = CQZ_VCommandRecord::kRequesterMenu;
    record.mLabel = item.GetPickArgument();
    if (!item.GetArgument().IsEmpty())
        record.mArgumentFlags = CQZ_VCommandRecord::kLabelIsArgument;
    if (DoCommand(record))
        return true;
    if (CQZ_VPane* pane = GetPane(); pane && pane->DoCommand(record))
        return true;
    if (CQZ_VEditor_S_Document* editor = GetEditor(); editor && editor->DoCommand(record))
        return true;
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->DoCommand(record) != 0;
}

bool CQZ_VView::RouteUpdateCommand(CQZ_VCommandRecord& record)
{
    auto* view = static_cast<CQZ_VView*>(record.moHookContext);
    if (!view)
        return false;
    if (view->UpdateCommand(record))
        return true;
    if (CQZ_VPane* pane = view->GetPane(); pane && pane->UpdateCommand(record))
        return true;
    if (CQZ_VEditor_S_Document* editor = view->GetEditor(); editor && editor->UpdateCommand(record))
        return true;
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->UpdateCommand(record) != 0;
}

void CQZ_VView::UpdateMenuItems(CQZ_VMenu& menu, CQZ_VCommandRecord& record)
{
    record.mUpdateHook = &CQZ_VView::RouteUpdateCommand;
    record.moHookContext = this;
    menu.UpdateItems(record, 0);
}
