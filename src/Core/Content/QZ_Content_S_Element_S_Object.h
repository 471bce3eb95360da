// CQZ_Content_S_Element_S_Object: an embedded object, whose mark-up up to its end tag is kept as raw text.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Content_S_Element_S_Object : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeObject;

    CQZ_Content_S_Element_S_Object();

    CQZ_Content_S_Element_S_Object* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;

    const CQZ_String& GetContents() const { return mContents; }
    void SetContents(const CQZ_String& contents) { mContents = contents; }

private:
    CQZ_String mContents;
};
