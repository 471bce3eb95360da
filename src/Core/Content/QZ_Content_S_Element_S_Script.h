// CQZ_Content_S_Element_S_Script: a script, kept as the text the parser read up to its end tag.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Content_S_Element_S_Script : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeScript;
    static constexpr int32_t kIcon = 10035;

    CQZ_Content_S_Element_S_Script();

    CQZ_Content_S_Element_S_Script* Clone() const override;
    void ExportContents(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;

    const CQZ_String& GetScriptText() const { return mScriptText; }
    void SetScriptText(const CQZ_String& text) { mScriptText = text; }

private:
    CQZ_String mScriptText;
};
