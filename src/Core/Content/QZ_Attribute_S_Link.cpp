// CQZ_Attribute_S_Link: display names, link state, the "href" writer and the link's notifications.
#include "QZ_Attribute_S_Link.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentRange.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_DRow.h"
#include "QZ_DRowList.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLTag.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLMap.h"
#include "QZ_VApplication.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t* kHrefAttribute = L"href";
constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kOriginalHrefAttribute = L"original-href";
constexpr const wchar_t* kIndexClass = L"index";
constexpr const wchar_t* kHypertextLinkKind = L"hypertext";
constexpr const wchar_t* kSaveOriginalLinkAddressesKey = L"SaveOriginalLinkAddresses";

// "#name" alone: a reference inside the same document, never made relative.
bool IsSameDocumentReference(const CQZ_URL& written)
{
    return written.GetScheme().IsEmpty() && written.GetHost().IsEmpty() && written.GetSegmentCount() == 0
        && !written.GetFragment().IsEmpty();
}

const CQZ_URL* NewURLFor(CQZ_SaveContext* save, const CQZ_URL& resolved)
{
    const CQZ_SaveLocation* location = save ? save->FindNewURL(resolved) : nullptr;
    if (!location)
        return nullptr;
    const CQZ_URL& written = location->GetNewRelativeURL().IsEmpty() ? location->GetNewURL() : location->GetNewRelativeURL();
    return written.GetText().IsEmpty() ? nullptr : &written;
}

} // namespace

CQZ_Attribute_S_Link::CQZ_Attribute_S_Link(const CQZ_Attribute_S_Link& other) : CQZ_Attribute(other)
{
}

const wchar_t* CQZ_Attribute_S_Link::GetDisplayName()
{
    if (GetHref())
        return L"Link";
    if (IsIndexEntry())
        return L"Index Entry";
    if (GetName())
        return L"Target";
    return kAttributeDisplayName;
}

const wchar_t* CQZ_Attribute_S_Link::GetHref() const
{
    return HasNonEmptyAttribute(kHrefAttribute) ? GetAttributeText(kHrefAttribute) : nullptr;
}

const wchar_t* CQZ_Attribute_S_Link::GetName() const
{
    return HasNonEmptyAttribute(kNameAttribute) ? GetAttributeText(kNameAttribute) : nullptr;
}

bool CQZ_Attribute_S_Link::IsIndexEntry() const
{
    const wchar_t* className = GetClassName();
    return GetName() && className && CQZ_String(className).EqualNoCase(kIndexClass);
}

void CQZ_Attribute_S_Link::ResolveLink(CQZ_DocumentContext* context)
{
    const wchar_t* href = GetHref();
    if (!href) {
        mLink = CQZ_Link();
        return;
    }
    CQZ_URL written(href, false);
    CQZ_URL resolved;
    if (context)
        context->ResolveURL(written, resolved);
    else
        resolved = written;
    mLink = CQZ_Link(resolved, written, kHypertextLinkKind);
}

// The named lock of the URL is held elsewhere while a load of it is in progress.
void CQZ_Attribute_S_Link::UpdateLinkState()
{
    const CQZ_URL& url = mLink.GetURL();
    CQZ_VThreadNamedLock lock(url.GetText().GetText());
    if (lock.IsLocked()) {
        mState = kStateActive;
        return;
    }
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        if (QZ_FindFailedURL(url)) {
            mState = kStateFailed;
            return;
        }
    }
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    mState = application->IsVisitedLink(url) || application->FindEditorByURL(url) ? kStateVisited : kStateLink;
}

bool CQZ_Attribute_S_Link::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    if (!name.EqualNoCase(kHrefAttribute) || value.IsEmpty() || (save && save->GetMode() == CQZ_SaveContext::kModeAsWritten))
        return false;
    return ExportHref(context, value);
}

