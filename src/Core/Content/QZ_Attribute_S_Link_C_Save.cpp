// CQZ_Attribute_S_Link: the link record, resolved from "href", and "href" written or rewritten for a save.
#include "QZ_Attribute_S_Link.h"

#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"

namespace {

// Turns a link's "href" into a resolved address and carries it through a save by two routes. On
// export, ExportAttributeHook() passes "href" to ExportHref(), which writes a changed address to
// the output and leaves the tag alone. On notifications, CollectLink() hands addresses to the save
// context and RewriteForSave() changes the tag's own attributes. Both routes resolve through
// ResolveLink() and ask the save context for a mapped address, so they look it up by the same key.
constexpr const wchar_t* kOriginalHrefAttribute = L"original-href";
constexpr const wchar_t* kHypertextLinkKind = L"hypertext";
constexpr const wchar_t* kTargetAttribute = L"target";

// "#name" alone: a reference inside the same document, never made relative.
bool IsSameDocumentReference(const CQZ_URL& written)
{
    // "#top" passes; "page.htm#top" has a segment and does not, nor does an address without a
    // fragment.
    return written.GetScheme().IsEmpty() && written.GetHost().IsEmpty() && written.GetSegmentCount() == 0
        && !written.GetFragment().IsEmpty();
}

void ResolveWritten(const CQZ_DocumentContext* context, const CQZ_URL& written, CQZ_URL& resolved)
{
    // Without a context there is no base, so a relative address stays relative in the result.
    if (context)
        context->ResolveURL(written, resolved);
    else
        resolved = written;
}

} // namespace

bool CQZ_Attribute_S_Link::ResolveLink(const CQZ_DocumentContext* context, CQZ_Link& link) const
{
    CQZ_String href;
    if (!CopyHref(href))
        return false;
    const CQZ_URL written(href, false);
    CQZ_URL resolved;
    ResolveWritten(context, written, resolved);
    // The record keeps both forms: the resolved address for lookups, the written one for
    // original-href and the same-document test.
    link = CQZ_Link(resolved, written, kHypertextLinkKind);
    if (const wchar_t* target = GetAttributeText(kTargetAttribute))
        link.SetTarget(target);
    return true;
}

bool CQZ_Attribute_S_Link::ResolveURL(const CQZ_DocumentContext* context, CQZ_URL& url) const
{
    CQZ_String href;
    if (!CopyHref(href))
        return false;
    ResolveWritten(context, CQZ_URL(href, false), url);
    return true;
}

// A copy, not the tag's own text: every link's address is resolved for its state as the page is
// styled, and the tag holds a long one in 8 bits.
bool CQZ_Attribute_S_Link::CopyHref(CQZ_String& href) const
{
    return CopyAttributeText(kHrefAttribute, href) && !href.IsEmpty();
}

bool CQZ_Attribute_S_Link::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    // False leaves the attribute to the tag. A missing save context does not end it here, as the
    // tag's save method alone can still ask for a rewrite.
    if (!name.EqualNoCase(kHrefAttribute) || value.IsEmpty() || (save && save->GetMode() == CQZ_SaveContext::kModeAsWritten))
        return false;
    return ExportHref(context, value);
}

