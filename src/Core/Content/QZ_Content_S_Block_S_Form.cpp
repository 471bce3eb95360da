// CQZ_Content_S_Block_S_Form: no nested forms, and the collection and reset of the fields inside.
#include "QZ_Content_S_Block_S_Form.h"

#include "QZ_ContentNotification.h"
#include "QZ_PointerArray.h"

bool CQZ_Content_S_Block_S_Form::CanContain(int32_t type)
{
    return type != kTypeForm;
}

void CQZ_Content_S_Block_S_Form::CollectFields(TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>& list, CQZ_DocumentContext* context)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectFormFields);
    notification.SetDocumentContext(context);
    notification.SetFieldList(&list);
    Notify(notification);
}

void CQZ_Content_S_Block_S_Form::Reset(CQZ_DocumentContext& context)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kResetFormFields);
    notification.SetDocumentContext(&context);
    Notify(notification);
}
