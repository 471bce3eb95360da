// CQZ_VPane: what a pane reaches through its editor, and the routing of a picked menu item.
#include "QZ_VPane.h"

#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"

CQZ_HTMLDocument* CQZ_VPane::GetDocument() const
{
    return moEditor ? moEditor->GetDocument() : nullptr;
}

bool CQZ_VPane::AsksToSaveChanges() const
{
    return moEditor && moEditor->AsksToSave();
}

bool CQZ_VPane::IsBrowserMode() const
{
    return moEditor && moEditor->IsBrowserMode();
}

CQZ_VThread* CQZ_VPane::GetThread() const
{
    return moEditor ? &moEditor->GetThread() : nullptr;
}

CQZ_UIDelegate* CQZ_VPane::GetUIDelegate() const
{
    return moEditor ? moEditor->GetUIDelegate() : nullptr;
}

bool CQZ_VPane::GetFocusState(uint8_t& flags)
{
    flags = static_cast<uint8_t>(HasFocus() ? flags | kHasFocus : flags & ~kHasFocus);
    return true;
}

bool CQZ_VPane::DoMenuItem(const CQZ_VMenuItem& item)
{
    CQZ_VCommandRecord record;
    record.mCommandID = item.GetCommandID();
    record.mLabel = item.GetArgument();
    if (!record.mLabel.IsEmpty())
        record.mArgumentFlags = CQZ_VCommandRecord::kLabelIsArgument;
    record.mRequester = kMenuRequester;
    if (DoCommand(record))
        return true;
    if (moEditor && moEditor->DoCommand(record))
        return true;
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->DoCommand(record) != 0;
}
