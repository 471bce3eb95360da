// Frames and the documents they show: the look-up by URL, new unique files, and "src" through saves.
#include "QZ_FrameItem.h"

#include <cwctype>

#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"
#include "QZ_URL.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"

namespace {

// Ties a frame to the document named by its "src" attribute: it finds the frame that shows a URL,
// invents a file name for a frame that needs one, and rewrites "src" when documents are saved. The
// steps share one pattern: the written "src" is resolved to a full location, and that location is
// used for comparing, for testing whether a file exists and for looking up the save's mapping.
// MakeUniqueSrc stores the relative form, while RefreshSrc and ExportAttribute take new locations
// from the save context.
constexpr const wchar_t* kSourceAttribute = L"src";
constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kFrameFileBase = L"Frame";
constexpr const wchar_t* kFrameFileExtension = L".htm";
constexpr const wchar_t* kHypertextLinkKind = L"hypertext";

// Windows keeps these names for devices, so a frame called "con" cannot simply lend its name to a
// file.
const wchar_t* const kReservedDeviceNames[] = {
    L"CON", L"PRN", L"AUX", L"NUL", L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",
    L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9",
};

// Separators, drive colons, wildcards, the characters Windows refuses in names, and the two that
// would end a URL's path.
bool IsRefusedInFileName(wchar_t c)
{
    return c < 32 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
           c == L'>' || c == L'|' || c == L'#' || c == L'%';
}

bool IsReservedDeviceName(const CQZ_String& name)
{
    // The whole name is compared without regard to case: "com1" is reserved, "com10" is not.
    for (const wchar_t* device : kReservedDeviceNames)
        if (name.EqualNoCase(device))
            return true;
    return false;
}

int32_t FindParentStep(const CQZ_String& text)
{
    // The bound i + 1 keeps the look-ahead inside the text; an empty or one-character text skips
    // the loop.
    for (int32_t i = 0; i + 1 < text.GetLength(); ++i)
        if (text[i] == L'.' && text[i + 1] == L'.')
            return i;
    return -1;
}

// A frame's name made into a plain file name that stays in the document's folder; empty when
// nothing usable is left.
CQZ_String MakePlainFileName(const wchar_t* name)
{
    CQZ_String plain;
    for (const wchar_t* c = name; c && *c; ++c)
        if (!IsRefusedInFileName(*c))
            plain.AppendChar(*c);
    // Searches again after each removal, since a run of dots can hold several pairs: "a....b"
    // becomes "a..b" and then "ab".
    for (int32_t at = FindParentStep(plain); at >= 0; at = FindParentStep(plain))
        plain = QZ_ConcatStrings(plain.Left(at), plain.MidFrom(at + 2));
    plain.TrimLeft();
    // Windows drops dots and spaces at the end of a name. Trimming them before the device check
    // also turns "CON." into "CON", which is then caught.
    while (!plain.IsEmpty() && (plain[plain.GetLength() - 1] == L'.' || plain[plain.GetLength() - 1] == L' '))
        plain = plain.Left(plain.GetLength() - 1);
    return IsReservedDeviceName(plain) ? CQZ_String() : plain;
}

CQZ_VEditor* GetEditor(const CQZ_DocumentContext& context)
{
    CQZ_VThreadOwner* owner = context.GetThread() ? context.GetThread()->GetOwner() : nullptr;
    return dynamic_cast<CQZ_VEditor*>(owner);
}

bool IsLocationTaken(const CQZ_DocumentContext& context, const CQZ_URL& location)
{
    CQZ_VEditor* editor = GetEditor(context);
    // A frame in the editor may already claim a location whose file has not been written, so the
    // disk alone does not settle it. Without an editor only the disk is asked.
    return (editor && editor->FindFrameForURL(location)) || CQZ_VApplication::FileExists(location);
}

const CQZ_URL* MappedURL(const CQZ_SaveContext* save, const CQZ_URL& resolved)
{
    return save ? save->FindNewWrittenURL(resolved) : nullptr;
}

bool IsDriveLetterPath(const CQZ_String& text)
{
    // The length is tested first, so text[1] is never read from a shorter text.
    return text.GetLength() >= 2 && std::iswalpha(text[0]) && text[1] == L':';
}

} // namespace

