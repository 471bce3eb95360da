// CQZ_Content_S_Element_S_FormField_S_Input: the "input" control in its eleven kinds.
#pragma once

#include "QZ_Content_S_Element_S_FormField.h"

// The row of an input type: its "type" value (null: selected by no value), names and frame kind.
struct SQZ_InputType
{
    int32_t code;
    const wchar_t* typeValue;
    const wchar_t* displayName;
    int32_t frameKind;
};

class CQZ_Content_S_Element_S_FormField_S_Input : public CQZ_Content_S_Element_S_FormField
{
public:
    static constexpr int32_t kType = kTypeInput;

    enum InputType : int32_t
    {
        kText = 0,
        kPassword = 1,
        kCheckbox = 2,
        kRadio = 3,
        kRange = 4,
        kScribble = 5,
        kFile = 6,
        kHidden = 7,
        kSubmit = 8,
        kImage = 9,
        kReset = 10,
        kUnknown = 11,
    };

    static constexpr int32_t kInputTypeCount = 12;
    static constexpr const wchar_t* kNoNameMessage = L"Form element <%s type=%s> without name.\n";
    static constexpr const wchar_t* kUnknownTypeText = L"Unknown INPUT type";

    CQZ_Content_S_Element_S_FormField_S_Input();

    CQZ_Content_S_Element_S_FormField_S_Input* Clone() const override;
    const wchar_t* GetDisplayName() override;
    int32_t GetFrameKind() override;
    void ApplyTag() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;
    void DrawHook(CQZ_VFrame* frame) override;
    void FrameMessage(CQZ_VFrame* frame, int32_t message) override;
    void Activate(CQZ_ActivationRecord& record) override;
    void Reset() override;
    bool AddToFormData(CQZ_FormEncoder& encoder) override;
    void CheckInForm(CQZ_DocumentContext* context) override;

    int32_t GetInputType() const { return mInputType; }
    static const SQZ_InputType& GetInputTypeRow(int32_t code);
    // The name the default style sheet styles the input by; the type text keeps its case.
    CQZ_String GetStyleElementName() const;
    // The "value" attribute, or "Submit" and "Reset" for those buttons without one.
    CQZ_String GetButtonText() const;
    // The picture resource of a check box or radio button in its state; 0 for other types.
    int32_t GetIcon(int32_t triState) const;

private:
    static int32_t ParseInputType(const wchar_t* text);
    void TurnOffOtherRadioButtons(CQZ_Content& form, CQZ_ActivationRecord& record);

    int32_t mInputType = kText;
};
