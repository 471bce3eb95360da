// CQZ_Content_S_Element_S_FormField_S_TextArea: the "textarea" control and its default text.
#pragma once

#include "QZ_Content_S_Element_S_FormField.h"

// Gathers the default text one character at a time through AppendDefaultChar and keeps it apart
// from the current state in the base class. Reset copies the default text into the state, so it
// belongs after the last character. AddToFormData submits the state, while ExportContents writes
// the default text.
class CQZ_Content_S_Element_S_FormField_S_TextArea : public CQZ_Content_S_Element_S_FormField
{
public:
    static constexpr int32_t kType = kTypeTextArea;

    CQZ_Content_S_Element_S_FormField_S_TextArea();

    CQZ_Content_S_Element_S_FormField_S_TextArea* Clone() const override;
    void ExportContents(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;
    void FrameMessage(CQZ_VFrame* frame, int32_t message) override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void Reset() override;
    bool AddToFormData(CQZ_FormEncoder& encoder) override;

    const CQZ_String& GetDefaultText() const { return mDefaultText; }
    void AppendDefaultChar(wchar_t c) { mDefaultText.AppendChar(c); }

private:
    static void WriteReference(CQZ_ExportContext& context, wchar_t c);

    CQZ_String mDefaultText;
};
