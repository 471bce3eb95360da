// CQZ_Content_S_Block_S_Feader: the running header or footer of a page, built from an @template.
#pragma once

#include "QZ_Content_S_Block.h"

class CQZ_CSSDefinition;
class CQZ_VFrameContext;

// Its children are generated, never edited or saved. Its selector is its own element name alone,
// and it inherits like the document body; its style hooks sit in src/Core/Rendering.
class CQZ_Content_S_Block_S_Feader : public CQZ_Content_S_Block
{
public:
    static constexpr int32_t kType = kTypeFeader;

    CQZ_Content_S_Block_S_Feader();

    CQZ_Content_S_Block_S_Feader* Clone() const override;
    void ApplyTag() override;
    void BuildSelectorPath(CQZ_CSSSelector& selector) override;
    void AddOwnStyle(CQZ_VFrameContext& context) override;
    void AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style) override;
    void AddDefaultInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style) override;
    bool HasPrefix(CQZ_VFrameContext& context) override;

    // "HEADER" or "FOOTER".
    void SetSelectorName(const wchar_t* name);
    // The template belongs to its style sheet.
    void SetTemplate(CQZ_CSSDefinition* definition) { moTemplate = definition; }
    CQZ_CSSDefinition* GetTemplate() const { return moTemplate; }
    // The children parsed from the template's format text; one empty paragraph without one.
    void MatchFeader(CQZ_VFrameContext& context);
    // Whether any paragraph below shows a variable: only then can the block differ from page to page.
    bool ShowsVariables();

private:
    CQZ_CSSDefinition* moTemplate = nullptr;
};
