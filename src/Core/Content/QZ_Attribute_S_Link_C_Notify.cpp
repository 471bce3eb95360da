// CQZ_Attribute_S_Link: the link's part in content notifications, with the target and link rows of the link dialogs.
#include "QZ_Attribute_S_Link.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentRange.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DRow.h"
#include "QZ_DRowList.h"
#include "QZ_FailedURL.h"
#include "QZ_IndexBuilder.h"
#include "QZ_Redirect.h"
#include "QZ_URL.h"

// Handles a content notification for one link: the base class goes first, and a notification it
// has marked done stops here. The kind then picks the work, which is to gather or rewrite
// addresses for a save, forget cached results, append rows for the dialogs, find a target, or
// serve figures and the index. What comes back travels in the notification itself: its row list,
// its range and its done mark.
void CQZ_Attribute_S_Link::Notify(CQZ_ContentNotification& notification)
{
    CQZ_Attribute::Notify(notification);
    if (notification.IsDone())
        return;
    // Read for the kinds that want them, and the address as a copy: every notification passes every
    // link, and the tag holds a long address in 8 bits (CQZ_HTMLTag::CopyAttributeText).
    CQZ_String href;
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (HasHref())
            CollectLink(notification);
        break;
    case CQZ_ContentNotification::kFlushCaches:
        // Both records are kept by resolved address, so the link is resolved first; one without
        // "href" has nothing to forget.
        if (CQZ_URL url; ResolveURL(notification.GetDocumentContext(), url)) {
            QZ_ForgetFailedURL(url);
            QZ_ForgetRedirect(url);
        }
        break;
    case CQZ_ContentNotification::kResolveURLs:
        if (HasHref())
            RewriteForSave(notification);
        break;
    case CQZ_ContentNotification::kCollectTargets:
        if (const wchar_t* name = GetName())
            AppendRow(notification, name, nullptr);
        break;
    case CQZ_ContentNotification::kFindTarget:
        // Names match without regard to case, so "Top" finds "top". Marking the notification done
        // keeps the range of this match, as a link that gets it later returns early.
        if (const wchar_t* name = GetName();
            name && notification.GetName().CompareNoCase(name) == 0 && notification.GetCurrentParagraph()) {
            GetRange(*notification.GetCurrentParagraph(), notification.GetRange());
            notification.SetDone();
        }
        break;
    case CQZ_ContentNotification::kCollectLinks:
        if (CopyHref(href))
            AppendRow(notification, nullptr, href);
        break;
    case CQZ_ContentNotification::kCollectTargetsAndLinks:
        // One row carries both texts: a link with name="top" and href="#end" gives mName "top" and
        // mHref "#end".
        AppendRow(notification, GetName(), CopyHref(href) ? href.GetText() : nullptr);
        break;
    case CQZ_ContentNotification::kDrawOverFigure:
        DrawOnFigure(notification);
        break;
    case CQZ_ContentNotification::kLayoutQuery:
        // The result is dropped on purpose: the call has the shape read and kept by the time of
        // layout, and drawing finds it ready.
        GetImageMap(notification.GetDocumentContext());
        break;
    case CQZ_ContentNotification::kIndexRequest:
        if (IsIndexEntry() && notification.GetIndexBuilder() && notification.GetCurrentParagraph())
            notification.GetIndexBuilder()->AddEntry(GetText(*notification.GetCurrentParagraph()), CQZ_String(GetName()));
        break;
    default:
        break;
    }
}

void CQZ_Attribute_S_Link::AppendRow(CQZ_ContentNotification& notification, const wchar_t* name, const wchar_t* href)
{
    CQZ_DRowList* rows = notification.GetRowList();
    CQZ_Content_S_Paragraph* paragraph = notification.GetCurrentParagraph();
    // The range and the text are both taken from the paragraph, so there is no row without one.
    if (!rows || !paragraph)
        return;
    CQZ_DRow_S_Target* row = new CQZ_DRow_S_Target;
    // A missing name or address becomes an empty text, so whoever reads the row tests for empty,
    // not null.
    row->mName = name ? name : L"";
    row->mHref = href ? href : L"";
    GetRange(*paragraph, row->mRange);
    row->mText = GetText(*paragraph);
    rows->Append(row);
}
