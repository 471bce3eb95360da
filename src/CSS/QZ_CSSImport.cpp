// Import directives: markers, export with the save's URL changes, links and URL rewriting.
#include "QZ_CSSImport.h"

#include "QZ_CSSStyleSheetCache.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_URLMap.h"
#include "QZ_UniqueID.h"

namespace {

// Keeps one @import directive as a written URL, two save instructions packed into a flag word, and
// a cached resolved URL that sheet lookups fill. In a save, Export picks the URL to write, records
// it with the save context under this object's address and writes the directive with its markers.
// ResolveURLs then looks up that record by the same address and takes over the new URLs.
// CollectResources passes the resolved URL as it stands, so it is empty until FindSheet or
// GetResolvedURL has run.
const wchar_t kSaveFileMarker[] = L"save-file";
const wchar_t kSaveMethodMarker[] = L"save-method";
const wchar_t kComputeRelative[] = L"compute-relative";
const wchar_t kComputeAbsolute[] = L"compute-absolute";
const wchar_t kStyleSheetLinkKind[] = L"stylesheet";

const wchar_t* SaveMethodName(int32_t method)
{
    switch (method) {
    case CQZ_URL::kSaveMethodComputeRelative:
        return kComputeRelative;
    case CQZ_URL::kSaveMethodComputeAbsolute:
        return kComputeAbsolute;
    default:
        return nullptr;
    }
}

// A base that names a file (the importing sheet, the saved document) stands for its folder.
CQZ_URL FolderOf(const CQZ_URL& base)
{
    CQZ_URL folder(base);
    // A base of docs/main.css becomes docs, while a folder, or a URL without segments, comes back
    // unchanged.
    if (!folder.IsFolder() && folder.GetSegmentCount() > 0)
        folder.RemoveLastSegment();
    return folder;
}

} // namespace

CQZ_CSSImport::CQZ_CSSImport() : mHandle(CQZ_UniqueID().GetValue()), mFlags(0) {}

// The cached resolved URL is copied too, so a copy of a resolved import answers GetResolvedURL
// without looking at the base it is given.
CQZ_CSSImport::CQZ_CSSImport(const CQZ_CSSImport& other)
    : CQZ_Exportable(), mHandle(other.mHandle), mURL(other.mURL), mFlags(other.mFlags), mResolvedURL(other.mResolvedURL)
{
}

CQZ_CSSImport* CQZ_CSSImport::ConstructFromText(const wchar_t* text)
{
    auto* import = new CQZ_CSSImport;
    import->mURL.SetText(text);
    return import;
}

CQZ_CSSImport* CQZ_CSSImport::ConstructFromURL(const CQZ_URL& url)
{
    // The save marks are copied into mFlags because Export, Equals and CollectResources read them
    // from there, not from mURL.
    auto* import = new CQZ_CSSImport;
    import->mURL.Assign(url);
    import->SetSaveFile(url.GetSaveFile());
    import->SetSaveMethodCode(url.GetSaveMethod());
    return import;
}

void CQZ_CSSImport::SetSaveFile(bool on)
{
    mFlags = on ? (mFlags | kSaveFile) : (mFlags & ~kSaveFile);
}

void CQZ_CSSImport::SetSaveMethodCode(int32_t method)
{
    // The old method bits are cleared first, and the second mask keeps a large code from spilling
    // into other flags. With save-file set, method 2 gives 0x1 | 0x4 = 0x5.
    mFlags = (mFlags & ~kSaveMethodMask) | ((static_cast<uint32_t>(method) << kSaveMethodShift) & kSaveMethodMask);
}

