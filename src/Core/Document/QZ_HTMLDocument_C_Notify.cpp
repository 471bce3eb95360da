// CQZ_HTMLDocument: routing content notifications, their senders, and the passes over the document's resources.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSProperty.h"
#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_URLCache.h"

namespace {

using Walk = CQZ_ContentNotification;
constexpr uint32_t kWalkAll = Walk::kVisitAttributes | Walk::kVisitElements | Walk::kWalkContent | Walk::kVisitPrefixes;
constexpr uint32_t kWalkWithoutPrefixes = Walk::kVisitAttributes | Walk::kVisitElements | Walk::kWalkContent;
constexpr uint32_t kWalkElementsOnly = Walk::kVisitElements | Walk::kWalkContent;

} // namespace

void CQZ_HTMLDocument::Notify(CQZ_ContentNotification& notification)
{
    NotifyStyles(notification);
    if (!notification.IsDone() && mFrameSet)
        mFrameSet->Notify(notification);
    if (notification.IsDone() || !notification.HasWalkFlag(CQZ_ContentNotification::kWalkContent))
        return;
    const int32_t count = GetContentCount();
    const bool backwards = notification.GetKind() == CQZ_ContentNotification::kLastCaretPosition;
    for (int32_t n = 0; n < count; ++n) {
        if (notification.IsCancelled())
            return;
        GetContentAt(backwards ? count - 1 - n : n)->Notify(notification);
        if (notification.IsDone())
            return;
    }
}

void CQZ_HTMLDocument::NotifyStyles(CQZ_ContentNotification& notification)
{
    for (CQZ_CSSElementStyle* style : {&mBodyStyle, &mPageStyle, &mPageFrameStyle, &mTextFrameStyle, &mHTMLStyle})
        NotifyDeclarations(style->EditDeclarations(), notification);
}

void CQZ_HTMLDocument::NotifyDeclarations(CQZ_CSSPropertyList& declarations, CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    CQZ_FlushContext* flush = notification.GetFlushContext();
    for (int32_t i = 0; i < declarations.GetSize() && !notification.IsDone(); ++i) {
        CQZ_CSSProperty* declaration = declarations.GetProperty(i);
        if (save && notification.GetKind() == CQZ_ContentNotification::kCollectResources)
            declaration->CollectResources(*save);
        else if (flush && notification.GetKind() == CQZ_ContentNotification::kFlushCaches)
            declaration->FlushCaches(*flush);
        else if (save && notification.GetKind() == CQZ_ContentNotification::kResolveURLs)
            declaration->ResolveURLs(*save);
    }
}

void CQZ_HTMLDocument::SendNotification(CQZ_ContentNotification& notification, uint32_t walkFlags)
{
    notification.SetWalkFlags(walkFlags);
    Notify(notification);
}

void CQZ_HTMLDocument::ForgetCachedResources(CQZ_DocumentContext* context)
{
    CQZ_DocumentContext none;
    CQZ_FlushContext flush(context ? *context : none);
    if (!GetURL().IsEmpty()) {
        QZ_ForgetRedirect(GetURL());
        QZ_ForgetFailedURL(GetURL());
        if (!GetURL().IsEmpty())
            QZ_GetURLCache()->Remove(GetURL());
    }
    CQZ_ContentNotification notification(CQZ_ContentNotification::kFlushCaches);
    notification.SetFlushContext(&flush);
    notification.SetDocumentContext(&flush.GetDocumentContext());
    SendNotification(notification, kWalkAll);
    mStyleSheets.FlushURLCaches(flush);
    mHead->FlushURLCaches(flush);
}

void CQZ_HTMLDocument::CollectLinks(CQZ_SaveContext& save)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectResources);
    notification.SetSaveContext(&save);
    notification.SetDocumentContext(save.GetDocumentContext());
    SendNotification(notification, kWalkAll);
    mStyleSheets.CollectResources(save);
    mHead->CollectLinks(save);
}

void CQZ_HTMLDocument::RewriteLinks(CQZ_SaveContext& save)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kResolveURLs);
    notification.SetSaveContext(&save);
    notification.SetDocumentContext(save.GetDocumentContext());
    SendNotification(notification, kWalkAll);
    mStyleSheets.ResolveURLs(save);
    mHead->RewriteLinks(save);
}

void CQZ_HTMLDocument::MakeUniqueName(CQZ_String& name)
{
    const CQZ_String base = name;
    CQZ_ContentRange range;
    for (int32_t counter = 1; NotifyKind11(name, range); ++counter)
        name.Format(L"%s%d", base.GetText(), counter);
}

void CQZ_HTMLDocument::NotifyRows(int32_t kind, CQZ_DRowList& rows)
{
    CQZ_ContentNotification notification(kind);
    notification.SetRowList(&rows);
    SendNotification(notification, kWalkAll);
}

void CQZ_HTMLDocument::NotifyKind10(CQZ_DRowList& rows)
{
    NotifyRows(CQZ_ContentNotification::kCollectTargets, rows);
}

bool CQZ_HTMLDocument::NotifyKind11(const wchar_t* name, CQZ_ContentRange& range)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kFindTarget);
    notification.GetName() = name;
    SendNotification(notification, kWalkAll);
    range = notification.GetRange();
    return !range.IsEmpty();
}

void CQZ_HTMLDocument::NotifyKind12(CQZ_DRowList& rows)
{
    NotifyRows(CQZ_ContentNotification::kCollectLinks, rows);
}

void CQZ_HTMLDocument::NotifyKind14(CQZ_DRowList& rows)
{
    NotifyRows(CQZ_ContentNotification::kCollectTargetsAndLinks, rows);
}

void CQZ_HTMLDocument::NotifyKind25()
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kForgetSpelling);
    SendNotification(notification, CQZ_ContentNotification::kWalkContent);
}

void CQZ_HTMLDocument::NotifyKind30(CQZ_IndexBuilder& builder)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kIndexRequest);
    notification.SetIndexBuilder(&builder);
    SendNotification(notification, kWalkWithoutPrefixes);
}

void CQZ_HTMLDocument::NotifyTOC(int32_t kind, CQZ_TOCBuilder& builder)
{
    CQZ_ContentNotification notification(kind);
    notification.SetTOCBuilder(&builder);
    SendNotification(notification, kWalkElementsOnly);
}

void CQZ_HTMLDocument::NotifyKind31(CQZ_TOCBuilder& builder)
{
    NotifyTOC(CQZ_ContentNotification::kTOCCollect, builder);
}

void CQZ_HTMLDocument::NotifyKind32(CQZ_TOCBuilder& builder)
{
    NotifyTOC(CQZ_ContentNotification::kTOCNumber, builder);
}

void CQZ_HTMLDocument::NotifyKind33(CQZ_TOCBuilder& builder)
{
    NotifyTOC(CQZ_ContentNotification::kTOCRemoveTarget, builder);
}

void CQZ_HTMLDocument::NotifyKind34(CQZ_TOCBuilder& builder)
{
    NotifyTOC(CQZ_ContentNotification::kTOCAddTarget, builder);
}

void CQZ_HTMLDocument::NotifyKind35(CQZ_TOCBuilder& builder)
{
    NotifyTOC(CQZ_ContentNotification::kTOCRemovePrefix, builder);
}

void CQZ_HTMLDocument::NotifyKind50(const wchar_t* element, const wchar_t* oldClass, const wchar_t* newClass)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kRenameClass);
    notification.GetElementName() = element;
    notification.GetOldClassName() = oldClass;
    notification.GetNewClassName() = newClass;
    SendNotification(notification, kWalkWithoutPrefixes);
}
