// The URL operations of the URL-valued declarations: saving, resolving, resource links and flushing.
#include "QZ_CSSImageURL.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr int32_t kComputeRelative = 1;
constexpr int32_t kComputeAbsolute = 2;

const wchar_t* const kImageLinkKind = L"image";
const wchar_t* const kURLLockPrefix = L"URL";

bool IsSaveMarker(const CQZ_CSSValue& value)
{
    return value.IsFunction(L"save-method") || value.GetText().EqualNoCase(L"save-file");
}

int32_t SaveMethodFor(const CQZ_CSSProperty& property, const CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst) &&
        context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
        return kComputeAbsolute;
    return QZ_GetSaveMethod(property.GetValues());
}

// The new address of a moved file, or null when the save leaves it where it is.
const CQZ_URL* FindMovedURL(const CQZ_SaveContext* save, const CQZ_URL& url)
{
    const CQZ_SaveLocation* location = save ? save->FindNewURL(url) : nullptr;
    if (!location || location->GetNewURL().IsEmpty())
        return nullptr;
    return &location->GetNewURL();
}

} // namespace

CQZ_CSSImageURL::CQZ_CSSImageURL(const CQZ_CSSImageURL& other)
    : mBaseURL(other.mBaseURL), moResolvedURL(other.moResolvedURL ? other.moResolvedURL->Clone() : nullptr)
{
}

CQZ_CSSImageURL::~CQZ_CSSImageURL()
{
    delete moResolvedURL;
}

void CQZ_CSSImageURL::Clear()
{
    mWrittenURL.Clear();
    delete moResolvedURL;
    moResolvedURL = nullptr;
}

void CQZ_CSSImageURL::SetFromValue(const CQZ_CSSValue& value)
{
    mWrittenURL.SetText(value.HasArguments() ? value.GetArgumentText(0) : value.GetText());
    delete moResolvedURL;
    moResolvedURL = new CQZ_URL;
    moResolvedURL->Resolve(mBaseURL, mWrittenURL);
}

void CQZ_CSSImageURL::SetSaveMarks(const TQZ_ObjectArray<CQZ_CSSValue>& values)
{
    mWrittenURL.SetSaveFile(QZ_IsSaveFile(values));
    mWrittenURL.SetSaveMethod(QZ_GetSaveMethod(values));
}

bool CQZ_CSSImageURL::ExportValue(CQZ_CSSProperty& property, CQZ_CSSValue& value, bool isURLValue,
                                  CQZ_ExportContext& context, bool single) const
{
    if (context.HasFlag(CQZ_ExportContext::kSaving) && IsSaveMarker(value)) {
        value.ExportAsComment(context, single);
        return true;
    }
    if (!isURLValue || !moResolvedURL || moResolvedURL->IsEmpty())
        return false;
    return QZ_ExportURLValue(property, *moResolvedURL, context, single);
}

void CQZ_CSSImageURL::ResolveURLs(CQZ_CSSProperty& property, CQZ_SaveContext& context, QZ_CSSURLValueTest isURLValue)
{
    mBaseURL.Assign(context.GetURL());
    if (!moResolvedURL)
        return;
    const CQZ_URL* moved = FindMovedURL(&context, *moResolvedURL);
    if (moved)
        ReplaceURLValue(property, CQZ_URL(*moved), isURLValue);
    const CQZ_URL* recorded = context.FindURLData(&property);
    if (recorded)
        ReplaceURLValue(property, CQZ_URL(*recorded), isURLValue);
}

void CQZ_CSSImageURL::ReplaceURLValue(CQZ_CSSProperty& property, const CQZ_URL& url, QZ_CSSURLValueTest isURLValue)
{
    Clear();
    TQZ_ObjectArray<CQZ_CSSValue> kept(false);
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *property.GetValueAt(i);
        if (!isURLValue(value))
            kept.Add(value.Clone());
    }
    property.DeleteValues();
    for (int32_t i = 0; i < kept.GetSize(); ++i)
        property.AddValue(kept.GetAt(i));
    CQZ_CSSValue* replacement = new CQZ_CSSValue(L"url");
    replacement->AddArgumentText(url.GetText());
    property.AddValue(replacement);
}

void CQZ_CSSImageURL::CollectResources(const CQZ_CSSProperty& property, CQZ_SaveContext& context) const
{
    if (!moResolvedURL)
        return;
    context.AddLink(mWrittenURL, *moResolvedURL, kImageLinkKind, QZ_IsSaveFile(property.GetValues()));
}

void CQZ_CSSImageURL::FlushCaches(CQZ_FlushContext& context) const
{
    if (moResolvedURL)
        QZ_FlushURLCaches(*moResolvedURL, context.GetDocumentContext());
}

bool QZ_ResolveSaveURL(const CQZ_CSSProperty& property, const CQZ_URL& url, CQZ_ExportContext& context,
                       CQZ_URL& written)
{
    const CQZ_SaveContext* save = context.GetSaveContext();
    if (save && save->GetMode() == CQZ_SaveContext::kModeAsWritten)
        return false;
    const CQZ_URL* moved = FindMovedURL(save, url);
    const CQZ_URL& source = moved ? *moved : url;
    const CQZ_URL& base = context.GetBaseURL();
    int32_t method = SaveMethodFor(property, context);
    if (method == kComputeRelative && !base.IsEmpty()) {
        written.MakeRelative(base, source);
        return true;
    }
    if (method == kComputeAbsolute && !base.IsEmpty() && !source.IsEmpty()) {
        written.Resolve(base, source);
        return true;
    }
    if (moved)
        written.Assign(*moved);
    return moved != nullptr;
}

bool QZ_ExportURLValue(const CQZ_CSSProperty& property, const CQZ_URL& url, CQZ_ExportContext& context, bool single)
{
    CQZ_URL written;
    if (!QZ_ResolveSaveURL(property, url, context, written))
        return false;
    if (context.GetSaveContext())
        context.GetSaveContext()->AddURLData(written, &property);
    context.Write(L"url(");
    context.WriteAttributeValue(written.GetText(), single, false);
    context.Write(L")");
    return true;
}

void QZ_FlushURLCaches(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    CQZ_VThreadNamedLock lock(url.GetText());
    lock.LockWithUI(context, kURLLockPrefix);
    QZ_ForgetFailedURL(url);
    QZ_ForgetRedirect(url);
    QZ_GetURLCache()->Remove(url);
    QZ_ForgetDocument(url);
    lock.Unlock();
}
