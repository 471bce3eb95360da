// The HTML document: the html and body tags and their declarations, the import of their attributes, the own style sheets and the sheet in force.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSImport.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t kLockLocation[] = L"<unknown file>";

// Back to the element's own name with no class or id of a tag.
void ResetSelector(CQZ_CSSElementStyle& style, const wchar_t* element)
{
    style.SetSelectorFromElement(nullptr);
    style.SetSelectorNames(element);
    style.SetComputedStale(true);
}

void ResetSelector(CQZ_CSSElementStyle& style, const wchar_t* element, QZ_CSSPropertyOrigin origin)
{
    ResetSelector(style, element);
    style.EditDeclarations().SetOrigin(origin);
}

void ReplaceTag(CQZ_HTMLTag*& slot, CQZ_HTMLTag* tag, CQZ_CSSElementStyle& style, const wchar_t* element)
{
    if (tag != slot)
        delete slot;
    slot = tag;
    if (!tag)
        ResetSelector(style, element);
}

CQZ_HTMLTag* EnsureTag(CQZ_HTMLTag*& slot, const wchar_t* name, CQZ_CSSElementStyle& style, const wchar_t* element,
                       QZ_CSSPropertyOrigin origin)
{
    if (!slot) {
        slot = new CQZ_HTMLTag(name);
        ResetSelector(style, element, origin);
    }
    return slot;
}

// The selector A:link or A:visited.
void SetLinkSelector(CQZ_CSSRule& rule, const wchar_t* pseudoClass)
{
    rule.SetSelector(CQZ_CSSSelector::ConstructFromSimpleSelector(
        CQZ_CSSSimpleSelector::ConstructFromThreeNames(L"A", nullptr, pseudoClass)));
}

CQZ_CSSRule* FindLinkRule(CQZ_CSSStyleSheet& sheet, const wchar_t* pseudoClass)
{
    CQZ_CSSRule probe;
    SetLinkSelector(probe, pseudoClass);
    return sheet.FindRule(probe);
}

void CopyDeclarations(CQZ_CSSElementStyle& target, const CQZ_CSSElementStyle& source, QZ_CSSPropertyOrigin origin)
{
    target = source;
    target.EditDeclarations().SetOrigin(origin);
}

} // namespace

// ---- Tags and declarations ----

void CQZ_HTMLDocument::SetBodyTag(CQZ_HTMLTag* tag)
{
    ReplaceTag(mBodyTag, tag, mBodyStyle, L"BODY");
}

