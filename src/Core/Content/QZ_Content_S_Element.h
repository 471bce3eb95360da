// CQZ_Content_S_Element: the inline element that sits in a paragraph's text as the character 1.
//
// Every element kind answers its code, names and frame kind from its row of the type table and registers in
// QZ_ContentClasses.cpp; kinds override only what their row does not say (an input's names and frame kind follow its
// input type, a select's frame kind its display kind).
//
// An inline element's selector path is its paragraph's, then the runs over its position (a link by its state
// selector, which the link keeps), then its own selector.
#pragma once

#include <cstdint>

#include "QZ_Content.h"

class CQZ_ActivationRecord;
class CQZ_CSSProperty;
struct SQZ_ContentTypeRow;

// Every kind answers its code, names and frame kind from its row of the type table; a kind whose
// class is not built yet is an element made with its row. Its index is its character position in
// its paragraph. An element writes its start tag in the running line and has no end tag.
class CQZ_Content_S_Element : public CQZ_Content
{
public:
    CQZ_Content_S_Element();
    explicit CQZ_Content_S_Element(const SQZ_ContentTypeRow* row);
    // The row of a type code.
    explicit CQZ_Content_S_Element(int32_t type);
    // The copy holds no prefix block: its first layout builds one.
    CQZ_Content_S_Element(const CQZ_Content_S_Element& other);

    CQZ_Content_S_Element* Clone() const override;
    int32_t GetType() const override;
    const wchar_t* GetDefaultTagName() const override;
    const wchar_t* GetDisplayName() override;
    bool IsElement() const override;
    int32_t GetFrameKind() override;
    // Inside a paragraph the runs over the element come between the paragraph and the element.
    void BuildSelectorPath(CQZ_CSSSelector& selector) override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void ApplyFormattingToSelection(CQZ_OperationContext& context) override;
    CQZ_Content* GetPrefixBlock() const override { return GetPrefixInStyle(); }
    // Called by the element's frame when the user clicks it.
    virtual void Activate(CQZ_ActivationRecord& record);

protected:
    // The element style's simple selector names the element so, with the tag's class when asked.
    void ApplyElementName(const wchar_t* name, bool withClass);
    // Takes the attribute out of the tag; false when the tag has none.
    bool TakeAttribute(const wchar_t* name, CQZ_String& value);
    // Adds a declaration with one value, marked as made from an HTML attribute; null for an
    // unknown property.
    CQZ_CSSProperty* AddConvertedDeclaration(const wchar_t* property, const CQZ_String& value);
    // Each own declaration of one of the ids adds its HTML attributes to the tag.
    void AddHTMLAttributesOf(CQZ_HTMLTag& tag, const int32_t* ids, int32_t count);
    void HoldPrefixBlock(CQZ_Content* prefix) override { HoldPrefixInStyle(prefix); }
};