void CQZ_CSSImport::SetSaveMethod(const wchar_t* text)
{
    // Null leaves the current method alone, whereas text that matches neither name, the empty
    // string included, resets it to none.
    if (!text)
        return;
    CQZ_String name(text);
    if (name.EqualNoCase(kComputeAbsolute))
        SetSaveMethodCode(CQZ_URL::kSaveMethodComputeAbsolute);
    else if (name.EqualNoCase(kComputeRelative))
        SetSaveMethodCode(CQZ_URL::kSaveMethodComputeRelative);
    else
        SetSaveMethodCode(CQZ_URL::kSaveMethodNone);
}

void CQZ_CSSImport::GetSaveMethodText(CQZ_String& out) const
{
    const wchar_t* name = SaveMethodName(GetSaveMethod());
    out = name ? name : L"";
}

void CQZ_CSSImport::ApplyMarker(const CQZ_CSSValue& value)
{
    if (value.GetText().EqualNoCase(kSaveFileMarker))
        SetSaveFile(value.IsArgumentTrue());
    else if (value.GetText().EqualNoCase(kSaveMethodMarker))
        SetSaveMethod(value.HasArguments() ? value.GetArgumentText(0).GetText() : L"");
}

bool CQZ_CSSImport::Equals(const CQZ_CSSImport& other) const
{
    // Handles and resolved URLs are left out, so two separately made imports can be equal.
    return (mFlags & (kSaveFile | kSaveMethodMask)) == (other.mFlags & (kSaveFile | kSaveMethodMask)) &&
           mURL.IsSameLocation(other.mURL);
}

const CQZ_URL& CQZ_CSSImport::GetResolvedURL(const CQZ_URL& base)
{
    // The base matters only while no resolved URL is kept; later calls return the kept one even
    // for another base. FindSheet resolves afresh on each call and overwrites what this reference
    // shows.
    if (mResolvedURL.IsEmpty())
        FindSheet(base);
    return mResolvedURL;
}

CQZ_CSSStyleSheet* CQZ_CSSImport::FindSheet(const CQZ_URL& base)
{
    if (mURL.IsAbsolute())
        mResolvedURL.Assign(mURL);
    else
        mResolvedURL.Resolve(FolderOf(base), mURL);
    return CQZ_CSSStyleSheetCache::FindSheet(mResolvedURL);
}

int32_t CQZ_CSSImport::ChooseSaveMethod(const CQZ_ExportContext& context) const
{
    // Both flags together override the import's own method; one of them alone changes nothing.
    bool everyURLAbsolute = context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst) &&
                            context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond);
    return everyURLAbsolute ? static_cast<int32_t>(CQZ_URL::kSaveMethodComputeAbsolute) : GetSaveMethod();
}

void CQZ_CSSImport::ChooseURLToWrite(CQZ_ExportContext& context, CQZ_URL& out)
{
    const CQZ_URL& base = context.GetBaseURL();
    const CQZ_URL& resolved = GetResolvedURL(base);
    // The written URL is the fallback for each early return below.
    out.Assign(mURL);
    CQZ_SaveContext* save = context.GetSaveContext();
    if (save && save->GetMode() == CQZ_SaveContext::kModeAsWritten)
        return;
    // The save's locations are looked up by resolved URL, which is why the import is resolved
    // before this point.
    const CQZ_SaveLocation* location = save ? save->FindNewURL(resolved) : nullptr;
    if (location && !location->GetNewRelativeURL().IsEmpty())
        out.Assign(location->GetNewRelativeURL());
    int32_t method = ChooseSaveMethod(context);
    // Without a base there is nothing to compute against, and without a method the URL goes out as
    // chosen so far.
    if (base.IsEmpty() || method == CQZ_URL::kSaveMethodNone)
        return;
    // A relative address is first made absolute, so that it can be made relative to the base.
    CQZ_URL folder = FolderOf(base);
    CQZ_URL absolute;
    absolute.Resolve(folder, out);
    if (method == CQZ_URL::kSaveMethodComputeRelative)
        out.MakeRelative(folder, absolute);
    else
        out.Assign(absolute);
}

