// CQZ_Content: the "src" attribute of images, objects, applets and backgrounds on load, save and export.
#include "QZ_Content.h"

#include <utility>

#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLTag.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t* kSourceAttribute = L"src";
constexpr const wchar_t* kOriginalSourceAttribute = L"original-src";
constexpr const wchar_t* kImageLinkKind = L"image";

// A value's text as a URL, so that a password in it is never written back.
CQZ_String URLText(const wchar_t* value)
{
    return CQZ_URL(value, false).GetText();
}

} // namespace

bool CQZ_Content::ReadSourceURL(CQZ_URL& written) const
{
    const wchar_t* source = mTag ? mTag->GetAttributeText(kSourceAttribute) : nullptr;
    if (!source || !*source)
        return false;
    written.SetFromText(source);
    return !written.IsEmpty();
}

bool CQZ_Content::GetSourceURL(const CQZ_DocumentContext* context, CQZ_URL& written, CQZ_URL& resolved) const
{
    if (!ReadSourceURL(written))
        return false;
    if (context)
        context->ResolveURL(written, resolved);
    else
        resolved = written;
    return true;
}

CQZ_Resource* CQZ_Content::GetSourceDocument(CQZ_DocumentContext& context, bool fetch, int32_t& status)
{
    CQZ_URL written, resolved;
    status = kURLStatusNone;
    if (!GetSourceURL(&context, written, resolved))
        return nullptr;
    CQZ_Resource* document = context.GetImageDocument(resolved, fetch);
    status = QZ_GetURLStatus(resolved);
    return document;
}

void CQZ_Content::FlushSourceImageDocument(CQZ_DocumentContext& context)
{
    CQZ_URL written, resolved;
    if (!GetSourceURL(&context, written, resolved))
        return;
    CQZ_VThreadNamedLock lock(resolved.GetText().GetText());
    lock.Lock();
    QZ_ForgetRedirect(resolved);
    QZ_ForgetFailedURL(resolved);
    QZ_GetURLCache()->Remove(resolved);
    QZ_ForgetDocument(resolved);
}

// The mark is looked at before the source is read and resolved: most pictures of a page carry none. Written as they
// stand, only marked sources are collected.
void CQZ_Content::CollectSourceLink(CQZ_SaveContext& save)
{
    const bool marked = mTag && mTag->HasSaveFile();
    if ((save.GetMode() == CQZ_SaveContext::kModeAsWritten && !marked) ||
        !save.WantsLinks(CQZ_SaveContext::kVisitBoth, marked))
        return;
    CQZ_URL written, resolved;
    if (GetSourceURL(save.GetDocumentContext(), written, resolved))
        save.AddLink(std::move(written), std::move(resolved), kImageLinkKind, marked, this);
}

// The address the page was written with, else the map's. A source the save just wrote is in the URL data with the
// text it was read with, so it is neither read nor resolved again, and no URL is made for it.
void CQZ_Content::RewriteSourceForSave(CQZ_SaveContext& save)
{
    const auto relink = [this, &save](const CQZ_String& read, const CQZ_URL* address) {
        if (save.KeepsOriginalAddresses() && !mTag->HasAttribute(kOriginalSourceAttribute))
            mTag.Edit()->SetAttributeText(kOriginalSourceAttribute, read.GetText());
        if (!address)
            return;
        const CQZ_String& text = address->GetText();
        if (text != mTag->GetAttributeText(kSourceAttribute))
            mTag.Edit()->SetAttributeText(kSourceAttribute, text.GetText());
    };
    const CQZ_URLDataPair* data = save.FindURLDataPair(this);
    if (data && !data->GetSourceText().IsEmpty()) {
        relink(data->GetSourceText(), &data->GetURL());
        return;
    }
    CQZ_URL written, resolved;
    if (data)
        written.SetFromText(mTag->GetAttributeText(kSourceAttribute));
    else if (!GetSourceURL(save.GetDocumentContext(), written, resolved))
        return;
    relink(written.GetText(), data ? &data->GetURL() : save.FindNewWrittenURL(resolved));
}

