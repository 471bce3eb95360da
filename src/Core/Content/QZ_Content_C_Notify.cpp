// CQZ_Content: delivery of content notifications and the root's own handling of them.
#include "QZ_Content.h"

#include "QZ_ContentNotification.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"

void CQZ_Content::Notify(CQZ_ContentNotification& notification)
{
    CQZ_Content* previous = notification.GetCurrentContent();
    notification.SetCurrentContent(this);
    NotifySelf(notification);
    if (!notification.IsDone())
        NotifyChildren(notification);
    if (!notification.IsDone())
        NotifyAfterChildren(notification);
    notification.SetCurrentContent(previous);
}

void CQZ_Content::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (notification.IsDone())
            return;
        if (save)
            mStyle.CollectResources(*save);
        break;
    case CQZ_ContentNotification::kResolveURLs:
        if (save)
            mStyle.ResolveURLs(*save);
        break;
    case CQZ_ContentNotification::kCollectClassNames:
    case CQZ_ContentNotification::kCollectIds:
        if (mTag)
            mTag->RenameClassOrId(notification);
        break;
    case CQZ_ContentNotification::kRenameClass:
        RenameClass(notification);
        break;
    default:
        break;
    }
    if (mPrefixBlock && notification.HasWalkFlag(CQZ_ContentNotification::kVisitPrefixes))
        mPrefixBlock->Notify(notification);
}

void CQZ_Content::NotifyChildren(CQZ_ContentNotification&)
{
}

void CQZ_Content::NotifyAfterChildren(CQZ_ContentNotification&)
{
}

// The class changes when it equals the old name and, when an element name is given, the tag
// name equals it too.
void CQZ_Content::RenameClass(CQZ_ContentNotification& notification)
{
    if (!mTag)
        return;
    const wchar_t* className = mTag->GetAttributeText(kClassAttribute);
    if (!className || notification.GetOldClassName().CompareNoCase(className) != 0)
        return;
    const CQZ_String& elementName = notification.GetElementName();
    if (!elementName.IsEmpty() && !mTag->GetName().EqualNoCase(elementName.GetText()))
        return;
    mTag->SetAttributeText(kClassAttribute, notification.GetNewClassName().GetText());
    InvalidateAll();
    ApplyTag();
}
