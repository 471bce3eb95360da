// CQZ_HTMLTag: the hooks of the element or run being written, which may write an attribute themselves.
#include "QZ_HTMLTag.h"

#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_ExportContext.h"

// The first hook present decides: the attribute filter, the element hook, the run or element
// being exported, the second filter, the rewriter.
bool CQZ_HTMLTag::OfferToHooks(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value)
{
    if (QZ_ExportAttributeFunction filter = context.GetAttributeFilter())
        return filter(context, name, value);
    if (CQZ_Content* hook = context.GetElementHook())
        return hook->ExportAttributeHook(context, name, value);
    if (CQZ_Attribute* run = context.GetCurrentAttribute())
        return run->ExportAttributeHook(context, name, value);
    if (CQZ_Content* element = context.GetCurrentElement())
        return element->ExportAttributeHook(context, name, value);
    QZ_ExportAttributeFunction hooks[] = {context.GetSecondAttributeFilter(), context.GetAttributeRewriter()};
    for (QZ_ExportAttributeFunction hook : hooks)
        if (hook)
            return hook(context, name, value);
    return false;
}