CQZ_HTMLTag* CQZ_HTMLDocument::GetBodyTag()
{
    return EnsureTag(mBodyTag, L"body", mBodyStyle, L"BODY", QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::SetHTMLTag(CQZ_HTMLTag* tag)
{
    ReplaceTag(mHTMLTag, tag, mHTMLStyle, L"HTML");
}

CQZ_HTMLTag* CQZ_HTMLDocument::GetHTMLTag()
{
    return EnsureTag(mHTMLTag, L"html", mHTMLStyle, L"HTML", QZ_CSS_ORIGIN_HTML);
}

void CQZ_HTMLDocument::SetBodyDeclarations(const CQZ_CSSElementStyle& style)
{
    CopyDeclarations(mBodyStyle, style, QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::SetPageStyleDeclarations(const CQZ_CSSElementStyle& style)
{
    CopyDeclarations(mPageStyle, style, QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::SetPageFrameStyleDeclarations(const CQZ_CSSElementStyle& style)
{
    CopyDeclarations(mPageFrameStyle, style, QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::SetTextFrameStyleDeclarations(const CQZ_CSSElementStyle& style)
{
    CopyDeclarations(mTextFrameStyle, style, QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::SetHTMLDeclarations(const CQZ_CSSElementStyle& style)
{
    CopyDeclarations(mHTMLStyle, style, QZ_CSS_ORIGIN_HTML);
}

void CQZ_HTMLDocument::MarkBodyStylesStale()
{
    for (CQZ_CSSElementStyle* style : {&mBodyStyle, &mPageStyle, &mPageFrameStyle, &mTextFrameStyle})
        style->SetComputedStale(true);
}

void CQZ_HTMLDocument::MarkHTMLStyleStale()
{
    mHTMLStyle.SetComputedStale(true);
}

// ---- Attribute import ----

void CQZ_HTMLDocument::ImportBodyAttributes(CQZ_ParserMessages& messages)
{
    if (!mBodyTag) {
        ResetSelector(mBodyStyle, L"BODY", QZ_CSS_ORIGIN_BODY);
        return;
    }
    ImportBodyTagAttributes(*mBodyTag, messages);
    mBodyStyle.SetSelectorFromElement(mBodyTag);
    mBodyStyle.EditDeclarations().SetOrigin(QZ_CSS_ORIGIN_BODY);
}

// Only what the later tag adds is read: the body's own attributes were read when it opened, and one
// that stays on its tag (a style that did not parse cleanly) would add its declarations again.
void CQZ_HTMLDocument::ImportLaterBodyTag(const CQZ_HTMLTag& later, CQZ_ParserMessages& messages)
{
    CQZ_HTMLTag added(L"body");
    CQZ_String name;
    for (int32_t i = 0; i < later.GetAttributeCount(); ++i) {
        later.GetAttributeAt(i, name);
        if (!mBodyTag->HasAttribute(name) && !added.HasAttribute(name))
            added.SetAttributeValue(name, later.CopyAttributeValueAt(i));
    }
    if (added.GetAttributeCount() == 0)
        return;
    ImportBodyTagAttributes(added, messages);
    mBodyTag->MergeAttributes(added);
    mBodyStyle.SetSelectorFromElement(mBodyTag);
    mBodyStyle.EditDeclarations().SetOrigin(QZ_CSS_ORIGIN_BODY);
}

void CQZ_HTMLDocument::ImportBodyTagAttributes(CQZ_HTMLTag& tag, CQZ_ParserMessages& messages)
{
    const bool foreign = messages.mConvertPresentationalAttributes;
    if (CQZ_CSSValue* text = tag.DetachAttribute(L"text")) {
        if (foreign) {
            auto* color = new CQZ_CSSProperty_S_Color;
            color->AddValue(text);
            color->SetFromHTMLAttribute(true);
            mBodyStyle.AddProperty(color);
        } else {
            delete text;
        }
    }
    DropBackgroundOfHTML(tag);
    mBodyStyle.ImportBgcolorAttribute(tag, messages);
    mBodyStyle.ImportBackgroundAttribute(tag, messages);
    mBodyStyle.ImportStyleAttribute(tag, messages, nullptr);
    mPageStyle.ImportStyleAttribute(tag, messages, L"page-style");
    mPageFrameStyle.ImportStyleAttribute(tag, messages, L"page-frame-style");
    mTextFrameStyle.ImportStyleAttribute(tag, messages, L"text-frame-style");
    ImportLinkColor(tag, L"vlink", L"visited", foreign);
    ImportLinkColor(tag, L"link", L"link", foreign);
}

// A save writes the html element's background on the body tag too, for readers without style sheets:
// an attribute there that says what the html element's background says is read as that one, not as
// a background of the body's own.
void CQZ_HTMLDocument::DropBackgroundOfHTML(CQZ_HTMLTag& tag)
{
    CQZ_HTMLTag written(L"body");
    AddHTMLBackgroundAttributes(written);
    for (const wchar_t* name : {L"bgcolor", L"background"}) {
        const wchar_t* read = tag.GetAttributeText(name);
        const wchar_t* fromHTML = written.GetAttributeText(name);
        if (read && fromHTML && CQZ_String(read).EqualNoCase(fromHTML))
            tag.RemoveAttribute(name);
    }
}

// The colour moves into the first own sheet's rule for A:pseudoClass. A colour the rule has already
// stays: the sheet wins over the attribute, which a save writes from that very rule.
void CQZ_HTMLDocument::ImportLinkColor(CQZ_HTMLTag& tag, const wchar_t* attribute, const wchar_t* pseudoClass, bool foreign)
{
    CQZ_CSSValue* value = tag.DetachAttribute(attribute);
    if (!value)
        return;
    if (foreign) {
        if (!HasStyleSheets())
            AddEmptyStyleSheet();
        CQZ_CSSStyleSheet* sheet = GetFirstStyleSheet();
        CQZ_CSSRule* rule = FindLinkRule(*sheet, pseudoClass);
        if (rule && rule->FindProperty(QZ_CSS_PROPERTY_COLOR)) {
            delete value;
            return;
        }
        if (!rule) {
            rule = new CQZ_CSSRule;
            SetLinkSelector(*rule, pseudoClass);
            sheet->AddRule(rule);
        }
        auto* color = new CQZ_CSSProperty_S_Color(value->GetText().GetText());
        color->SetOrigin(QZ_CSS_ORIGIN_SHEET);
        CQZ_CSSPropertyList moved(true);
        moved.AddProperty(color);
        rule->MergeProperties(moved);
        sheet->Invalidate();
    }
    delete value;
}

// The export's way back: the colours of A:link and A:visited as the body's "link" and "vlink".
void CQZ_HTMLDocument::AddLinkColorAttributes(CQZ_HTMLTag& tag)
{
    CQZ_CSSStyleSheet* sheet = GetFirstStyleSheet();
    if (!sheet)
        return;
    const wchar_t* const rows[][2] = {{L"link", L"link"}, {L"visited", L"vlink"}};
    for (const auto& row : rows) {
        CQZ_CSSRule* rule = FindLinkRule(*sheet, row[0]);
        auto* color = rule ? dynamic_cast<CQZ_CSSProperty_S_Color*>(rule->FindProperty(QZ_CSS_PROPERTY_COLOR)) : nullptr;
        if (color)
            color->SetColorAttribute(tag, row[1]);
    }
}

void CQZ_HTMLDocument::ImportHTMLAttributes(CQZ_ParserMessages& messages)
{
    mHTMLStyle.EditDeclarations().SetOrigin(QZ_CSS_ORIGIN_HTML);
    if (!mHTMLTag) {
        ResetSelector(mHTMLStyle, L"HTML");
        return;
    }
    mHTMLStyle.ImportBgcolorAttribute(*mHTMLTag, messages);
    mHTMLStyle.ImportBackgroundAttribute(*mHTMLTag, messages);
    mHTMLStyle.ImportStyleAttribute(*mHTMLTag, messages, nullptr);
    mHTMLStyle.SetSelectorFromElement(mHTMLTag);
    // What was imported carries the html origin too, as the body's declarations carry theirs.
    mHTMLStyle.EditDeclarations().SetOrigin(QZ_CSS_ORIGIN_HTML);
}

// ---- Own sheets ----

void CQZ_HTMLDocument::AddStyleSheet(CQZ_CSSStyleSheet* sheet)
{
    if (!sheet)
        return;
    mStyleSheets.AddSheet(sheet);
    MarkStyleSheetsChanged();
}

void CQZ_HTMLDocument::AddEmptyStyleSheet()
{
    AddStyleSheet(new CQZ_CSSStyleSheet);
}

void CQZ_HTMLDocument::AddEmptyStyleSheetBeforeStyling()
{
    mStyleSheets.AddSheet(new CQZ_CSSStyleSheet);
    mFlags |= kEffectiveSheetStale;
    for (CQZ_CSSElementStyle* style : {&mBodyStyle, &mPageStyle, &mPageFrameStyle, &mTextFrameStyle, &mHTMLStyle})
        style->SetComputedStale(true);
}

void CQZ_HTMLDocument::MarkStyleSheetsChanged()
{
    mFlags |= kEffectiveSheetStale;
    MarkAllStylesStale();
}

CQZ_CSSStyleSheet* CQZ_HTMLDocument::GetStyleSheet()
{
    if (!HasStyleSheets())
        AddEmptyStyleSheet();
    if (!mStyleSheetLink.IsDocumentStyleSheet() && !mStyleSheetLink.IsCombinedStyleSheet()) {
        UpdateStyleSheetLink();
        MarkStyleSheetsChanged();
    }
    return GetEffectiveStyleSheet();
}

CQZ_CSSStyleSheet* CQZ_HTMLDocument::GetFirstStyleSheet() const
{
    if (!HasStyleSheets())
        return nullptr;
    CQZ_Link first;
    first.SetDocumentStyleSheet(nullptr, 0, 1);
    return GetStyleSheetForLink(first);
}

CQZ_CSSStyleSheet* CQZ_HTMLDocument::GetStyleSheetForLink(const CQZ_Link& link) const
{
    return mStyleSheets.GetSheet(link.GetURL());
}

CQZ_Link& CQZ_HTMLDocument::GetStyleSheetLink()
{
    if (mStyleSheetLink.IsEmpty())
        UpdateStyleSheetLink();
    return mStyleSheetLink;
}

void CQZ_HTMLDocument::UpdateStyleSheetLink()
{
    const int32_t count = mStyleSheets.GetCount();
    if (count > 0)
        mStyleSheetLink.SetDocumentStyleSheet(mStyleSheets.GetSheetAt(0)->GetTitle(), 0, count);
    else
        mStyleSheetLink.SetDefaultStyleSheet();
}

void CQZ_HTMLDocument::ListStyleSheetChoices(TQZ_ObjectArray<CQZ_Link>& list, bool ownSheetsOnly)
{
    list.DeleteAll();
    if (!ownSheetsOnly) {
        auto* choice = new CQZ_Link;
        choice->SetDefaultStyleSheet();
        list.Add(choice);
    }
    const int32_t count = mStyleSheets.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        auto* choice = new CQZ_Link;
        choice->SetDocumentStyleSheet(mStyleSheets.GetSheetAt(i)->GetTitle(), i, count);
        list.Add(choice);
    }
    if (count > 1 && !ownSheetsOnly) {
        auto* choice = new CQZ_Link;
        choice->SetCombinedStyleSheet();
        list.Add(choice);
    }
    if (ownSheetsOnly) {
        if (count == 0) {
            auto* choice = new CQZ_Link;
            choice->SetDocumentStyleSheet(nullptr, 0, 1);
            list.Add(choice);
        }
        return;
    }
    mHead->CollectStyleSheetLinkRecords(list);
}

// ---- The sheet in force ----

CQZ_CSSStyleSheet* CQZ_HTMLDocument::GetEffectiveStyleSheet()
{
    if (mFlags & kEffectiveSheetStale)
        RebuildEffectiveStyleSheet();
    return mEffectiveStyleSheet;
}

void CQZ_HTMLDocument::SetEffectiveStyleSheet(CQZ_CSSStyleSheet* sheet, bool owned)
{
    mEffectiveStyleSheet = sheet;
    if (owned)
        mFlags |= kEffectiveSheetOwned;
}

// Under the cache's lock, so that no sheet is loaded into the cache on a worker thread meanwhile.
// The only sheets locked here are new ones, so the lock order of loaders is kept.
void CQZ_HTMLDocument::RebuildEffectiveStyleSheet()
{
    CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
    guard.Lock(kLockLocation);
    mFlags &= ~kEffectiveSheetStale;
    if (mFlags & kEffectiveSheetOwned)
        delete mEffectiveStyleSheet;
    mFlags &= ~kEffectiveSheetOwned;
    mEffectiveStyleSheet = nullptr;

    const CQZ_Link& link = GetStyleSheetLink();
    CQZ_URL baseURL;
    GetStyleSheetBaseURL(baseURL);
    if (!link.IsInternalStyleSheet()) {
        auto* importer = new CQZ_CSSStyleSheet;
        importer->SetURL(baseURL);
        importer->AddImport(CQZ_CSSImport::ConstructFromURL(link.GetURL()));
        SetEffectiveStyleSheet(importer, true);
        return;
    }
    if (link.IsDefaultStyleSheet()) {
        SetEffectiveStyleSheet(CQZ_CSSStyleSheet::GetDefault(), false);
        return;
    }
    if (link.IsDocumentStyleSheet() || mStyleSheets.GetCount() == 1) {
        CQZ_CSSStyleSheet* own = mStyleSheets.GetCount() == 1 ? mStyleSheets.GetSheetAt(0) : GetStyleSheetForLink(link);
        // A link to a sheet that is gone leaves the default sheet in force rather than none.
        if (!own) {
            SetEffectiveStyleSheet(CQZ_CSSStyleSheet::GetDefault(), false);
            return;
        }
        own->SetURL(baseURL);
        SetEffectiveStyleSheet(own, false);
        return;
    }
    auto* combined = new CQZ_CSSStyleSheet;
    combined->SetURL(baseURL);
    TQZ_ObjectArray<CQZ_CSSStyleSheet> own(false);
    for (int32_t i = 0; i < mStyleSheets.GetCount(); ++i)
        own.Add(mStyleSheets.GetSheetAt(i));
    combined->SetInheritedSheets(own);
    SetEffectiveStyleSheet(combined, true);
}