// Compares full locations, so a relative "src" matches an absolute URL for the same place. A frame
// without a source matches nothing.
CQZ_FrameItem* CQZ_FrameItem_S_Frame::FindFrameForURL(const CQZ_DocumentContext& context, const CQZ_URL& url)
{
    CQZ_URL source;
    GetSrcURL(source);
    if (source.IsEmpty())
        return nullptr;
    CQZ_URL resolved;
    context.ResolveURL(source, resolved);
    return resolved.IsSameLocation(url) ? this : nullptr;
}

void CQZ_FrameItem_S_Frame::MakeUniqueSrc(const CQZ_DocumentContext& context)
{
    CQZ_String candidate = MakePlainFileName(GetTag()->GetAttributeText(kNameAttribute));
    int32_t number = 1;
    // The number advances only when used. A frame named "menu" tries menu.htm, then Frame1.htm,
    // Frame2.htm and so on; one without a usable name starts at Frame1.htm.
    if (candidate.IsEmpty())
        candidate.Format(L"%s%d", kFrameFileBase, number++);
    CQZ_URL relative;
    for (;;) {
        relative.SetFromText(QZ_ConcatStrings(candidate, CQZ_String(kFrameFileExtension)));
        CQZ_URL resolved;
        context.ResolveURL(relative, resolved);
        if (!IsLocationTaken(context, resolved))
            break;
        candidate.Format(L"%s%d", kFrameFileBase, number++);
    }
    SetSrcURL(relative);
    const wchar_t* name = GetTag()->GetAttributeText(kNameAttribute);
    // Only a missing or empty name is filled in. A name that left no usable file name is kept as
    // written.
    if (!name || !*name)
        GetTag()->SetAttributeText(kNameAttribute, candidate);
}

void CQZ_FrameItem_S_Frame::RefreshSrc(CQZ_ContentNotification& notification)
{
    CQZ_DocumentContext* context = notification.GetDocumentContext();
    CQZ_SaveContext* save = notification.GetSaveContext();
    CQZ_URL source;
    GetSrcURL(source);
    if (!context || !save || source.IsEmpty())
        return;
    CQZ_URL resolved;
    context->ResolveURL(source, resolved);
    if (const CQZ_URL* mapped = MappedURL(save, resolved))
        GetTag()->SetAttributeText(kSourceAttribute, mapped->GetText());
    // Written after the mapped URL, so data the save holds for this very frame wins over the
    // general mapping.
    if (const CQZ_URL* own = save->FindURLData(this))
        GetTag()->SetAttributeText(kSourceAttribute, own->GetText());
}

// Only a save rewrites "src"; previews and copies write the attribute as it stands.
bool CQZ_FrameItem_S_Frame::ExportAttribute(CQZ_ExportContext& context, const CQZ_String& name,
                                            const CQZ_String& value)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    if (!name.EqualNoCase(kSourceAttribute) || !save || !context.HasFlag(CQZ_ExportContext::kSaving) ||
        save->GetMode() == CQZ_SaveContext::kModeAsWritten)
        return false;
    CQZ_URL written;
    // A value such as C:\a.htm is told apart first, because its "C:" has the same form as a URL
    // scheme.
    if (IsDriveLetterPath(value))
        written = CQZ_URL(value, true);
    else
        written.SetFromText(value);
    CQZ_URL resolved;
    resolved.Resolve(save->GetDocumentContext() ? save->GetDocumentContext()->GetBaseURL() : context.GetBaseURL(),
                     written);

    CQZ_URL out(written);
    const CQZ_URL* mapped = nullptr;
    // A relative source is looked up in the mapping only if its file exists; an absolute one
    // always is.
    if (written.IsAbsolute() || CQZ_VApplication::FileExists(resolved))
        mapped = MappedURL(save, resolved);
    int32_t method = GetTag()->GetSaveMethod();
    // Only both flags together override the save method of the frame's own tag.
    if (context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst) && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
        method = CQZ_URL::kSaveMethodComputeAbsolute;
    // A mapped URL goes before the save method. With neither a mapping nor one of the two
    // computing methods, the source goes out as it was written.
    if (mapped)
        out = *mapped;
    else if (method == CQZ_URL::kSaveMethodComputeRelative)
        out.MakeRelative(context.GetBaseURL(), resolved);
    else if (method == CQZ_URL::kSaveMethodComputeAbsolute)
        out = resolved;

    // The link is recorded with both the text going into the page and the full location it stands
    // for.
    save->AddLink(out, resolved, kHypertextLinkKind);
    context.WriteEscaped(CQZ_String(kSourceAttribute));
    context.Write(L"=");
    context.WriteQuoted(out.GetText());
    return true;
}
