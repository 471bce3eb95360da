// The background properties: the shorthand, its five longhands and the cells' "background-internal".
#pragma once

#include "QZ_CSSImageURL.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

class CQZ_Color;

// What one value of the background grammar is, tested in this order.
enum QZ_CSSBackgroundValueKind : int32_t
{
    QZ_CSS_BACKGROUND_VALUE_EMPTY = 0,
    QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD,
    QZ_CSS_BACKGROUND_VALUE_SAVE_FILE,
    QZ_CSS_BACKGROUND_VALUE_URL,
    QZ_CSS_BACKGROUND_VALUE_TRANSPARENT,
    QZ_CSS_BACKGROUND_VALUE_NONE,
    QZ_CSS_BACKGROUND_VALUE_COLOR,
    QZ_CSS_BACKGROUND_VALUE_REPEAT,
    QZ_CSS_BACKGROUND_VALUE_ATTACHMENT,
    QZ_CSS_BACKGROUND_VALUE_POSITION,
    QZ_CSS_BACKGROUND_VALUE_ANCHOR,
    QZ_CSS_BACKGROUND_VALUE_BARE_URL,
};

QZ_CSSBackgroundValueKind QZ_ClassifyBackgroundValue(const CQZ_CSSValue& value);
// "left" and "top" 0 %, "right" and "bottom" 100 %, "center" 50 %; a quantity keeps its integer
// part in its own unit; anything else sets the number to 0 and keeps the unit.
void QZ_PositionToLength(const CQZ_CSSValue& value, CQZ_CSSLength& length);

// The shorthand: colour, image, repeat, attachment, position and anchor in any order.
class CQZ_CSSProperty_S_Background : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Background() = default;
    explicit CQZ_CSSProperty_S_Background(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Background(const CQZ_CSSProperty_S_Background& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Background(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    const CQZ_CSSBackgroundValue& GetBackground();
    int32_t GetURLIndex();
    const CQZ_URL& GetBaseURL() const { return mURL.GetBaseURL(); }
    void SetBaseURL(const CQZ_URL& url) { mURL.SetBaseURL(url); }
    void ReplaceURLValue(const CQZ_URL& url);

private:
    void ReadValue(const CQZ_CSSValue& value, int32_t index, int32_t& positions);

    CQZ_CSSImageURL mURL;
    CQZ_CSSBackgroundValue mBackground;
    int32_t mURLIndex = -1;
};

// The background of table cells, kept in the table record.
class CQZ_CSSProperty_S_BackgroundInternal : public CQZ_CSSProperty_S_Background
{
public:
    CQZ_CSSProperty_S_BackgroundInternal() = default;
    explicit CQZ_CSSProperty_S_BackgroundInternal(const wchar_t* text) : CQZ_CSSProperty_S_Background(text) {}
    CQZ_CSSProperty_S_BackgroundInternal(const CQZ_CSSProperty_S_BackgroundInternal& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundInternal(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_INTERNAL; }
    const wchar_t* GetName() const override { return L"background-internal"; }
    bool IsInColorGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_BackgroundColor : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BackgroundColor() = default;
    explicit CQZ_CSSProperty_S_BackgroundColor(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BackgroundColor(const CQZ_CSSProperty_S_BackgroundColor& other);
    CQZ_CSSProperty_S_BackgroundColor& operator=(const CQZ_CSSProperty_S_BackgroundColor&) = delete;
    ~CQZ_CSSProperty_S_BackgroundColor() override;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_COLOR; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background-color"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_Color* GetColor();

private:
    CQZ_Color* moColor = nullptr;
};

class CQZ_CSSProperty_S_BackgroundImage : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BackgroundImage() = default;
    explicit CQZ_CSSProperty_S_BackgroundImage(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BackgroundImage(const CQZ_CSSProperty_S_BackgroundImage& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundImage(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_IMAGE; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background-image"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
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

class CQZ_CSSProperty_S_BackgroundRepeat : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BackgroundRepeat() = default;
    explicit CQZ_CSSProperty_S_BackgroundRepeat(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BackgroundRepeat(const CQZ_CSSProperty_S_BackgroundRepeat& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundRepeat(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_REPEAT; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background-repeat"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

private:
    int32_t mRepeat = 0;
};

class CQZ_CSSProperty_S_BackgroundAttachment : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BackgroundAttachment() = default;
    explicit CQZ_CSSProperty_S_BackgroundAttachment(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BackgroundAttachment(const CQZ_CSSProperty_S_BackgroundAttachment& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundAttachment(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background-attachment"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

private:
    int32_t mAttachment = 1; // scroll
};

class CQZ_CSSProperty_S_BackgroundPosition : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BackgroundPosition() = default;
    explicit CQZ_CSSProperty_S_BackgroundPosition(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BackgroundPosition(const CQZ_CSSProperty_S_BackgroundPosition& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BackgroundPosition(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BACKGROUND_POSITION; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"background-position"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInColorGroup() const override { return true; }
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

    const CQZ_CSSLength& GetX();
    const CQZ_CSSLength& GetY();

private:
    CQZ_CSSLength mX;
    CQZ_CSSLength mY;
};
