// CQZ_Content_S_Element_S_FormField_S_Input: a click submits or resets the form, or changes a box's state.
#include "QZ_Content_S_Element_S_FormField_S_Input.h"

#include "QZ_ActivationRecord.h"
#include "QZ_Content_S_Block_S_Form.h"
#include "QZ_ObjectArray.h"
#include "QZ_VEvent_S_VisitLink.h"

void CQZ_Content_S_Element_S_FormField_S_Input::Activate(CQZ_ActivationRecord& record)
{
    auto* form = static_cast<CQZ_Content_S_Block_S_Form*>(FindForm());
    CQZ_DocumentContext* context = record.GetDocumentContext();
    switch (mInputType) {
    case kText:
    case kPassword:
    case kSubmit:
    case kImage:
        if (form && context)
            record.SetRequest(form->Submit(*context));
        break;
    case kReset:
        if (form && context)
            form->Reset(*context);
        break;
    case kCheckbox:
        SetTriState(Cycle(GetTriState()));
        break;
    case kRadio:
        SetTriState(Toggle(GetTriState()));
        if (form)
            TurnOffOtherRadioButtons(*form, record);
        break;
    default:
        break;
    }
}

// The radio buttons of the same name (ignoring case) in the same form.
void CQZ_Content_S_Element_S_FormField_S_Input::TurnOffOtherRadioButtons(CQZ_Content& form, CQZ_ActivationRecord& record)
{
    const wchar_t* name = GetAttribute(L"name");
    if (!name)
        return;
    TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField> fields(false);
    static_cast<CQZ_Content_S_Block_S_Form&>(form).CollectFields(fields, record.GetDocumentContext());
    fields.ForEach([this, name](CQZ_Content_S_Element_S_FormField* field) {
        if (field == this || field->GetType() != kType)
            return;
        auto* other = static_cast<CQZ_Content_S_Element_S_FormField_S_Input*>(field);
        const wchar_t* otherName = other->GetAttribute(L"name");
        if (other->mInputType == kRadio && otherName && CQZ_String(otherName).EqualNoCase(name))
            other->SetTriState(kNo);
    });
}
