// CQZ_HTMLTag: the tag's part in the content notifications that collect class names and ids.
#include "QZ_HTMLTag.h"

#include "QZ_ContentNotification.h"
#include "QZ_StringList.h"

namespace {

constexpr const wchar_t* kIdAttribute = L"id";

} // namespace

void CQZ_HTMLTag::RenameClassOrId(CQZ_ContentNotification& notification) const
{
    const int32_t kind = notification.GetKind();
    if (kind != CQZ_ContentNotification::kCollectClassNames && kind != CQZ_ContentNotification::kCollectIds)
        return;
    const wchar_t* text = GetAttributeText(kind == CQZ_ContentNotification::kCollectIds ? kIdAttribute : kClassAttribute);
    if (text && notification.GetNameList())
        notification.GetNameList()->AddUnique(text);
}

// kRenameClass renames a class equal to the old name, when no element name is given or the tag's
// name equals it.
bool CQZ_HTMLTag::HandleClassNotification(CQZ_ContentNotification& notification)
{
    if (!ReadClassNotification(notification))
        return false;
    SetAttributeText(kClassAttribute, notification.GetNewClassName().GetText());
    return true;
}

bool CQZ_HTMLTag::ReadClassNotification(CQZ_ContentNotification& notification) const
{
    const int32_t kind = notification.GetKind();
    if (kind == CQZ_ContentNotification::kCollectClassNames || kind == CQZ_ContentNotification::kCollectIds) {
        RenameClassOrId(notification);
        return false;
    }
    if (kind != CQZ_ContentNotification::kRenameClass)
        return false;
    const wchar_t* className = GetAttributeText(kClassAttribute);
    if (!className || notification.GetOldClassName().CompareNoCase(className) != 0)
        return false;
    const CQZ_String& elementName = notification.GetElementName();
    if (!elementName.IsEmpty() && elementName.CompareNoCase(mName.GetText()) != 0)
        return false;
    return true;
}
