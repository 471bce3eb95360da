// The list properties: "list-style" and its longhands for the marker type, image and position.
#pragma once

#include "QZ_CSSImageURL.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Marker type, image and position in any order.
class CQZ_CSSProperty_S_ListStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ListStyle, QZ_CSS_PROPERTY_LIST_STYLE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum ValueClass : int32_t
    {
        kEmptyValue = 0,
        kTypeValue = 1,
        kImageValue = 2,
        kPositionValue = 4,
        kSaveMethodValue = 5,
        kSaveFileValue = 6,
    };

    void UpdateCache() override;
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

class CQZ_CSSProperty_S_ListStyleImage : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ListStyleImage, QZ_CSS_PROPERTY_LIST_STYLE_IMAGE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;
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

class CQZ_CSSProperty_S_ListStylePosition : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ListStylePosition, QZ_CSS_PROPERTY_LIST_STYLE_POSITION>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "inside" 1, "outside" 0, anything else (and an empty text) 2: no position keyword.
    static int32_t ParseKeyword(const CQZ_CSSValue& value);

    int32_t GetPosition();

private:
    int32_t mPosition = 0;
};

class CQZ_CSSProperty_S_ListStyleType : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ListStyleType, QZ_CSS_PROPERTY_LIST_STYLE_TYPE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "disc" 1 to "upper-alpha" 8, "none" 9, anything else 0.
    static int32_t ParseKeyword(const CQZ_CSSValue& value);

    int32_t GetType();

private:
    int32_t mType = 0;
};
