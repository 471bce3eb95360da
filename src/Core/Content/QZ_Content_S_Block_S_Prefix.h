// CQZ_Content_S_Block_S_Prefix: the generated block in front of a list item or an element with a CSS prefix.
//
// A prefix with a format defines "block-index" in its frame context's variables (a layout's; none elsewhere) before
// the parse. Its contents inherit what inline content inherits from the style run at its owner's first character
// (the owner, or the owner's first child, when a paragraph), kept in a second element style of the prefix; its
// style hooks sit in src/Core/Rendering.
#pragma once

#include "QZ_CSSHeldDeclarations.h"
#include "QZ_Content_S_Block.h"

class CQZ_CSSDefinition;
class CQZ_CSSDefinition_S_Template;
class CQZ_VFrameContext;

// Holds the @template its contents are built from: a style sheet's, one made for it (its own to
// delete) or its list style's, held in CQZ_CSSListStyleTemplates. Content inside it learns from
// GetOuterOwner that it lies in generated content.
class CQZ_Content_S_Block_S_Prefix : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_Prefix();
    // A copy clones an owned template, holds a list style's once more and shares one of the style sheet.
    CQZ_Content_S_Block_S_Prefix(const CQZ_Content_S_Block_S_Prefix& other);
    ~CQZ_Content_S_Block_S_Prefix() override;

    CQZ_Content_S_Block_S_Prefix* Clone() const override;
    void ApplyTag() override;
    void AddOwnStyle(CQZ_VFrameContext& context) override;
    // The first character's text style of the owner reaches what the prefix shows.
    void AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style) override;
    bool HasPrefix(CQZ_VFrameContext& context) override;
    CQZ_Object* GetOuterOwner() override;

    // The step shares the name's text: every list item has a prefix.
    void SetSelectorName(const CQZ_String& name);
    bool OwnsTemplate() const { return mHold == kOwned; }
    // The parent's "start" attribute (1 without one) plus the owner's index in its parent.
    int32_t GetBlockIndex() const;
    // The children parsed from the template's format text; none without one. The block index is
    // defined in the layout context's variables first, for the format to show.
    void MatchPrefix(CQZ_VFrameContext& context);
    // The inline-inherited properties of the style run at the owner's first character: the
    // owner's when it is a paragraph, else its first child's when that is one.
    void UpdateFirstCharacterStyle(CQZ_VFrameContext& context);
    const CQZ_CSSPropertyList& GetFirstCharacterStyle() const { return mFirstCharacterStyle.Get(); }
    // Whether the two show their contents with the one held copy of the first character's style.
    bool SharesFirstCharacterStyleWith(const CQZ_Content_S_Block_S_Prefix& other) const
    {
        return mFirstCharacterStyle.IsSharedWith(other.mFirstCharacterStyle);
    }

    // Deletes the children once the layout keeps what they draw (a list marker's symbol); the
    // owner builds the block again before it is laid out next.
    void GiveBackContents();
    bool HasGivenBackContents() const { return mContentsGivenBack; }
    // Whether the template is a list style's, whose format shows a symbol or a number.
    bool HoldsListStyleTemplate() const { return mHold == kListStyle; }

    const CQZ_CSSDefinition* GetTemplate() const { return moTemplate; }
    // Replaces the template it held (deleting an owned one, giving back a held one).
    void SetTemplate(CQZ_CSSDefinition* definition, bool owned);
    // The same with a template CQZ_CSSListStyleTemplates::Hold answered, whose hold it takes over.
    void SetListStyleTemplate(const CQZ_CSSDefinition_S_Template* held);

private:
    enum TemplateHold : uint8_t
    {
        kBorrowed,
        kOwned,
        kListStyle,
    };

    void ReplaceTemplate(const CQZ_CSSDefinition* definition, TemplateHold hold);

    const CQZ_CSSDefinition* moTemplate = nullptr;
    TemplateHold mHold = kBorrowed;
    bool mFirstCharacterStale = true;
    bool mContentsGivenBack = false;
    // Prefixes whose items start alike hold one copy.
    CQZ_CSSHeldDeclarations mFirstCharacterStyle;
};
