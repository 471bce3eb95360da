// CQZ_Content_S_Element_S_Symbol: a named glyph of the Symbol or Wingdings font.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_SymbolTable_S_Entry;

// The text is the one character shown: the glyph's code, an entity's code, or a space.
class CQZ_Content_S_Element_S_Symbol : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeSymbol;

    CQZ_Content_S_Element_S_Symbol();

    CQZ_Content_S_Element_S_Symbol* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddStyleHook(CQZ_VFrameContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;

    const CQZ_String& GetText() const { return mText; }
    int32_t GetEntityCode() const { return mEntityCode; }
    const CQZ_SymbolTable_S_Entry* GetSymbol() const { return moSymbol; }

private:
    CQZ_String GetSymbolName();

    int32_t mEntityCode = 0;
    const CQZ_SymbolTable_S_Entry* moSymbol = nullptr;
    CQZ_String mText;
};
