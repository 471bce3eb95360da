// The document head: its style-sheet links, their records, and what a save or a flush does with them.
#include "QZ_HTMLDocumentHead.h"

#include "QZ_Content.h"
#include "QZ_CSSImageURL.h"
#include "QZ_DocumentContext.h"
#include "QZ_FlushContext.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"

namespace {

constexpr const wchar_t* kStyleSheetKind = L"stylesheet";

// The href resolved against the context's base; as written without a context.
void ResolveHref(const CQZ_DocumentContext* context, const CQZ_URL& href, CQZ_URL& resolved)
{
    if (context)
        context->ResolveURL(href, resolved);
    else
        resolved = href;
}

} // namespace

bool CQZ_HTMLDocumentHead::IsStyleSheetLink(const CQZ_HTMLTag& tag)
{
    const wchar_t* rel = tag.GetAttributeText(L"rel");
    return tag.GetName().EqualNoCase(L"link") && rel && CQZ_String(rel).EqualNoCase(kStyleSheetKind);
}

void CQZ_HTMLDocumentHead::CollectStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list) const
{
    for (int32_t i = 0; i < mLinks.GetSize(); ++i)
        if (IsStyleSheetLink(*mLinks.GetAt(i)))
            list.Add(mLinks.GetAt(i));
}

void CQZ_HTMLDocumentHead::RemoveStyleSheetLinks()
{
    for (int32_t i = mLinks.GetSize() - 1; i >= 0; --i) {
        CQZ_HTMLTag* link = mLinks.GetAt(i);
        if (IsStyleSheetLink(*link)) {
            mLinks.RemoveAt(i);
            delete link;
        }
    }
}

// Every tag is filed among the links, a stray tag that is no style-sheet link as well: the list's
// owner has handed it over, and dropping it would lose it.
void CQZ_HTMLDocumentHead::AddStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        mLinks.Add(list.GetAt(i));
    list.RemoveAt(0, list.GetSize());
}

void CQZ_HTMLDocumentHead::ReplaceStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list)
{
    RemoveStyleSheetLinks();
    AddStyleSheetLinks(list);
}

void CQZ_HTMLDocumentHead::MoveLinksToEnd(const TQZ_ObjectArray<CQZ_HTMLTag>& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        int32_t index = mLinks.Find(list.GetAt(i));
        if (index < 0)
            continue;
        mLinks.RemoveAt(index);
        mLinks.Add(list.GetAt(i));
    }
}

void CQZ_HTMLDocumentHead::CollectStyleSheetLinkRecords(TQZ_ObjectArray<CQZ_Link>& list) const
{
    for (int32_t i = 0; i < mLinks.GetSize(); ++i) {
        if (!IsStyleSheetLink(*mLinks.GetAt(i)))
            continue;
        auto* record = new CQZ_Link;
        record->ReadFromTag(*mLinks.GetAt(i));
        list.Add(record);
    }
}

template <typename Visit>
void CQZ_HTMLDocumentHead::ForEachStyleSheetHref(Visit visit) const
{
    for (int32_t i = 0; i < mLinks.GetSize(); ++i) {
        CQZ_HTMLTag* link = mLinks.GetAt(i);
        const wchar_t* href = IsStyleSheetLink(*link) ? link->GetAttributeText(L"href") : nullptr;
        if (!href)
            continue;
        CQZ_URL url;
        url.SetText(href);
        if (!url.IsEmpty())
            visit(*link, url);
    }
}

void CQZ_HTMLDocumentHead::FlushURLCaches(CQZ_FlushContext& context) const
{
    CQZ_DocumentContext& documentContext = context.GetDocumentContext();
    ForEachStyleSheetHref([&documentContext](CQZ_HTMLTag&, const CQZ_URL& href) {
        CQZ_URL resolved;
        documentContext.ResolveURL(href, resolved);
        QZ_FlushURLCaches(resolved, documentContext);
    });
}

void CQZ_HTMLDocumentHead::CollectLinks(CQZ_SaveContext& save) const
{
    ForEachStyleSheetHref([&save](CQZ_HTMLTag& link, const CQZ_URL& href) {
        const bool marked = link.HasSaveFile();
        if (!save.WantsLinks(CQZ_SaveContext::kVisitBoth, marked))
            return;
        CQZ_URL resolved;
        ResolveHref(save.GetDocumentContext(), href, resolved);
        save.AddLink(href, resolved, kStyleSheetKind, marked);
    });
}

void CQZ_HTMLDocumentHead::RewriteLinks(CQZ_SaveContext& save)
{
    const bool keepOriginal = save.KeepsOriginalAddresses();
    ForEachStyleSheetHref([&save, keepOriginal](CQZ_HTMLTag& link, const CQZ_URL& href) {
        if (keepOriginal && !link.HasAttribute(L"original-href"))
            link.SetAttributeText(L"original-href", href.GetText().GetText());
        CQZ_URL resolved;
        ResolveHref(save.GetDocumentContext(), href, resolved);
        const CQZ_SaveLocation* location = save.FindNewURL(resolved);
        if (location && !location->GetNewURL().IsEmpty())
            link.SetAttributeText(L"href", location->GetNewURL().GetText().GetText());
        if (const CQZ_URL* written = save.FindURLData(&link))
            link.SetAttributeText(L"href", written->GetText().GetText());
    });
}
