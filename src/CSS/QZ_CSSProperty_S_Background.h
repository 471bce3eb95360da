// The background properties: the shorthand, its five longhands and the cells' "background-internal".
#pragma once

#include "QZ_CSSImageURL.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Declares the shorthand, its longhands and the table-cell variant, each a property class that
// turns its value list into cached fields. QZ_ClassifyBackgroundValue and QZ_PositionToLength hold
// the grammar they share. Getters that are not const may rebuild the cache, so a reference or
// pointer taken from one should not be kept across a change of the values. The shorthand and the
// image property leave URL work to a CQZ_CSSImageURL member, and the colour property owns its
// colour through a raw pointer.
class CQZ_Color;

// What one value of the background grammar is, tested in this order.
enum QZ_CSSBackgroundValueKind : int32_t
{
    // Has the value 0 but is decided last, together with BARE_URL: the text is empty and no other
    // test matched.
    QZ_CSS_BACKGROUND_VALUE_EMPTY = 0,
    // This kind and SAVE_FILE mark how a page is saved; they set no part of the background.
    QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD,
    QZ_CSS_BACKGROUND_VALUE_SAVE_FILE,
    QZ_CSS_BACKGROUND_VALUE_URL,
    QZ_CSS_BACKGROUND_VALUE_TRANSPARENT,
    QZ_CSS_BACKGROUND_VALUE_NONE,
    QZ_CSS_BACKGROUND_VALUE_COLOR,
    QZ_CSS_BACKGROUND_VALUE_REPEAT,
    QZ_CSS_BACKGROUND_VALUE_ATTACHMENT,
    // Covers position keywords and quantities, one value at a time; pairing two of them is up to
    // the caller.
    QZ_CSS_BACKGROUND_VALUE_POSITION,
    QZ_CSS_BACKGROUND_VALUE_ANCHOR,
    // The fallback for any text left over, so it does not prove that the text is a usable URL.
    QZ_CSS_BACKGROUND_VALUE_BARE_URL,
};

QZ_CSSBackgroundValueKind QZ_ClassifyBackgroundValue(const CQZ_CSSValue& value);
// "left" and "top" 0 %, "right" and "bottom" 100 %, "center" 50 %; a quantity keeps its integer
// part in its own unit; anything else sets the number to 0 and keeps the unit.
void QZ_PositionToLength(const CQZ_CSSValue& value, CQZ_CSSLength& length);

// The shorthand: colour, image, repeat, attachment, position and anchor in any order.
class CQZ_CSSProperty_S_Background : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Background, QZ_CSS_PROPERTY_BACKGROUND>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    // True without values or for a lone "transparent".
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    const CQZ_CSSBackgroundValue& GetBackground();
    // Index in the value list of the last URL, url(...) or bare, or -1 without one.
    int32_t GetURLIndex();
    // Reads mURL directly and refreshes no cache, unlike the getters above.
    const CQZ_URL& GetBaseURL() const { return mURL.GetBaseURL(); }
    void SetBaseURL(const CQZ_URL& url) { mURL.SetBaseURL(url); }
    void ReplaceURLValue(const CQZ_URL& url);

private:
    // index is the place of the value in the list, and positions counts the position values read
    // so far; UpdateCache starts it at 0 for each rebuild.
    void ReadValue(const CQZ_CSSValue& value, int32_t index, int32_t& positions);

    CQZ_CSSImageURL mURL;
    // Holds its own clone of the image URL, apart from the one in mURL.
    CQZ_CSSBackgroundValue mBackground;
    int32_t mURLIndex = -1;
};

// The background of table cells, kept in the table record.
class CQZ_CSSProperty_S_BackgroundInternal : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundInternal, QZ_CSS_PROPERTY_BACKGROUND_INTERNAL, CQZ_CSSProperty_S_Background>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

// Owns the colour it caches, so it declares its own copy constructor and destructor and forbids
// assignment.
class CQZ_CSSProperty_S_BackgroundColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundColor, QZ_CSS_PROPERTY_BACKGROUND_COLOR>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    // Must be spelled out: the copy constructor below suppresses the implicit default constructor,
    // and the using declaration does not bring one in.
    CQZ_CSSProperty_S_BackgroundColor() = default;
    CQZ_CSSProperty_S_BackgroundColor(const CQZ_CSSProperty_S_BackgroundColor& other);
    // A memberwise assignment would leave two objects deleting the same colour.
    CQZ_CSSProperty_S_BackgroundColor& operator=(const CQZ_CSSProperty_S_BackgroundColor&) = delete;
    ~CQZ_CSSProperty_S_BackgroundColor() override;

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_Color* GetColor();

private:
    // Owned; null without values or when the first value gives no colour.
    CQZ_Color* moColor = nullptr;
};

class CQZ_CSSProperty_S_BackgroundImage : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundImage, QZ_CSS_PROPERTY_BACKGROUND_IMAGE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    // Null when no image is set, as after "none".
    const CQZ_URL* GetResolvedURL();
    const CQZ_URL& GetBaseURL() const { return mURL.GetBaseURL(); }
    void SetBaseURL(const CQZ_URL& url) { mURL.SetBaseURL(url); }
    void ReplaceURLValue(const CQZ_URL& url);

private:
    CQZ_CSSImageURL mURL;
};

class CQZ_CSSProperty_S_BackgroundRepeat : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundRepeat, QZ_CSS_PROPERTY_BACKGROUND_REPEAT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

private:
    // A code from 1 (repeat) to 5 (stretch), or 0 when no value names one.
    int32_t mRepeat = 0;
};

class CQZ_CSSProperty_S_BackgroundAttachment : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundAttachment, QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

private:
    int32_t mAttachment = 1; // scroll
};

// Caches the two offsets as lengths; a single value serves for both axes.
class CQZ_CSSProperty_S_BackgroundPosition : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BackgroundPosition, QZ_CSS_PROPERTY_BACKGROUND_POSITION>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;

    // GetX and GetY each refresh the cache, so they can be called in any order.
    const CQZ_CSSLength& GetX();
    const CQZ_CSSLength& GetY();

private:
    CQZ_CSSLength mX;
    CQZ_CSSLength mY;
};
