// CQZ_Content_S_Element_S_Break: the line break, followed by a line end in the source.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Content_S_Element_S_Break : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeBreak;

    CQZ_Content_S_Element_S_Break();

    CQZ_Content_S_Element_S_Break* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void Export(CQZ_ExportContext& context) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
};
