// CQZ_Content_S_Paragraph: a paragraph's characters, its text attribute runs and its inline elements.
#pragma once

#include <cstdint>

#include "QZ_AttributeList.h"
#include "QZ_Content.h"
#include "QZ_PointerArray.h"
#include "QZ_ShortArray.h"

class CQZ_Attribute;

// An inline element sits in the text as the character 1 at its position; the paragraph owns its
// elements in text order and its attribute runs in a flat list.
class CQZ_Content_S_Paragraph : public CQZ_Content
{
public:
    static constexpr uint16_t kElementCharacter = 1;

    CQZ_Content_S_Paragraph();
    CQZ_Content_S_Paragraph(const CQZ_Content_S_Paragraph& other);
    ~CQZ_Content_S_Paragraph() override;

    CQZ_Content_S_Paragraph* Clone() const override;
    int32_t GetType() const override;
    const wchar_t* GetDefaultTagName() const override;
    const wchar_t* GetDisplayName() override;
    bool IsParagraph() const override;
    int32_t GetFrameKind() override;
    void InvalidateSelectorPath() override;
    void InvalidateStyle() override;
    int32_t GetMaxIndex() override;
    int32_t GetChildCount() override;
    void AppendElement(CQZ_Content* element) override;
    void AppendCharacter(wchar_t character) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    void NotifyChildren(CQZ_ContentNotification& notification) override;
    CQZ_Content* FindAtPath(CQZ_ContentPathCursor& cursor) override;
    CQZ_Content* FindBeforePath(CQZ_ContentPathCursor& cursor) override;

    int32_t GetCharacterCount() const { return mText.GetSize(); }
    const CQZ_ShortArray& GetText() const { return mText; }
    void AppendText(const wchar_t* text);
    int32_t GetElementCount() const { return mElements.GetSize(); }
    CQZ_Content* GetElementAt(int32_t index) const;
    // Takes ownership of the run.
    void AppendAttribute(CQZ_Attribute* attribute);
    int32_t GetAttributeCount() const { return mAttributes.GetSize(); }
    CQZ_Attribute* GetAttributeAt(int32_t index) const { return mAttributes.GetRun(index); }
    CQZ_AttributeList& GetAttributes() { return mAttributes; }

private:
    void AnswerCaretPosition(CQZ_ContentNotification& notification, int32_t position);

    CQZ_ShortArray mText;
    CQZ_AttributeList mAttributes;
    CQZ_PointerArray mElements{true};
};
