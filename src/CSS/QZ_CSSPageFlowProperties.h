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

    bool IsExtension() const override { return true; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsKeptOnSplit() const override { return false; }
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }

    const CQZ_String& GetPageName() { UpdateCache(); return mName; }

private:
    CQZ_String mName;
};

class CQZ_CSSProperty_S_Header : public CQZ_CSSPageNameProperty
{
public:
    using CQZ_CSSPageNameProperty::CQZ_CSSPageNameProperty;
    CQZ_CSSProperty_S_Header* Clone() const override { return new CQZ_CSSProperty_S_Header(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_HEADER; }
    const wchar_t* GetName() const override { return L"header"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_HeaderLeft : public CQZ_CSSProperty_S_Header
{
public:
    using CQZ_CSSProperty_S_Header::CQZ_CSSProperty_S_Header;
    CQZ_CSSProperty_S_HeaderLeft* Clone() const override { return new CQZ_CSSProperty_S_HeaderLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_HEADER_LEFT; }
    const wchar_t* GetName() const override { return L"header-left"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_HeaderRight : public CQZ_CSSProperty_S_Header
{
public:
    using CQZ_CSSProperty_S_Header::CQZ_CSSProperty_S_Header;
    CQZ_CSSProperty_S_HeaderRight* Clone() const override { return new CQZ_CSSProperty_S_HeaderRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_HEADER_RIGHT; }
    const wchar_t* GetName() const override { return L"header-right"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_Footer : public CQZ_CSSPageNameProperty
{
public:
    using CQZ_CSSPageNameProperty::CQZ_CSSPageNameProperty;
    CQZ_CSSProperty_S_Footer* Clone() const override { return new CQZ_CSSProperty_S_Footer(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FOOTER; }
    const wchar_t* GetName() const override { return L"footer"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_FooterLeft : public CQZ_CSSProperty_S_Footer
{
public:
    using CQZ_CSSProperty_S_Footer::CQZ_CSSProperty_S_Footer;
    CQZ_CSSProperty_S_FooterLeft* Clone() const override { return new CQZ_CSSProperty_S_FooterLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FOOTER_LEFT; }
    const wchar_t* GetName() const override { return L"footer-left"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_FooterRight : public CQZ_CSSProperty_S_Footer
{
public:
    using CQZ_CSSProperty_S_Footer::CQZ_CSSProperty_S_Footer;
    CQZ_CSSProperty_S_FooterRight* Clone() const override { return new CQZ_CSSProperty_S_FooterRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FOOTER_RIGHT; }
    const wchar_t* GetName() const override { return L"footer-right"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_NextPage : public CQZ_CSSPageNameProperty
{
public:
    using CQZ_CSSPageNameProperty::CQZ_CSSPageNameProperty;
    CQZ_CSSProperty_S_NextPage* Clone() const override { return new CQZ_CSSProperty_S_NextPage(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_NEXT_PAGE; }
    const wchar_t* GetName() const override { return L"next-page"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_Frame : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Frame(const CQZ_CSSProperty_S_Frame& other) : CQZ_CSSProperty(other), mFrame(other.mFrame) {}
    CQZ_CSSProperty_S_Frame* Clone() const override { return new CQZ_CSSProperty_S_Frame(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FRAME; }
    bool IsExtension() const override { return true; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"frame"; }
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    CQZ_CSSNameItem mFrame;
};

class CQZ_CSSProperty_S_Frames : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Frames(const CQZ_CSSProperty_S_Frames& other) : CQZ_CSSProperty(other) {}
    CQZ_CSSProperty_S_Frames* Clone() const override { return new CQZ_CSSProperty_S_Frames(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FRAMES; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"frames"; }
    bool IsInLayoutGroup() const override { return true; }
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

    bool IsInherited() const override { return false; }
    bool IsInLayoutGroup() const override { return true; }

protected:
    // The code of the values, refreshed when they changed.
    int32_t GetCode();
    virtual int32_t ReadCode() const = 0;

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_Layout : public CQZ_CSSLayoutCodeProperty
{
public:
    using CQZ_CSSLayoutCodeProperty::CQZ_CSSLayoutCodeProperty;
    // "fill" 1, "fixed" 2, "row" 3, "column" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_Layout* Clone() const override { return new CQZ_CSSProperty_S_Layout(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LAYOUT; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"layout"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_Keep : public CQZ_CSSLayoutCodeProperty
{
public:
    // "with-anybody" and "with-nobody" both read as this and keep nothing.
    static constexpr int32_t kNobody = 4;

    using CQZ_CSSLayoutCodeProperty::CQZ_CSSLayoutCodeProperty;
    // "with-next" 1, "with-previous" 2, "on-same-page" 3, "with-anybody" and "with-nobody" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_Keep* Clone() const override { return new CQZ_CSSProperty_S_Keep(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_KEEP; }
    bool IsExtension() const override { return true; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsFrameProperty() const override { return true; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"keep"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_Orientation : public CQZ_CSSLayoutCodeProperty
{
public:
    static constexpr int32_t kLandscape = 2;

    using CQZ_CSSLayoutCodeProperty::CQZ_CSSLayoutCodeProperty;
    // "portrait" 1, "landscape" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_Orientation* Clone() const override { return new CQZ_CSSProperty_S_Orientation(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_ORIENTATION; }
    bool IsExtension() const override { return true; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"orientation"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t ReadCode() const override;
};

// The common base of "page-break-after" and "page-break-before"; the parser never makes it.
class CQZ_CSSProperty_S_PageBreak : public CQZ_CSSProperty
{
public:
    static constexpr int32_t kNoKeyword = 6;

    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_PageBreak(const CQZ_CSSProperty_S_PageBreak& other) : CQZ_CSSProperty(other), mCode(other.mCode) {}
    // Empty text 6; "auto" 0, "always" 1, "avoid" 2, "left" 3, "right" 4, "inherit" 5, else 6.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_PageBreak* Clone() const override { return new CQZ_CSSProperty_S_PageBreak(*this); }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"<null>"; }
    bool IsNoneValue() override { return GetCode() == 0; }
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_PageBreakAfter : public CQZ_CSSProperty_S_PageBreak
{
public:
    using CQZ_CSSProperty_S_PageBreak::CQZ_CSSProperty_S_PageBreak;
    CQZ_CSSProperty_S_PageBreakAfter* Clone() const override { return new CQZ_CSSProperty_S_PageBreakAfter(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PAGE_BREAK_AFTER; }
    const wchar_t* GetName() const override { return L"page-break-after"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_PageBreakBefore : public CQZ_CSSProperty_S_PageBreak
{
public:
    using CQZ_CSSProperty_S_PageBreak::CQZ_CSSProperty_S_PageBreak;
    CQZ_CSSProperty_S_PageBreakBefore* Clone() const override { return new CQZ_CSSProperty_S_PageBreakBefore(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE; }
    const wchar_t* GetName() const override { return L"page-break-before"; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_PageBreakInside : public CQZ_CSSProperty
{
public:
    static constexpr int32_t kNoKeyword = 3;

    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_PageBreakInside(const CQZ_CSSProperty_S_PageBreakInside& other) : CQZ_CSSProperty(other), mCode(other.mCode) {}
    // Empty text 3; "auto" 0, "avoid" 1, "inherit" 2, else 3.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_PageBreakInside* Clone() const override { return new CQZ_CSSProperty_S_PageBreakInside(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PAGE_BREAK_INSIDE; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"page-break-inside"; }
    bool IsNoneValue() override { return GetCode() == 0; }
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

// The page size: width [height] lengths, a named page size or "default".
class CQZ_CSSProperty_S_Size : public CQZ_CSSProperty
{
public:
    enum : int32_t { kNothing = 0, kPageName = 1, kLength = 2, kDefault = 5 };

    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Size(const CQZ_CSSProperty_S_Size& other)
        : CQZ_CSSProperty(other), mWidth(other.mWidth), mHeight(other.mHeight) {}
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    CQZ_CSSProperty_S_Size* Clone() const override { return new CQZ_CSSProperty_S_Size(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_SIZE; }
    bool IsExtension() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"size"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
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
class CQZ_CSSProperty_S_Prefix : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Prefix(const CQZ_CSSProperty_S_Prefix& other) : CQZ_CSSProperty(other), mName(other.mName) {}
    CQZ_CSSProperty_S_Prefix* Clone() const override { return new CQZ_CSSProperty_S_Prefix(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PREFIX; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"prefix"; }
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_String mName;
};

// A fragment of HTML source, parsed on demand into a private document of its own so that its
// links are collected, rewritten and flushed like a document's.
class CQZ_CSSProperty_S_Format : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Format() = default;
    explicit CQZ_CSSProperty_S_Format(const wchar_t* text) : CQZ_CSSProperty(text) {}
    // A copy has no base URL and no private document until it is loaded again.
    CQZ_CSSProperty_S_Format(const CQZ_CSSProperty_S_Format& other);
    ~CQZ_CSSProperty_S_Format() override;
    static CQZ_CSSProperty* Make(const CQZ_URL& baseURL);

    CQZ_CSSProperty_S_Format* Clone() const override { return new CQZ_CSSProperty_S_Format(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FORMAT; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"format"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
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

void QZ_RegisterCSSPageFlowProperties();
