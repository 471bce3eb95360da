// CQZ_Content_S_Block_S_Form: submitting a form as a visit-link request.
#include "QZ_Content_S_Block_S_Form.h"

#include "QZ_Content_S_Element_S_FormField.h"
#include "QZ_DocumentContext.h"
#include "QZ_FormEncoder.h"
#include "QZ_HTMLTag.h"
#include "QZ_PointerArray.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VEvent_S_VisitLink.h"

namespace {

void ShowFormError(CQZ_DocumentContext& context, const wchar_t* text)
{
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowError(text);
}

// Each field adds its own pairs; "&" follows every field that added some, but the last.
CQZ_String EncodeFields(const TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>& fields, CQZ_DocumentContext& context)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_FormEncoder encoder(&context, &stream);
    const int32_t count = fields.GetSize();
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Content_S_Element_S_FormField* field = fields.GetAt(i);
        if (field->AddToFormData(encoder) && i + 1 < count)
            encoder.WriteSeparator();
    }
    CQZ_String data;
    stream.ReadAll(data);
    return data;
}

} // namespace

// The action resolved against the document's base; only an http address is sent.
CQZ_VEvent_S_VisitLink* CQZ_Content_S_Block_S_Form::Submit(CQZ_DocumentContext& context)
{
    const wchar_t* action = HasTag() ? GetTag().GetAttributeText(L"action") : nullptr;
    TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField> fields(false);
    CollectFields(fields, &context);
    const CQZ_String data = EncodeFields(fields, context);
    if (!action || !*action) {
        ShowFormError(context, kNoActionMessage);
        return nullptr;
    }
    CQZ_URL target;
    context.ResolveURL(CQZ_URL(action, false), target);
    if (!target.IsHTTP()) {
        ShowFormError(context, kNoHTTPMessage);
        return nullptr;
    }
    const wchar_t* method = GetTag().GetAttributeText(L"method");
    const bool post = method && CQZ_String(method).EqualNoCase(L"post");
    const wchar_t* frame = GetTag().GetAttributeText(L"target");
    auto* event = new CQZ_VEvent_S_VisitLink(target, data, post ? CQZ_VEvent_S_VisitLink::kPost
                                                                          : CQZ_VEvent_S_VisitLink::kGet,
                                             CQZ_String(frame ? frame : L""));
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    return event;
}
