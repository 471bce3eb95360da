// The page-flow properties: headers, footers, next page, frames, layout, keep, page breaks, orientation, size, prefix and format.
//
// "format" parses its fragment with CQZ_Parser into a private document; until the HTML parser exists every parse
// answers false, so no private document is kept and the fragment is written back as read. The icf paragraph margins
// of "margin-left" and "margin-right" wait on the CQZ_ICFWriter (pending left and right margin), which every
// element's export reaches.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSNameItem.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_DocumentContext;
class CQZ_HTMLDocument;

// The settings key that names the page size "default" stands for.
extern const wchar_t* const kDefaultPageSizeSetting;

// A page-flow extension naming a template or a page; the last value wins, even an empty one.
class CQZ_CSSPageNameProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSPageNameProperty(const CQZ_CSSPageNameProperty& other) : CQZ_CSSProperty(other) {}

    void UpdateCache() override;

    const CQZ_String& GetPageName() { UpdateCache(); return mName; }

private:
    CQZ_String mName;
};

class CQZ_CSSProperty_S_Header : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Header, QZ_CSS_PROPERTY_HEADER, CQZ_CSSPageNameProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_HeaderLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_HeaderLeft, QZ_CSS_PROPERTY_HEADER_LEFT, CQZ_CSSProperty_S_Header>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_HeaderRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_HeaderRight, QZ_CSS_PROPERTY_HEADER_RIGHT, CQZ_CSSProperty_S_Header>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_Footer : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Footer, QZ_CSS_PROPERTY_FOOTER, CQZ_CSSPageNameProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_FooterLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FooterLeft, QZ_CSS_PROPERTY_FOOTER_LEFT, CQZ_CSSProperty_S_Footer>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_FooterRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FooterRight, QZ_CSS_PROPERTY_FOOTER_RIGHT, CQZ_CSSProperty_S_Footer>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_NextPage : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_NextPage, QZ_CSS_PROPERTY_NEXT_PAGE, CQZ_CSSPageNameProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_Frame : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Frame, QZ_CSS_PROPERTY_FRAME>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Frame(const CQZ_CSSProperty_S_Frame& other) : TQZ_CSSPropertyKind(other), mFrame(other.mFrame) {}
    void UpdateCache() override;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    CQZ_CSSNameItem mFrame;
};

class CQZ_CSSProperty_S_Frames : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Frames, QZ_CSS_PROPERTY_FRAMES>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Frames(const CQZ_CSSProperty_S_Frames& other) : TQZ_CSSPropertyKind(other) {}
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    CQZ_CSSNameItemArray mFrames;
};

// A layout property whose values come down to one code, refreshed when it is applied.
class CQZ_CSSLayoutCodeProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSLayoutCodeProperty(const CQZ_CSSLayoutCodeProperty& other) : CQZ_CSSProperty(other), mCode(other.mCode) {}


protected:
    // The code of the values, refreshed when they changed.
    int32_t GetCode();
    virtual int32_t ReadCode() const = 0;

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_Layout : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Layout, QZ_CSS_PROPERTY_LAYOUT, CQZ_CSSLayoutCodeProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    // "fill" 1, "fixed" 2, "row" 3, "column" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_Keep : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Keep, QZ_CSS_PROPERTY_KEEP, CQZ_CSSLayoutCodeProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    // "with-anybody" and "with-nobody" both read as this and keep nothing.
    static constexpr int32_t kNobody = 4;

    // "with-next" 1, "with-previous" 2, "on-same-page" 3, "with-anybody" and "with-nobody" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_Orientation : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Orientation, QZ_CSS_PROPERTY_ORIENTATION, CQZ_CSSLayoutCodeProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    static constexpr int32_t kLandscape = 2;

    // "portrait" 1, "landscape" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

