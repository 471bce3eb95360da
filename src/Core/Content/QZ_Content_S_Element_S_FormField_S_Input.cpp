// CQZ_Content_S_Element_S_FormField_S_Input: the input types, reset, submission, form check and activation.
#include "QZ_Content_S_Element_S_FormField_S_Input.h"

#include "QZ_ContentNotification.h"
#include "QZ_FormEncoder.h"
#include "QZ_HTMLTag.h"
#include "QZ_VFrameKind.h"

namespace {

using Input = CQZ_Content_S_Element_S_FormField_S_Input;

// Drives the input element from one table: on import the type attribute is parsed to a code, and
// that code then picks the display name, frame kind, starting state and way of submission. Rows
// stand in the order of the InputType codes because GetInputTypeRow uses the code as an index,
// while ParseInputType searches the same rows by text. Until attributes are imported, the type is
// kText. The state itself lives in the base class: Reset fills it, and AddToFormData reads it back
// for the types that submit a state.
constexpr SQZ_InputType kInputTypes[] = {
    {Input::kText, L"text", L"Text Field", kFrameKindTextField},
    {Input::kPassword, L"password", L"Password Field", kFrameKindTextField},
    {Input::kCheckbox, L"checkbox", L"Checkbox", kFrameKindIcon},
    {Input::kRadio, L"radio", L"Radio Button", kFrameKindIcon},
    {Input::kRange, nullptr, L"Range", kFrameKindNoFrame},
    {Input::kScribble, L"scribble", L"Scribble", kFrameKindImage},
    {Input::kFile, L"file", L"File Selector", kFrameKindTextField},
    {Input::kHidden, L"hidden", L"Hidden Field", kFrameKindLabel},
    {Input::kSubmit, L"submit", L"Submit Button", kFrameKindLabel},
    {Input::kImage, L"image", L"Image Button", kFrameKindImage},
    {Input::kReset, L"reset", L"Reset Button", kFrameKindLabel},
    {Input::kUnknown, nullptr, L"<unknown form object>", kFrameKindLabel},
};

// This proves the number of rows but not their order, so a new type needs its row at the position
// of its code.
static_assert(sizeof(kInputTypes) / sizeof(kInputTypes[0]) == Input::kInputTypeCount, "one row per input type");

// By tri-state no, yes, neutral, then the disabled picture.
constexpr int32_t kRadioIcons[] = {10010, 10012, 10014, 10016};
constexpr int32_t kCheckboxIcons[] = {10020, 10022, 10024, 10026};
// The index behind the three tri-state pictures. A disabled control thus shows one picture whether
// it is on or off: 10016 for a radio button, 10026 for a check box.
constexpr int32_t kDisabledIcon = 3;

} // namespace

CQZ_Content_S_Element_S_FormField_S_Input::CQZ_Content_S_Element_S_FormField_S_Input()
    : CQZ_Content_S_Element_S_FormField(kType)
{
}

CQZ_Content_S_Element_S_FormField_S_Input* CQZ_Content_S_Element_S_FormField_S_Input::Clone() const
{
    return new CQZ_Content_S_Element_S_FormField_S_Input(*this);
}

const SQZ_InputType& CQZ_Content_S_Element_S_FormField_S_Input::GetInputTypeRow(int32_t code)
{
    // Codes outside the table fall back to the kUnknown row, so -1 and 12 both give row 11 and the
    // reference is valid for every code.
    return kInputTypes[code >= 0 && code < kInputTypeCount ? code : kUnknown];
}

int32_t CQZ_Content_S_Element_S_FormField_S_Input::ParseInputType(const wchar_t* text)
{
    // A missing or empty type means a text field, unlike an unrecognised one, which ends as
    // kUnknown.
    if (!text || !*text)
        return kText;
    for (const SQZ_InputType& row : kInputTypes) {
        // Rows without a type value are passed over, so the text "range" matches nothing and gives
        // kUnknown. Case is ignored: "TEXT" finds the kText row.
        if (row.typeValue && CQZ_String(text).EqualNoCase(row.typeValue))
            return row.code;
    }
    return kUnknown;
}

const wchar_t* CQZ_Content_S_Element_S_FormField_S_Input::GetDisplayName()
{
    return GetInputTypeRow(mInputType).displayName;
}

int32_t CQZ_Content_S_Element_S_FormField_S_Input::GetFrameKind()
{
    return GetInputTypeRow(mInputType).frameKind;
}

// Read from the tag, so that a tag applied before its attributes are imported is named right.
CQZ_String CQZ_Content_S_Element_S_FormField_S_Input::GetStyleElementName() const
{
    const wchar_t* type = GetAttribute(L"type");
    if (ParseInputType(type) == kUnknown)
        return CQZ_String(L"INPUT-UNKNOWN");
    CQZ_String name(L"INPUT-");
    // A type of "Radio" gives INPUT-Radio, and a tag without a type gives INPUT-TEXT.
    name.AppendWide(type ? type : L"TEXT");
    return name;
}

