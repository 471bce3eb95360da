// CQZ_Content_S_Element_S_Ruler: the horizontal rule, on a line of its own in the source.
#pragma once

#include "QZ_Content_S_Element.h"

// Turns the rule's attributes into style declarations on import and offers the listed properties
// as attributes again on export. WriteStartTagLine puts kCommentRule right behind the start tag,
// and both text exports write a rule with an empty title.
class CQZ_Content_S_Element_S_Ruler : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeRuler;
    static constexpr const wchar_t* kCommentRule = L"<!--=====================================================-->";

    CQZ_Content_S_Element_S_Ruler();

    CQZ_Content_S_Element_S_Ruler* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void ExportText(CQZ_TextWriter& writer) override;
    void ExportSelectedText(CQZ_TextWriter& writer) override;
};
