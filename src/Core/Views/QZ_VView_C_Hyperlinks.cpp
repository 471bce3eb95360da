// CQZ_VView: the hyperlink services of the document view: the selection's link opened or bookmarked, and going to a target of the document.
#include "QZ_VView.h"

#include "QZ_Attribute_S_Link.h"
#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_VisitLink.h"

namespace {

// The link of the selection context, whatever its address.
CQZ_Attribute_S_Link* GetContextLink(CQZ_VSelectionProperties& context)
{
    CQZ_Attribute* attribute = context.moLink;
    if (!attribute || attribute->GetType() != CQZ_Attribute::kTypeLink)
        return nullptr;
    return static_cast<CQZ_Attribute_S_Link*>(attribute);
}

// The link's address resolved against the document; empty when it has none.
CQZ_URL ResolveHyperlink(CQZ_Attribute_S_Link& link, CQZ_VView& view)
{
    CQZ_DocumentContext context(view.GetThread(), view.GetUIDelegate());
    context.SetDocument(view.GetDocument());
    CQZ_URL url;
    link.ResolveURL(&context, url);
    return url;
}

} // namespace

bool CQZ_VView::HasHyperlink()
{
    const CQZ_Attribute_S_Link* link = GetContextLink(GetSelectionContext());
    return link && link->GetHref() != nullptr;
}

bool CQZ_VView::CanOpenHyperlink()
{
    const CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor || !(editor->GetCapabilities() & CQZ_VEditor_S_Document::kFileCommandGroup) || !HasHyperlink())
        return false;
    const CQZ_HTMLDocument* document = GetDocument();
    return !(document && document->IsModified());
}

void CQZ_VView::OpenHyperlink(bool newWindow)
{
    ResetStatus();
    CQZ_VThread* thread = GetThread();
    CQZ_VEvent_S_VisitLink* visit = thread ? MakeHyperlinkVisit(newWindow) : nullptr;
    if (!visit)
        return;
    visit->WillQueue();
    thread->QueueEvent(visit, true);
}

// The visit-link event applies the shell's rule to the address.
CQZ_VEvent_S_VisitLink* CQZ_VView::MakeHyperlinkVisit(bool newWindow)
{
    CQZ_Attribute_S_Link* link = GetContextLink(GetSelectionContext());
    if (!link)
        return nullptr;
    const CQZ_URL url = ResolveHyperlink(*link, *this);
    if (url.GetText().IsEmpty())
        return nullptr;
    const CQZ_String target(newWindow ? L"_blank" : L"");
    return new CQZ_VEvent_S_VisitLink(url, CQZ_String(), CQZ_VEvent_S_VisitLink::kGet, target);
}

// The bookmark's URL text never holds a password: the URL keeps it in its login.
void CQZ_VView::AddHyperlinkBookmark()
{
    ResetStatus();
    CQZ_Attribute_S_Link* link = GetContextLink(GetSelectionContext());
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (!link || !application)
        return;
    const CQZ_URL url = ResolveHyperlink(*link, *this);
    if (!url.GetText().IsEmpty())
        AddBookmark(*application, url);
}

// A bookmark titled from its URL, and the tree written again as shortcut files.
void CQZ_VView::AddBookmark(CQZ_VApplication& application, const CQZ_URL& url)
{
    auto* bookmark = new CQZ_Bookmark;
    bookmark->SetURL(url);
    bookmark->UpdateTitleFromURL();
    CQZ_Bookmark& tree = application.GetBookmarks();
    tree.AddChild(bookmark);
    tree.WriteShortcutFiles(CQZ_VApplication::GetBookmarksFolder().GetFilePath());
}

void CQZ_VView::GoToTarget(const wchar_t* name)
{
    ResetStatus();
    CQZ_HTMLDocument* document = GetDocument();
    CQZ_ContentRange range;
    if (!document || !document->NotifyKind11(name, range)) {
        CQZ_String message;
        message.Format(L"Could not find hyperlink target '%s'.\n", name);
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowError(message.GetText());
        return;
    }
    SelectRange(range, true);
}
