// CQZ_Content_S_Element: the inline element that sits in a paragraph's text as the character 1.
#pragma once

#include <cstdint>

#include "QZ_Content.h"

struct SQZ_ContentTypeRow;

// An element kind whose class is not built yet is an element made with its row of the type
// table, whose code, names and frame kind it answers. Its index is its character position.
class CQZ_Content_S_Element : public CQZ_Content
{
public:
    CQZ_Content_S_Element();
    explicit CQZ_Content_S_Element(const SQZ_ContentTypeRow* row);

    CQZ_Content_S_Element* Clone() const override;
    int32_t GetType() const override;
    const wchar_t* GetDefaultTagName() const override;
    const wchar_t* GetDisplayName() override;
    bool IsElement() const override;
    int32_t GetFrameKind() override;

private:
    const SQZ_ContentTypeRow* moRow = nullptr;
};
