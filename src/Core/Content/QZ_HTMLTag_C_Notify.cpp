// CQZ_HTMLTag: the tag's part in the content notifications that collect class names and ids.
#include "QZ_HTMLTag.h"

#include "QZ_ContentNotification.h"
#include "QZ_StringList.h"

void CQZ_HTMLTag::RenameClassOrId(CQZ_ContentNotification& notification) const
{
    const int32_t kind = notification.GetKind();
    if (kind != CQZ_ContentNotification::kCollectClassNames && kind != CQZ_ContentNotification::kCollectIds)
        return;
    const wchar_t* text = GetAttributeText(kind == CQZ_ContentNotification::kCollectIds ? L"id" : L"class");
    if (text && notification.GetNameList())
        notification.GetNameList()->AddUnique(text);
}
