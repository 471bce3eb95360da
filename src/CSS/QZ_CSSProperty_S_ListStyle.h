// The list properties: "list-style" and its longhands for the marker type, image and position.
#pragma once

#include "QZ_CSSImageURL.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

// Marker type, image and position in any order.
class CQZ_CSSProperty_S_ListStyle : public CQZ_CSSProperty
{
public:
    enum ValueClass : int32_t
    {
        kEmptyValue = 0,
        kTypeValue = 1,
        kImageValue = 2,
        kPositionValue = 4,
        kSaveMethodValue = 5,
        kSaveFileValue = 6,
    };

    CQZ_CSSProperty_S_ListStyle() = default;
    explicit CQZ_CSSProperty_S_ListStyle(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_ListStyle(const CQZ_CSSProperty_S_ListStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ListStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LIST_STYLE; }
    const wchar_t* GetName() const override { return L"list-style"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    // Tested in this order: empty text, a type keyword, a position keyword, url(...), save-method(...),
    // "save-file"; anything else is a URL written without url().
    static ValueClass ClassifyValue(const CQZ_CSSValue& value);

    const CQZ_CSSListStyleValue& GetListStyle();
    const CQZ_URL& GetWrittenURL();
    int32_t GetImageIndex();
    const CQZ_URL& GetBaseURL() const { return mURL.GetBaseURL(); }
    void SetBaseURL(const CQZ_URL& url) { mURL.SetBaseURL(url); }
    void ReplaceURLValue(const CQZ_URL& url);

private:
    CQZ_CSSImageURL mURL;
    CQZ_CSSListStyleValue mListStyle;
    int32_t mImageIndex = -1;
};

class CQZ_CSSProperty_S_ListStyleImage : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_ListStyleImage() = default;
    explicit CQZ_CSSProperty_S_ListStyleImage(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_ListStyleImage(const CQZ_CSSProperty_S_ListStyleImage& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ListStyleImage(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LIST_STYLE_IMAGE; }
    const wchar_t* GetName() const override { return L"list-style-image"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    const CQZ_URL* GetResolvedURL();
    const CQZ_URL& GetBaseURL() const { return mURL.GetBaseURL(); }
    void SetBaseURL(const CQZ_URL& url) { mURL.SetBaseURL(url); }
    void ReplaceURLValue(const CQZ_URL& url);

private:
    CQZ_CSSImageURL mURL;
};

class CQZ_CSSProperty_S_ListStylePosition : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_ListStylePosition() = default;
    explicit CQZ_CSSProperty_S_ListStylePosition(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_ListStylePosition(const CQZ_CSSProperty_S_ListStylePosition& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ListStylePosition(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LIST_STYLE_POSITION; }
    const wchar_t* GetName() const override { return L"list-style-position"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "inside" 1, "outside" 0, anything else (and an empty text) 2: no position keyword.
    static int32_t ParseKeyword(const CQZ_CSSValue& value);

    int32_t GetPosition();

private:
    int32_t mPosition = 0;
};

class CQZ_CSSProperty_S_ListStyleType : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_ListStyleType() = default;
    explicit CQZ_CSSProperty_S_ListStyleType(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_ListStyleType(const CQZ_CSSProperty_S_ListStyleType& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ListStyleType(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LIST_STYLE_TYPE; }
    const wchar_t* GetName() const override { return L"list-style-type"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "disc" 1 to "upper-alpha" 8, "none" 9, anything else 0.
    static int32_t ParseKeyword(const CQZ_CSSValue& value);

    int32_t GetType();

private:
    int32_t mType = 0;
};
