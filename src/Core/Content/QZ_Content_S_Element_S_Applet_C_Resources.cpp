// CQZ_Content_S_Element_S_Applet: the class files' addresses, their links, the codebase of a save and the flush.
#include "QZ_Content_S_Element_S_Applet.h"

#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_URL.h"
#include "QZ_URLCache.h"
#include "QZ_VThreadLock.h"

namespace {

// Turns the applet's "code", "classes" and "codebase" attributes into addresses and uses them for
// saving and flushing. Each class file resolves against the folder from GetCodebaseURL, and
// ResolveCodeURL is the common start of the save and flush paths. For a save, CollectResources
// records the files as links, while GetSavedCodebase asks where the code file was written. That
// answer reaches the output in two ways: ExportAttributeHook writes it in place of the old
// attribute, and RewriteCodebaseForSave stores it in the tag.
constexpr const wchar_t* kClassExtension = L"class";

// "absolute-code" and "cache-file" are the program's own and never written.
bool IsInternalAttribute(const CQZ_String& name)
{
    return name.EqualNoCase(L"absolute-code") || name.EqualNoCase(L"cache-file");
}

} // namespace

void CQZ_Content_S_Element_S_Applet::GetCodebaseURL(const CQZ_DocumentContext& context, CQZ_URL& url) const
{
    const wchar_t* codebase = HasTag() ? GetTagObject()->GetAttributeText(L"codebase") : nullptr;
    if (!codebase) {
        url.Assign(context.GetBaseURL());
        url.SetTrailingSlash(true);
        return;
    }
    CQZ_URL folder(codebase, false);
    // The slash makes the last segment a folder. Without it, resolving "A.class" against "classes"
    // would replace "classes" instead of giving "classes/A.class".
    folder.SetTrailingSlash(true);
    context.ResolveURL(folder, url);
}

void CQZ_Content_S_Element_S_Applet::ResolveClassURL(const CQZ_DocumentContext& context, const wchar_t* name, CQZ_URL& resolved,
                                                     CQZ_URL& code) const
{
    code.SetFromText(name);
    const CQZ_FileName* last = code.GetLastSegment();
    // "Clock" becomes "Clock.class", while "Clock.class" stays as it is. There may be no last
    // segment at all, hence the null check.
    if (last && last->GetExtension().IsEmpty())
        code.SetExtension(kClassExtension);
    CQZ_URL codebase;
    GetCodebaseURL(context, codebase);
    resolved.Resolve(codebase, code);
}

void CQZ_Content_S_Element_S_Applet::ResolveCodeURL(const CQZ_DocumentContext& context, CQZ_URL& resolved, CQZ_URL& code) const
{
    const wchar_t* name = HasTag() ? GetTagObject()->GetAttributeText(L"code") : nullptr;
    // Without "code" neither URL is touched, so callers pass fresh ones and test resolved for
    // being empty.
    if (name)
        ResolveClassURL(context, name, resolved, code);
}

bool CQZ_Content_S_Element_S_Applet::GetSavedCodebase(CQZ_SaveContext& save, CQZ_String& codebase) const
{
    if (!save.GetDocumentContext())
        return false;
    CQZ_URL resolved, code;
    ResolveCodeURL(*save.GetDocumentContext(), resolved, code);
    // The place of the code file alone decides the codebase; the files in "classes" are not looked
    // at.
    const CQZ_URL* moved = resolved.IsEmpty() ? nullptr : save.FindNewWrittenURL(resolved);
    if (!moved)
        return false;
    CQZ_URL folder(*moved);
    // Only the folder is kept, without its slash: a code file written to "files/Clock.class" gives
    // "files". The output string is set on success only.
    folder.RemoveLastSegment();
    folder.SetTrailingSlash(false);
    codebase = folder.GetText();
    return true;
}

bool CQZ_Content_S_Element_S_Applet::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String&)
{
    // True tells the exporter that the attribute is dealt with, so returning it without writing
    // leaves the attribute out. False lets it be written unchanged.
    if (IsInternalAttribute(name))
        return true;
    CQZ_SaveContext* save = context.GetSaveContext();
    if (!name.EqualNoCase(L"codebase") || !save || save->GetMode() == CQZ_SaveContext::kModeAsWritten)
        return false;
    CQZ_String codebase;
    if (!GetSavedCodebase(*save, codebase))
        return false;
    context.Write(L"codebase=");
    context.WriteQuoted(codebase);
    return true;
}

void CQZ_Content_S_Element_S_Applet::CollectResources(CQZ_SaveContext& save)
{
    // An applet without "code" collects nothing, even if it lists classes.
    if (!HasTag() || !GetTagObject()->HasAttribute(L"code") || !save.GetDocumentContext())
        return;
    // Written as they stand, only a marked applet's files are collected.
    const bool marked = GetTagObject()->HasSaveFile();
    if ((save.GetMode() == CQZ_SaveContext::kModeAsWritten && !marked) ||
        !save.WantsLinks(CQZ_SaveContext::kVisitBoth, marked))
        return;
    CQZ_URL resolved, code;
    ResolveCodeURL(*save.GetDocumentContext(), resolved, code);
    if (!resolved.IsEmpty())
        save.AddLink(code, resolved, kLinkKind, marked);
    // Refills the member list, so names from an earlier save do not pile up.
    GetClasses(mClasses);
    for (int32_t i = 0; i < mClasses.GetSize(); ++i) {
        CQZ_URL classResolved, classCode;
        ResolveClassURL(*save.GetDocumentContext(), mClasses.GetText(i).GetText(), classResolved, classCode);
        save.AddLink(classCode, classResolved, kLinkKind, marked);
    }
}

void CQZ_Content_S_Element_S_Applet::RewriteCodebaseForSave(CQZ_SaveContext& save)
{
    CQZ_String codebase;
    // This changes the tag itself, not just the output. If the code file has no new address, the
    // old codebase stays.
    if (GetSavedCodebase(save, codebase))
        GetTag().SetAttributeText(L"codebase", codebase.GetText());
}

// Unlike an image's flush, the document cache is left alone.
void CQZ_Content_S_Element_S_Applet::FlushJavaClassDocument(CQZ_DocumentContext& context)
{
    CQZ_URL resolved, code;
    ResolveCodeURL(context, resolved, code);
    if (resolved.IsEmpty())
        return;
    // The lock is named after the address, so it is taken before anything stored for that address
    // is dropped.
    CQZ_VThreadNamedLock lock(resolved.GetText().GetText());
    lock.LockWithUI(context, L"FlushJavaClassDocument");
    // A remembered redirect or failure could otherwise still answer for the address after its
    // cache entry is gone.
    QZ_ForgetRedirect(resolved);
    QZ_ForgetFailedURL(resolved);
    QZ_GetURLCache()->Remove(resolved);
}