void CQZ_Content_S_Element_S_FormField_S_Input::ApplyTag()
{
    ApplyElementName(GetStyleElementName().GetText(), true);
}

void CQZ_Content_S_Element_S_FormField_S_Input::ImportAttributes(CQZ_ParserMessages& parser)
{
    if (!HasTag())
        return;
    ImportAlignAttribute(parser);
    GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
    // The type must be set before Reset, which chooses the starting state by it.
    mInputType = ParseInputType(GetAttribute(L"type"));
    Reset();
}

CQZ_String CQZ_Content_S_Element_S_FormField_S_Input::GetButtonText() const
{
    if (const wchar_t* value = GetAttribute(L"value"))
        return CQZ_String(value);
    if (mInputType == kSubmit)
        return CQZ_String(L"Submit");
    // Types other than the two buttons end with an empty text. Reset relies on this for a text
    // field without a value.
    return CQZ_String(mInputType == kReset ? L"Reset" : L"");
}

int32_t CQZ_Content_S_Element_S_FormField_S_Input::GetIcon(int32_t triState) const
{
    if (mInputType != kCheckbox && mInputType != kRadio)
        return 0;
    const int32_t* icons = mInputType == kRadio ? kRadioIcons : kCheckboxIcons;
    // The tri-state is used as an index unchecked, so it must be 0 to 2. An enabled radio button
    // with state 1 gives 10012.
    return icons[IsDisabled() ? kDisabledIcon : triState];
}

// A password's "value" attribute never becomes its state.
void CQZ_Content_S_Element_S_FormField_S_Input::Reset()
{
    // Clearing first leaves the types without a branch below, such as file and hidden, with an
    // empty state.
    SetState(CQZ_String());
    if (mInputType == kText)
        SetState(GetButtonText());
    else if (mInputType == kCheckbox || mInputType == kRadio)
        SetTriState(IsChecked());
    else if (mInputType == kImage)
        SetClickPoint(0, 0);
}

// Returns true only if a pair was written; a control without a name adds nothing.
bool CQZ_Content_S_Element_S_FormField_S_Input::AddToFormData(CQZ_FormEncoder& encoder)
{
    const wchar_t* name = GetAttribute(L"name");
    if (!name)
        return false;
    switch (mInputType) {
    case kCheckbox:
    case kRadio: {
        const wchar_t* value = GetAttribute(L"value");
        // Only the state yes is submitted; no and neutral both add nothing.
        if (GetTriState() != kYes || !value)
            return false;
        encoder.AddPair(name, value);
        return true;
    }
    case kHidden: {
        const wchar_t* value = GetAttribute(L"value");
        // The attribute is submitted here because Reset leaves a hidden field's state empty.
        // Without a value the name still goes out, with an empty text.
        encoder.AddPair(name, value ? value : L"");
        return true;
    }
    case kSubmit:
    case kReset:
        return false;
    case kImage: {
        // The two pairs are two fields of the submission, so a separator goes between them.
        CQZ_String pairName, coordinate;
        // With the name "map" and a click at 3, 4 the pairs are map.x with 3.000000 and map.y with
        // 4.000000.
        pairName.Format(L"%s.x", name);
        coordinate.Format(L"%f", static_cast<double>(GetClickX()));
        encoder.AddPair(pairName.GetText(), coordinate.GetText());
        encoder.WriteSeparator();
        pairName.Format(L"%s.y", name);
        coordinate.Format(L"%f", static_cast<double>(GetClickY()));
        encoder.AddPair(pairName.GetText(), coordinate.GetText());
        return true;
    }
    default:
        // Text, password, file, scribble and unknown types submit their current state, even when
        // it is empty.
        encoder.AddPair(name, GetState().GetText());
        return true;
    }
}

void CQZ_Content_S_Element_S_FormField_S_Input::CheckInForm(CQZ_DocumentContext* context)
{
    CQZ_Content_S_Element_S_FormField::CheckInForm(context);
    // These two buttons need no name, since AddToFormData adds no pair for them.
    if (mInputType == kSubmit || mInputType == kReset)
        return;
    const wchar_t* type = GetAttribute(L"type");
    // An input without a type attribute is not reported, because the message quotes the type as
    // written.
    if (GetAttribute(L"name") || !type)
        return;
    CQZ_String text;
    text.Format(kNoNameMessage, L"input", type);
    // The finished text is passed as an argument and not as the format, so a percent sign in the
    // type attribute is not read as a placeholder.
    ReportMessage(context, L"%s", text.GetText());
}

void CQZ_Content_S_Element_S_FormField_S_Input::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element_S_FormField::NotifySelf(notification);
    // The image button is the one input type here whose source takes part in notifications.
    if (!notification.IsDone() && mInputType == kImage)
        NotifySource(notification);
}

bool CQZ_Content_S_Element_S_FormField_S_Input::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name,
                                                                    const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}
