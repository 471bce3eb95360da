// CQZ_SelectOption: one choice of a selection list: its OPTION tag, its text and the shape of its region.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_HTMLTag;
class CQZ_ImageMapShape;

// Owns its tag and its shape; the shape is parsed from the tag's "shape" on first use.
class CQZ_SelectOption : public CQZ_CloneableExportable
{
public:
    static constexpr const wchar_t* kShapeAttribute = L"shape";

    CQZ_SelectOption() = default;
    CQZ_SelectOption(const CQZ_SelectOption& other);
    CQZ_SelectOption& operator=(const CQZ_SelectOption&) = delete;
    ~CQZ_SelectOption() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_SelectOption* Clone() const override { return new CQZ_SelectOption(*this); }

    // Ownership passes; the cached shape is dropped.
    void SetTag(CQZ_HTMLTag* tag);
    // Made as an empty "option" tag when there is none.
    CQZ_HTMLTag& GetTag();
    const CQZ_String& GetText() const { return mText; }
    void AppendChar(wchar_t c) { mText.AppendChar(c); }
    bool IsSelected();
    void SetSelected(bool selected);
    // The "value" attribute, or the text without one.
    void GetValue(CQZ_String& value);
    bool HasShape() const;
    CQZ_ImageMapShape* GetShape(CQZ_DocumentContext* context);

private:
    CQZ_HTMLTag* mTag = nullptr;
    CQZ_String mText;
    CQZ_ImageMapShape* mShape = nullptr;
};
