// CQZ_Content: messages about content shown through the UI delegate of the work's document context.
#include "QZ_Content.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"

void CQZ_Content::ReportMessage(CQZ_DocumentContext* context, const wchar_t* format, const wchar_t* argument)
{
    CQZ_UIDelegate* delegate = context ? context->GetUIDelegate() : nullptr;
    if (!delegate || !format)
        return;
    CQZ_String text;
    text.Format(format, argument);
    delegate->ShowMessage(text.GetText());
}