void CQZ_Content::PrefetchSource(CQZ_SaveContext& save)
{
    CQZ_URL written, resolved;
    if (!save.GetDocumentContext() || !GetSourceURL(save.GetDocumentContext(), written, resolved))
        return;
    int32_t status = kURLStatusNone;
    if (save.FindNewWrittenURL(resolved))
        GetSourceDocument(*save.GetDocumentContext(), true, status);
}

namespace {

// The attribute names as texts made once: every picture of a page writes them.
const CQZ_String& SourceAttributeName()
{
    static const CQZ_String name(kSourceAttribute);
    return name;
}

const CQZ_String& OriginalSourceAttributeName()
{
    static const CQZ_String name(kOriginalSourceAttribute);
    return name;
}

// Writes "src" as the address chosen, recording it for the owner (by its address when lasting), and the address the
// tag was read with where original addresses are kept.
void WriteChosenSource(CQZ_ExportContext& context, const CQZ_HTMLTag& tag, const void* owner, const CQZ_URL& out,
                       bool lasting, const CQZ_URL& written)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    if (save && lasting)
        save->AddCollectedURLData(out, owner, written.GetText());
    else if (save)
        save->AddURLData(out, owner, written.GetText());
    context.WriteEscaped(SourceAttributeName());
    context.Write(L"=");
    context.WriteQuoted(out.GetText());
    if (!tag.HasAttribute(kOriginalSourceAttribute) && QZ_KeepsOriginalAddresses(save)) {
        context.Write(L" ");
        context.WriteEscaped(OriginalSourceAttributeName());
        context.Write(L"=");
        // The source read is that text, unless it was read as a drive path.
        context.WriteQuoted(written.IsFromDrivePath() ? URLText(tag.GetAttributeText(kSourceAttribute))
                                                      : written.GetText());
    }
}

// Writes "src" for the resolved source and the URL the tag wrote it as, each given as lasting when it is the save's
// own collected link's, which the save keeps while it lives: its address is recorded instead of a copy.
void WriteSourceAttribute(CQZ_ExportContext& context, const CQZ_HTMLTag& tag, const void* owner, const CQZ_URL& source,
                          bool sourceLasting, const CQZ_URL& written, bool writtenLasting)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    int32_t method = tag.GetSaveMethod();
    if (context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst) && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
        method = CQZ_URL::kSaveMethodComputeAbsolute;
    if (const CQZ_URL* mapped = save ? save->FindNewWrittenURL(source) : nullptr) {
        WriteChosenSource(context, tag, owner, *mapped, false, written);
    } else if (method == CQZ_URL::kSaveMethodComputeRelative) {
        CQZ_URL relative;
        relative.MakeRelative(context.GetBaseURL(), source);
        WriteChosenSource(context, tag, owner, relative, false, written);
    } else if (method == CQZ_URL::kSaveMethodComputeAbsolute) {
        WriteChosenSource(context, tag, owner, source, sourceLasting, written);
    } else {
        WriteChosenSource(context, tag, owner, written, writtenLasting, written);
    }
}

} // namespace

// Writes "src" through the save rules; false leaves the plain attribute to the caller. A source the save collected
// through the same document context is not resolved again, nor read again when this picture spelt it as collected:
// no URL is made for such a picture, the most of a page's.
bool CQZ_Content::ExportSourceAttribute(CQZ_ExportContext& context)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    if (save && save->GetMode() == CQZ_SaveContext::kModeAsWritten)
        return false;
    CQZ_DocumentContext* documentContext = save ? save->GetDocumentContext() : nullptr;
    const CQZ_URL* collectedWritten = nullptr;
    const CQZ_URL* collected = documentContext ? save->FindCollectedURL(this, &collectedWritten) : nullptr;
    if (collectedWritten) {
        WriteSourceAttribute(context, *mTag.Get(), this, *collected, true, *collectedWritten, true);
        return true;
    }
    CQZ_URL read, resolved;
    if (collected ? !ReadSourceURL(read) : !GetSourceURL(documentContext, read, resolved))
        return false;
    if (!documentContext)
        resolved.Resolve(context.GetBaseURL(), read);
    WriteSourceAttribute(context, *mTag.Get(), this, collected ? *collected : resolved, collected != nullptr, read,
                         false);
    return true;
}