// Writes "href" when the save maps the URL or the save method rewrites it; false leaves the
// attribute to the tag, unchanged.
bool CQZ_Attribute_S_Link::ExportHref(CQZ_ExportContext& context, const CQZ_String& writtenText)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    ResolveLink(save ? save->GetDocumentContext() : nullptr);
    const CQZ_URL& written = mLink.GetWrittenURL();
    const CQZ_URL& resolved = mLink.GetURL();
    const bool sameDocument = IsSameDocumentReference(written);
    const CQZ_URL& base = context.GetBaseURL();

    CQZ_URL out;
    bool rewritten = false;
    if (const CQZ_URL* mapped = NewURLFor(save, resolved)) {
        out = *mapped;
        out.SetFragment(resolved.GetFragment().GetText());
        rewritten = true;
    } else {
        int32_t method = HasTag() ? GetTagObject()->GetSaveMethod() : CQZ_URL::kSaveMethodNone;
        if (method == CQZ_URL::kSaveMethodComputeRelative && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst)
            && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
            method = CQZ_URL::kSaveMethodComputeAbsolute;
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
    if (save)
        save->AddURLData(out, this);
    context.WriteEscaped(CQZ_String(kHrefAttribute));
    context.Write(L"=");
    context.WriteQuoted(out.GetText());
    if (!GetTagObject()->HasAttribute(kOriginalHrefAttribute) && QZ_GetBoolSetting(kSaveOriginalLinkAddressesKey)) {
        context.Write(L" ");
        context.WriteEscaped(CQZ_String(kOriginalHrefAttribute));
        context.Write(L"=");
        context.WriteQuoted(CQZ_URL(writtenText.GetText(), false).GetText());
    }
    return true;
}

void CQZ_Attribute_S_Link::Notify(CQZ_ContentNotification& notification)
{
    CQZ_Attribute::Notify(notification);
    if (notification.IsDone())
        return;
    const wchar_t* href = GetHref();
    const wchar_t* name = GetName();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (href)
            CollectLink(notification);
        break;
    case CQZ_ContentNotification::kFlushCaches:
        if (href) {
            ResolveLink(notification.GetDocumentContext());
            QZ_ForgetFailedURL(mLink.GetURL());
            QZ_ForgetRedirect(mLink.GetURL());
        }
        break;
    case CQZ_ContentNotification::kResolveURLs:
        if (href)
            RewriteForSave(notification);
        break;
    case CQZ_ContentNotification::kCollectTargets:
        if (name)
            AppendRow(notification, name, nullptr);
        break;
    case CQZ_ContentNotification::kFindTarget:
        if (name && notification.GetName().CompareNoCase(name) == 0 && notification.GetCurrentParagraph()) {
            GetRange(*notification.GetCurrentParagraph(), notification.GetRange());
            notification.SetDone();
        }
        break;
    case CQZ_ContentNotification::kCollectLinks:
        if (href)
            AppendRow(notification, nullptr, href);
        break;
    case CQZ_ContentNotification::kCollectTargetsAndLinks:
        AppendRow(notification, name, href);
        break;
    default:
        break;
    }
}

void CQZ_Attribute_S_Link::CollectLink(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    if (!save || !save->IsCollectingLinks())
        return;
    ResolveLink(save->GetDocumentContext());
    if (mLink.GetURL().IsAbsolute())
        save->AddLink(mLink.GetWrittenURL(), mLink.GetURL(), kHypertextLinkKind);
}

void CQZ_Attribute_S_Link::RewriteForSave(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    if (!save || !save->IsCollectingLinks())
        return;
    ResolveLink(save->GetDocumentContext());
    CQZ_HTMLTag& tag = GetTag();
    if (QZ_GetBoolSetting(kSaveOriginalLinkAddressesKey) && !tag.HasAttribute(kOriginalHrefAttribute))
        tag.SetAttributeText(kOriginalHrefAttribute, mLink.GetWrittenURL().GetText().GetText());
    if (const CQZ_URL* mapped = NewURLFor(save, mLink.GetURL())) {
        mLink = CQZ_Link(*mapped, mLink.GetWrittenURL(), kHypertextLinkKind);
        tag.SetAttributeText(kHrefAttribute, mapped->GetText().GetText());
    }
    if (const CQZ_URL* data = save->FindURLData(this))
        tag.SetAttributeText(kHrefAttribute, data->GetText().GetText());
}

void CQZ_Attribute_S_Link::AppendRow(CQZ_ContentNotification& notification, const wchar_t* name, const wchar_t* href)
{
    CQZ_DRowList* rows = notification.GetRowList();
    CQZ_Content_S_Paragraph* paragraph = notification.GetCurrentParagraph();
    if (!rows || !paragraph)
        return;
    CQZ_DRow_S_Target* row = new CQZ_DRow_S_Target;
    row->mName = name ? name : L"";
    row->mHref = href ? href : L"";
    GetRange(*paragraph, row->mRange);
    row->mText = GetText(*paragraph);
    rows->Append(row);
}