void CQZ_CSSImport::Export(CQZ_ExportContext& context)
{
    CQZ_URL toWrite;
    ChooseURLToWrite(context, toWrite);
    // The record is keyed by this object's address, so ResolveURLs must be called on this same
    // object; a copy has the same handle but another address.
    if (CQZ_SaveContext* save = context.GetSaveContext())
        save->AddURLData(toWrite, this);
    context.Write(L"@import ");
    context.Write(L"url(");
    context.WriteAttributeValue(toWrite.GetText(), false, true);
    context.Write(L")");
    context.Write(L";");
    if (IsSaveFile()) {
        context.WriteCSSCommentOpen();
        context.Write(kSaveFileMarker);
        context.WriteCSSCommentClose();
    }
    // The marker has to agree with what ChooseURLToWrite did. If both absolute flags are set and
    // the import's own method is relative, an as-written save still writes compute-relative, and
    // any other export writes compute-absolute.
    bool keepsMethod = !(context.GetSaveContext() && context.GetSaveContext()->GetMode() == CQZ_SaveContext::kModeAsWritten);
    if (const wchar_t* name = SaveMethodName(keepsMethod ? ChooseSaveMethod(context) : GetSaveMethod())) {
        context.WriteCSSCommentOpen();
        context.Write(kSaveMethodMarker);
        context.Write(L"(");
        context.Write(name);
        context.Write(L")");
        context.WriteCSSCommentClose();
    }
}

// Works from the stored URL and flags alone: nothing is resolved, relocated or recorded with a
// save, so it can be const where Export cannot.
void CQZ_CSSImport::ExportWithMarkers(CQZ_Stream& stream) const
{
    stream.WriteText(L"@import ");
    stream.WriteText(L"url(\"");
    stream.WriteString(mURL.GetText());
    stream.WriteText(L"\") ");
    stream.WriteText(L";");
    if (IsSaveFile())
        stream.WriteText(L"/*drune save-file */");
    if (GetSaveMethod() == CQZ_URL::kSaveMethodComputeRelative)
        stream.WriteText(L"/*drune save-method(compute-relative) */");
    else if (GetSaveMethod() == CQZ_URL::kSaveMethodComputeAbsolute)
        stream.WriteText(L"/*drune save-method(compute-absolute) */");
}

void CQZ_CSSImport::CollectResources(CQZ_SaveContext& save)
{
    save.AddLink(mURL, mResolvedURL, kStyleSheetLinkKind, IsSaveFile());
}

void CQZ_CSSImport::ResolveURLs(CQZ_SaveContext& save)
{
    // Only an absolute written URL can be looked up directly; a relative one changes through the
    // record below.
    const CQZ_SaveLocation* location = mURL.IsAbsolute() ? save.FindNewURL(mURL) : nullptr;
    if (location && !location->GetNewRelativeURL().IsEmpty())
        mURL.Assign(location->GetNewRelativeURL());
    // This comes after the location lookup so that the URL recorded for this import wins over the
    // general one.
    if (const CQZ_URL* written = save.FindURLData(this))
        mURL.Assign(*written);
    // The lookup still uses the old resolved URL, which the changes to mURL above have not
    // touched.
    location = mResolvedURL.IsEmpty() ? nullptr : save.FindNewURL(mResolvedURL);
    if (location && !location->GetNewURL().IsEmpty())
        mResolvedURL.Assign(location->GetNewURL());
}

void CQZ_CSSImportArray::CopyFrom(const CQZ_CSSImportArray& other)
{
    // Copying an array onto itself would otherwise empty the source before the loop reads it.
    if (this == &other)
        return;
    RemoveAll();
    // An owning array gets its own copies. One that does not own shares the pointers, so it must
    // not outlive the source's imports.
    for (int32_t i = 0; i < other.GetSize(); ++i)
        AddImport(OwnsElements() ? new CQZ_CSSImport(*other.GetImport(i)) : other.GetImport(i));
}