// Writes "href" when the save maps the URL or the save method rewrites it; false leaves the
// attribute to the tag, unchanged.
bool CQZ_Attribute_S_Link::ExportHref(CQZ_ExportContext& context, const CQZ_String& writtenText)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    CQZ_Link link;
    if (!ResolveLink(save ? save->GetDocumentContext() : nullptr, link))
        return false;
    const CQZ_URL& written = link.GetWrittenURL();
    const CQZ_URL& resolved = link.GetURL();
    const bool sameDocument = IsSameDocumentReference(written);
    const CQZ_URL& base = context.GetBaseURL();

    CQZ_URL out;
    bool rewritten = false;
    // A mapped address goes before the tag's save method, which is looked at only when the save
    // has no new address for this one.
    if (const CQZ_URL* mapped = save ? save->FindNewWrittenURL(resolved) : nullptr) {
        out = *mapped;
        // The fragment is taken from the link: if "page.htm" maps to "copy.htm", a link to
        // "page.htm#top" goes out as "copy.htm#top".
        out.SetFragment(resolved.GetFragment().GetText());
        rewritten = true;
    } else {
        int32_t method = HasTag() ? GetTagObject()->GetSaveMethod() : CQZ_URL::kSaveMethodNone;
        // With both flags set, a relative save turns into an absolute one. This must come before
        // the tests below, which choose by the final method.
        if (method == CQZ_URL::kSaveMethodComputeRelative && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst)
            && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
            method = CQZ_URL::kSaveMethodComputeAbsolute;
        // A bare "#top" is kept as written here, so that it still points into the document
        // wherever that is saved; the absolute method below makes no such exception.
        if (method == CQZ_URL::kSaveMethodComputeRelative && !base.IsEmpty() && !sameDocument) {
            out.MakeRelative(base, resolved);
            rewritten = true;
        } else if (method == CQZ_URL::kSaveMethodComputeAbsolute && !base.IsEmpty() && !resolved.IsEmpty()) {
            out.Resolve(base, resolved);
            rewritten = true;
        }
    }
    if (!rewritten)
        return false;
    // Recorded under this link, the key by which RewriteForSave() asks for it; an address left
    // unchanged is not recorded.
    if (save)
        save->AddURLData(out, this);
    QZ_WriteRewrittenHref(context, out, writtenText, *GetTagObject());
    return true;
}

void QZ_WriteRewrittenHref(CQZ_ExportContext& context, const CQZ_URL& link, const CQZ_String& writtenText,
                           const CQZ_HTMLTag& tag)
{
    context.WriteEscaped(CQZ_String(CQZ_Attribute_S_Link::kHrefAttribute));
    context.Write(L"=");
    context.WriteQuoted(link.GetText());
    // An original-href already on the tag is kept, so a second save does not replace the first
    // address with a rewritten one. The result reads like href="copy.htm"
    // original-href="page.htm".
    if (!tag.HasAttribute(kOriginalHrefAttribute) && QZ_KeepsOriginalAddresses(context.GetSaveContext())) {
        context.Write(L" ");
        context.WriteEscaped(CQZ_String(kOriginalHrefAttribute));
        context.Write(L"=");
        context.WriteQuoted(CQZ_URL(writtenText.GetText(), false).GetText());
    }
}

void CQZ_Attribute_S_Link::CollectLink(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    if (!save || !save->IsCollectingLinks())
        return;
    CQZ_Link link;
    // An address that is still relative after resolving is left out.
    if (ResolveLink(save->GetDocumentContext(), link) && link.GetURL().IsAbsolute())
        save->AddLink(link.GetWrittenURL(), link.GetURL(), kHypertextLinkKind);
}

void CQZ_Attribute_S_Link::RewriteForSave(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    if (!save || !save->IsCollectingLinks())
        return;
    CQZ_Link link;
    if (!ResolveLink(save->GetDocumentContext(), link))
        return;
    // The link was resolved before the tag is touched, so neither lookup below depends on an
    // "href" already changed.
    CQZ_HTMLTag& tag = GetTag();
    if (save->KeepsOriginalAddresses() && !tag.HasAttribute(kOriginalHrefAttribute))
        tag.SetAttributeText(kOriginalHrefAttribute, link.GetWrittenURL().GetText().GetText());
    if (const CQZ_URL* mapped = save->FindNewWrittenURL(link.GetURL()))
        tag.SetAttributeText(kHrefAttribute, mapped->GetText().GetText());
    // Comes last, so the address recorded for this very link wins over the mapped one when both
    // exist.
    if (const CQZ_URL* data = save->FindURLData(this))
        tag.SetAttributeText(kHrefAttribute, data->GetText().GetText());
}