// The common base of "page-break-after" and "page-break-before"; the parser never makes it.
class CQZ_CSSProperty_S_PageBreak : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PageBreak, QZ_CSS_PROPERTY_NULL>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    static constexpr int32_t kNoKeyword = 6;

    CQZ_CSSProperty_S_PageBreak(const CQZ_CSSProperty_S_PageBreak& other) : TQZ_CSSPropertyKind(other), mCode(other.mCode) {}
    // Empty text 6; "auto" 0, "always" 1, "avoid" 2, "left" 3, "right" 4, "inherit" 5, else 6.
    static int32_t ParseKeyword(const CQZ_String& text);

    bool IsNoneValue() override { return GetCode() == 0; }
    void UpdateCache() override;

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_PageBreakAfter : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PageBreakAfter, QZ_CSS_PROPERTY_PAGE_BREAK_AFTER, CQZ_CSSProperty_S_PageBreak>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_PageBreakBefore : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PageBreakBefore, QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE, CQZ_CSSProperty_S_PageBreak>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_PageBreakInside : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PageBreakInside, QZ_CSS_PROPERTY_PAGE_BREAK_INSIDE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    static constexpr int32_t kNoKeyword = 3;

    CQZ_CSSProperty_S_PageBreakInside(const CQZ_CSSProperty_S_PageBreakInside& other) : TQZ_CSSPropertyKind(other), mCode(other.mCode) {}
    // Empty text 3; "auto" 0, "avoid" 1, "inherit" 2, else 3.
    static int32_t ParseKeyword(const CQZ_String& text);

    bool IsNoneValue() override { return GetCode() == 0; }
    void UpdateCache() override;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

// The page size: width [height] lengths, a named page size or "default".
class CQZ_CSSProperty_S_Size : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Size, QZ_CSS_PROPERTY_SIZE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kNothing = 0, kPageName = 1, kLength = 2, kDefault = 5 };

    CQZ_CSSProperty_S_Size(const CQZ_CSSProperty_S_Size& other)
        : TQZ_CSSPropertyKind(other), mWidth(other.mWidth), mHeight(other.mHeight) {}
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSLength& GetWidth() { UpdateCache(); return mWidth; }
    const CQZ_CSSLength& GetHeight() { UpdateCache(); return mHeight; }

private:
    void TakePageSize(const wchar_t* name);

    CQZ_CSSLength mWidth;
    CQZ_CSSLength mHeight;
};

// The template put before the element; the last value with text wins.
class CQZ_CSSProperty_S_Prefix : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Prefix, QZ_CSS_PROPERTY_PREFIX>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Prefix(const CQZ_CSSProperty_S_Prefix& other) : TQZ_CSSPropertyKind(other), mName(other.mName) {}
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_String mName;
};

// A fragment of HTML source, parsed on demand into a private document of its own so that its
// links are collected, rewritten and flushed like a document's.
class CQZ_CSSProperty_S_Format : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Format, QZ_CSS_PROPERTY_FORMAT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Format() = default;
    // A copy has no base URL and no private document until it is loaded again.
    CQZ_CSSProperty_S_Format(const CQZ_CSSProperty_S_Format& other);
    ~CQZ_CSSProperty_S_Format() override;

    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    bool ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single) override;
    void FlushCaches(CQZ_FlushContext& context) override;
    void CollectResources(CQZ_SaveContext& context) override;
    int32_t ResolveURLs(CQZ_SaveContext& context) override;

    // Parses the source text into the private document unless there is one; a text that does
    // not parse leaves none.
    void LoadDocument(CQZ_DocumentContext* context);
    void ExportDocument(CQZ_ExportContext& context, CQZ_String& text);
    void StoreExportedText();

    const CQZ_String& GetSourceText() { UpdateCache(); return mSourceText; }
    int32_t GetSourceIndex() { UpdateCache(); return mSourceIndex; }
    CQZ_HTMLDocument* GetDocument() const { return moDocument; }
    const CQZ_URL& GetBaseURL() const { return mBaseURL; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL.Assign(url); }

private:
    void DeleteDocument();

    CQZ_String mSourceText;
    CQZ_String mExportedText;
    int32_t mSourceIndex = -1;
    CQZ_HTMLDocument* moDocument = nullptr;
    CQZ_URL mBaseURL;
};
