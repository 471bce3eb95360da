// CQZ_Content_S_Element_S_FormField: tri-states, the form notifications and the form check.
#include "QZ_Content_S_Element_S_FormField.h"

#include <initializer_list>

#include "QZ_ContentNotification.h"
#include "QZ_HTMLTag.h"
#include "QZ_PointerArray.h"

namespace {

// Reads attribute and state text as tri-states and answers a form's notifications for the controls
// built on this class. Words match without regard to case, and a word that is in neither the
// neutral nor the yes list counts as no. NotifySelf is the way in: once the base class has had its
// turn, it adds the field to the list or calls the virtual Reset or CheckInForm. Reset and
// AddToFormData do nothing here, so a control with a value to restore or submit overrides them.
bool IsOneOf(const CQZ_String& text, std::initializer_list<const wchar_t*> words)
{
    for (const wchar_t* word : words) {
        if (text.EqualNoCase(word))
            return true;
    }
    return false;
}

} // namespace

CQZ_Content_S_Element_S_FormField::CQZ_Content_S_Element_S_FormField(const CQZ_Content_S_Element_S_FormField& other)
    : CQZ_Content_S_Element(other)
{
}

void CQZ_Content_S_Element_S_FormField::SetClickPoint(float x, float y)
{
    mClickX = x;
    mClickY = y;
}

int32_t CQZ_Content_S_Element_S_FormField::ReadTriState(const CQZ_String& text)
{
    if (text.IsEmpty() || IsOneOf(text, {L"neutral", L"undefined"}))
        return kNeutral;
    return IsOneOf(text, {L"yes", L"true", L"on"}) ? kYes : kNo;
}

const wchar_t* CQZ_Content_S_Element_S_FormField::TriStateText(int32_t state)
{
    if (state == kNo)
        return L"NO";
    // Neutral, like an unknown number, gives empty text. ReadTriState turns each of the three
    // texts back into its state.
    return state == kYes ? L"YES" : L"";
}

int32_t CQZ_Content_S_Element_S_FormField::Toggle(int32_t state)
{
    // Never gives neutral: both yes and neutral become no.
    return state == kNo ? kYes : kNo;
}

int32_t CQZ_Content_S_Element_S_FormField::Cycle(int32_t state)
{
    // Runs 0, 1, 2 and back to 0: no, yes, neutral, no.
    return (state + 1) % 3;
}

const wchar_t* CQZ_Content_S_Element_S_FormField::GetAttribute(const wchar_t* name) const
{
    return HasTag() ? GetTagObject()->GetAttributeText(name) : nullptr;
}

// HTML writes a set flag as the attribute's own name (checked="checked"): that reads as set too.
int32_t CQZ_Content_S_Element_S_FormField::IsChecked() const
{
    const wchar_t* checked = GetAttribute(L"checked");
    if (!checked)
        return kNo;
    const CQZ_String text(checked);
    // Has to come before ReadTriState, which would take empty text as neutral and "checked" as no.
    if (text.IsEmpty() || text.EqualNoCase(L"checked"))
        return kYes;
    return ReadTriState(text);
}

bool CQZ_Content_S_Element_S_FormField::IsDisabled() const
{
    const wchar_t* disabled = GetAttribute(L"disabled");
    // Empty text counts as disabled. There is no neutral here: other words, such as "false" or
    // "neutral", leave the field enabled.
    return disabled && (!*disabled || IsOneOf(CQZ_String(disabled), {L"yes", L"true", L"on", L"disabled"}));
}

void CQZ_Content_S_Element_S_FormField::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element::NotifySelf(notification);
    if (notification.IsDone())
        return;
    if (notification.GetKind() == CQZ_ContentNotification::kCollectFormFields && notification.GetFieldList())
        notification.GetFieldList()->Add(this);
    else if (notification.GetKind() == CQZ_ContentNotification::kResetFormFields)
        Reset();
    else if (notification.GetKind() == kCheckInFormKind)
        CheckInForm(notification.GetDocumentContext());
}

void CQZ_Content_S_Element_S_FormField::Reset()
{
}

bool CQZ_Content_S_Element_S_FormField::AddToFormData(CQZ_FormEncoder&)
{
    return false;
}

void CQZ_Content_S_Element_S_FormField::CheckInForm(CQZ_DocumentContext* context)
{
    // Only reports; the field itself is not changed. The tag name fills the placeholder in the
    // message.
    if (!FindForm())
        ReportMessage(context, kNotInFormMessage, GetDefaultTagName());
}
