// CQZ_VView: copying under the clipboard flavours, rendering them when asked, and the producers of each flavour's data.
#include "QZ_VView.h"

#include <memory>

#include "QZ_Attribute_S_Link.h"
#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_TextWriter.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_URLMap.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"
#include "QZ_VTransferData.h"
#include "QZ_VViewWindow.h"

namespace {

// The save context of a clipboard copy: links written for another place, through a fresh URL map.
constexpr int32_t kClipboardSaveMode = 6;
constexpr int32_t kClipboardSaveFilter = 4;
// The source link's start tag is written as it stands.
constexpr int32_t kLinkSaveFilter = 3;
// "LineWidthForASCIIRulers" below 1 gives this.
constexpr int32_t kDefaultRulerWidth = 80;

const wchar_t kNoSelectionMessage[] = L"There is no selection!\n";
const wchar_t kNoRowsMessage[] = L"There is no rows in the selection!\n";

// The export flags of a copy: the selection is exported with its paragraphs' edges, the table columns
// as the rectangle of their cells; addresses absolute when asked.
void SetCopyFlags(CQZ_ExportContext& context, bool tableColumns)
{
    // Both kinds of copy need these two flags; what follows differs only in the cells or the
    // addresses.
    context.SetFlag(CQZ_ExportContext::kSelectionExport, true);
    context.SetFlag(CQZ_ExportContext::kWholeParagraphCopy, true);
    if (tableColumns) {
        context.SetFlag(CQZ_ExportContext::kCellRectangle, true);
        // A column copy stops here, so the absolute address setting is not read for it and both
        // address flags keep the context's own default.
        return;
    }
    const bool absolute = QZ_GetBoolSetting(kQZ_KeyProduceAbsoluteURLsWhenCopying);
    context.SetFlag(CQZ_ExportContext::kAbsoluteSourcesFirst, absolute);
    context.SetFlag(CQZ_ExportContext::kAbsoluteSourcesSecond, absolute);
}

// The document lock of the view's editor while a producer reads the document.
class CProducerLock
{
public:
    // A producer makes this object in an inner block, so the guard is gone again before the
    // finished stream is put on the clipboard.
    explicit CProducerLock(CQZ_VEditor_S_Document* editor)
    {
        if (editor)
            mGuard.Bind(editor->GetDocumentLock());
        mGuard.Lock();
    }

private:
    CQZ_VThreadLockGuard mGuard;
};

} // namespace

// ---- What can be copied ----

bool CQZ_VView::CanCopy()
{
    // A caret holds no content, so it can be copied only when it stands in a link that gives an
    // address. Copy applies the same rule.
    if (moSelection.IsCollapsed()) {
        CQZ_URL url;
        return ComputeLinkURL(url);
    }
    return !moSelection.IsEmpty();
}

// The name of a link wins over its address: a named link gives the document's own URL with the
// name as fragment, so a name "top" gives the document's URL ending in "#top". Otherwise the href
// is resolved against a fresh document context. False means that url must not be used; Copy then
// passes an empty URL on.
bool CQZ_VView::ComputeLinkURL(CQZ_URL& url)
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (moSelection.IsEmpty() || !editor)
        return false;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    auto* link = static_cast<CQZ_Attribute_S_Link*>(GetSelectionContext().moLink);
    if (!link)
        return false;
    if (const wchar_t* name = link->GetName()) {
        url = editor->GetURL();
        url.SetFragment(name);
        return true;
    }
    if (!link->GetHref())
        return false;
    return link->ResolveURL(&context, url);
}

// Builds the URL of the copied place from the document's URL, a fragment made of the marked text,
// and the frame name that ProduceSourceLink writes as the tag's target. url is left untouched
// until every condition has been met.
bool CQZ_VView::ComputeSourceLink(CQZ_URL& url)
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor || !editor->AsksToSave() || !(editor->GetCapabilities() & CQZ_VEditor_S_Document::kSourceLinkGroup))
        return false;
    CQZ_VSelectionProperties& record = GetSelectionContext();
    using R = CQZ_VSelectionProperties;
    // The fragment stands for one stretch of ordinary text, so a caret, a selection over several
    // paragraphs and preformatted text are turned down.
    if (!record.HasFact(R::kSingleParagraph) || record.HasFact(R::kCaret) || (record.mElementFacts & R::kInPre))
        return false;
    // A link that has a name already is served by ComputeLinkURL, which uses that name as the
    // fragment.
    if (record.moLink && static_cast<CQZ_Attribute_S_Link*>(record.moLink)->GetName())
        return false;
    // Without an address of its own the document cannot be linked to; a fragment alone would not
    // lead back to it.
    if (editor->GetURL().GetText().IsEmpty())
        return false;
    url = editor->GetURL();
    CQZ_String first(record.mMarkedText.IsEmpty() ? CQZ_String(L"Target") : record.mMarkedText);
    CQZ_String name(first);
    if (CQZ_HTMLDocument* document = GetDocument()) {
        // NotifyKind11 answers true while the document already has a target of that name. With
        // "Intro" and "Intro1" taken, the loop tries "Intro", "Intro1", then "Intro2" and stops
        // there. The number is put after the first text each time, not after the last try, which
        // would give "Intro12".
        CQZ_ContentRange found;
        for (int32_t n = 1; document->NotifyKind11(name.GetText(), found); ++n)
            name.Format(L"%s%d", first.GetText(), n);
    }
    url.SetFragment(name.GetText());
    url.SetExtraText(editor->GetURL().GetExtraText().GetText());
    return true;
}

// ---- Copy commands ----

void CQZ_VView::Copy()
{
    ResetStatus();
    CQZ_URL linkURL;
    CQZ_URL sourceLink;
    // Both links are computed before the test below, because at a caret the link alone decides
    // whether there is anything to copy.
    const bool hasLink = ComputeLinkURL(linkURL);
    const bool hasSource = ComputeSourceLink(sourceLink);
    if (moSelection.IsEmpty() || (moSelection.IsCollapsed() && !hasLink))
        return;
    // A new copy starts with no flavour rendered and no mode. Rendered bits left over from the
    // last copy would make RenderFlavor return without producing anything.
    mCopyState = static_cast<uint8_t>(mCopyState & ~(kRenderedFlavors | kHTMLMode | kTableColumnMode));
    OfferCopy(false, true, hasLink ? linkURL : CQZ_URL(), hasSource ? sourceLink : CQZ_URL());
}

// Shared by the HTML and table column commands. The mode bits stay in mCopyState until the data
// are asked for, so RenderFlavor still knows which command made the copy. No links are offered
// here, so the clipboard gets the HTML and text flavours alone.
void CQZ_VView::CopyInMode(uint8_t mode)
{
    if (moSelection.IsEmpty()) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowMessage(kNoSelectionMessage);
        return;
    }
    mCopyState = static_cast<uint8_t>((mCopyState & ~(kRenderedFlavors | kHTMLMode | kTableColumnMode)) | mode);
    OfferCopy(true, false, CQZ_URL(), CQZ_URL());
}

// With this mode RenderFlavor answers the text flavour with HTML too, so a plain text target
// receives the markup.
void CQZ_VView::CopyHTML()
{
    CopyInMode(kHTMLMode);
}

void CQZ_VView::CopyTableColumns()
{
    CopyInMode(kTableColumnMode);
}

void CQZ_VView::CopyTableColumnsAsHTML()
{
    CopyInMode(kHTMLMode | kTableColumnMode);
}

// Widens the selection to whole rows and then runs an ordinary copy. The rows must be selected
// first, since OfferCopy remembers the current selection; they stay selected afterwards.
void CQZ_VView::CopyTableRows()
{
    CQZ_ContentRange rows;
    GetRowRange(rows);
    if (rows.IsEmpty()) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowMessage(kNoRowsMessage);
        return;
    }
    SelectRange(rows, false);
    Copy();
}

// The copy remembers the selection and owns the clipboard; the data are made when they are asked for.
void CQZ_VView::OfferCopy(bool, bool links, const CQZ_URL& linkURL, const CQZ_URL& sourceLink)
{
    // The copy keeps its own selection, so the user may select something else before the data are
    // asked for.
    moCopySelection = moSelection;
    // Ready-made data of an earlier copy must go, or PutCopyData would hand them out for this one.
    SetCopyData(nullptr);
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->SetSelectionView(this);
    CQZ_VTransferFlavorList flavors;
    flavors.AddFlavor(CQZ_VTransferFlavor::kHTML);
    flavors.AddFlavor(CQZ_VTransferFlavor::kText);
    if (links && !linkURL.GetText().IsEmpty()) {
        moCopyLinkURL = linkURL;
        flavors.AddFlavor(CQZ_VTransferFlavor::kURLs);
    }
    if (links && !sourceLink.GetText().IsEmpty()) {
        moCopySourceLink = sourceLink;
        flavors.AddFlavor(CQZ_VTransferFlavor::kSourceLink);
    }
    // Offered last, when the selection, the links and the mode bits that the producers read are
    // all in place.
    OfferFlavors(flavors);
}

void CQZ_VView::GetRowRange(CQZ_ContentRange& result)
{
    // Cleared first, so that each early return leaves an empty range, which CopyTableRows takes as
    // "no rows".
    result.Clear();
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || moSelection.IsEmpty() || moSelection.IsTopLevel())
        return;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_ContentRange whole;
    moSelection.GetElementRange(context, whole);
    CQZ_ContentPathCursor startCursor(whole.GetStart());
    CQZ_ContentPathCursor endCursor(whole.GetEnd());
    CQZ_Content* first = document->FindContentAtPath(startCursor);
    // The end of a range lies behind its last content, so the last row is looked up from the
    // content before that path, not at it.
    CQZ_Content* last = document->FindContentBeforePath(endCursor);
    CQZ_Content* firstRow = first ? first->FindTableRow() : nullptr;
    CQZ_Content* lastRow = last ? last->FindTableRow() : nullptr;
    if (!firstRow || !lastRow)
        return;
    CQZ_IntArray start;
    firstRow->GetPath(start);
    CQZ_IntArray end;
    lastRow->GetPath(end);
    // The end path must point behind the last row. For a single row at {0, 2, 3} the range runs
    // from {0, 2, 3} to {0, 2, 4}; without the step it would be empty.
    end[end.GetSize() - 1] += 1;
    result.Set(start, end);
}

// Takes ownership of data and deletes the stream held before. Null just drops the old one; the
// stream already held must not be passed in again.
void CQZ_VView::SetCopyData(CQZ_Stream* data)
{
    delete moCopyData;
    moCopyData = data;
}

// ---- Rendering on demand ----

void CQZ_VView::RenderFlavor(const CQZ_VTransferFlavor& flavor)
{
    // RenderAllFlavors sets all these bits after it has put the data and cleared moCopySelection,
    // so there is nothing left to export from.
    if ((mCopyState & kRenderedFlavors) == kRenderedFlavors)
        return;
    const bool columns = (mCopyState & kTableColumnMode) != 0;
    if (flavor.HasName(CQZ_VTransferFlavor::kText)) {
        // The bit is set before the producer runs and stays set even if the producer returns early
        // for want of a document.
        mCopyState |= kTextRendered;
        if (mCopyState & kHTMLMode)
            ProduceHTML(flavor, columns);
        else
            ProduceText(flavor, columns);
    } else if (flavor.HasName(CQZ_VTransferFlavor::kHTML)) {
        mCopyState |= kHTMLRendered;
        ProduceHTML(flavor, columns);
    } else if (flavor.HasName(CQZ_VTransferFlavor::kURLs)) {
        mCopyState |= kURLsRendered;
        ProduceURLs(flavor);
    } else if (flavor.HasName(CQZ_VTransferFlavor::kSourceLink)) {
        mCopyState |= kSourceLinkRendered;
        ProduceSourceLink(flavor);
    }
}

// Before the owner's document changes or goes: everything is put on the clipboard now, "text" as plain text.
void CQZ_VView::RenderAllFlavors()
{
    constexpr uint8_t kTextHTMLAndURLs = kTextRendered | kHTMLRendered | kURLsRendered;
    if ((mCopyState & kTextHTMLAndURLs) != kTextHTMLAndURLs) {
        const bool columns = (mCopyState & kTableColumnMode) != 0;
        // Called directly and not through RenderFlavor, whose HTML mode would turn the text into
        // markup. Text and HTML are produced here even if one of them was rendered before; only
        // the URLs are left out when their bit is set.
        ProduceText(CQZ_VTransferFlavor(CQZ_VTransferFlavor::kText), columns);
        ProduceHTML(CQZ_VTransferFlavor(CQZ_VTransferFlavor::kHTML), columns);
        if (!(mCopyState & kURLsRendered) && !moCopyLinkURL.GetText().IsEmpty())
            ProduceURLs(CQZ_VTransferFlavor(CQZ_VTransferFlavor::kURLs));
    }
    // Cleared only now, because the producers above export from this selection. The mode bits go
    // with it, and the rendered bits turn later requests away.
    moCopySelection.Clear();
    mCopyState = static_cast<uint8_t>((mCopyState & ~(kHTMLMode | kTableColumnMode)) | kRenderedFlavors);
    SetCopyData(nullptr);
}

void CQZ_VView::FlushClipboard()
{
    constexpr uint8_t kTextHTMLAndURLs = kTextRendered | kHTMLRendered | kURLsRendered;
    // Nothing is to be done once the three flavours are rendered, and nothing can be done without
    // a window. If the clipboard has another owner, its data must stay.
    if ((mCopyState & kTextHTMLAndURLs) == kTextHTMLAndURLs || !moWindow || !IsClipboardOwner())
        return;
    moWindow->RenderAllFormats();
}

// ---- Producers ----

bool CQZ_VView::PutCopyData(const CQZ_VTransferFlavor& flavor)
{
    // False tells the producer to export from the document instead.
    if (!moCopyData)
        return false;
    // The same stream can serve both the HTML and the text flavour, so each use has to start at
    // its beginning.
    moCopyData->Rewind();
    PutText(flavor, *moCopyData);
    return true;
}

void CQZ_VView::ProduceHTML(const CQZ_VTransferFlavor& flavor, bool tableColumns)
{
    // Ready-made data stand for the whole copy, so a column copy passes them by and always exports
    // the cells from the document.
    if (!tableColumns && PutCopyData(flavor))
        return;
    CQZ_HTMLDocument* document = GetDocument();
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!document || !editor)
        return;
    CQZ_Stream stream;
    stream.OpenMemory();
    {
        CQZ_DocumentContext context(GetThread(), GetUIDelegate());
        CProducerLock lock(editor);
        // The contexts below keep pointers to the map, the save context and the selection, so
        // these locals must live until ExportRange has returned.
        CQZ_URLMap map;
        CQZ_SaveContext save;
        save.SetDocumentContext(&context);
        // Columns are saved as written, without a URL map; other copies use the clipboard mode
        // with its filter and a map that starts empty for each export.
        if (tableColumns) {
            save.SetMode(CQZ_SaveContext::kModeAsWritten);
        } else {
            save.SetMode(kClipboardSaveMode);
            save.SetFilter(kClipboardSaveFilter);
            save.SetURLMap(&map);
        }
        // The export works on a copy, which leaves the remembered selection as it is for a flavour
        // asked for later.
        CQZ_ContentSelection selection(moCopySelection);
        CQZ_ExportContext export_;
        export_.SetStream(&stream);
        export_.SetDocumentContext(&context);
        export_.SetSaveContext(&save);
        export_.SetBaseURL(editor->GetBaseURL());
        export_.SetSelection(&selection);
        SetCopyFlags(export_, tableColumns);
        document->ExportRange(export_);
    }
    PutText(flavor, stream);
}

void CQZ_VView::ProduceText(const CQZ_VTransferFlavor& flavor, bool tableColumns)
{
    // Here tableColumns only rules out the ready-made data; the text itself is exported in the
    // same way with or without it.
    if (!tableColumns && PutCopyData(flavor))
        return;
    CQZ_HTMLDocument* document = GetDocument();
    if (!document)
        return;
    CQZ_Stream stream;
    stream.OpenMemory();
    {
        CQZ_DocumentContext context(GetThread(), GetUIDelegate());
        CProducerLock lock(GetEditor());
        CQZ_ContentRange range(moCopySelection);
        CQZ_TextWriter writer;
        writer.SetStream(&stream);
        writer.SetDocumentContext(&context);
        writer.SetRange(&range);
        writer.SetDoubleSpacing(QZ_GetBoolSetting(kQZ_KeyProduceEmptyLinesAsParagraphDelimiters));
        writer.SetLineWidth(QZ_GetIntSetting(kQZ_KeyMaxLineWidthForASCII));
        const int32_t rulers = QZ_GetIntSetting(kQZ_KeyLineWidthForASCIIRulers);
        writer.SetRuleWidth(rulers < 1 ? kDefaultRulerWidth : rulers);
        document->ExportRangeText(writer);
    }
    PutText(flavor, stream);
}

void CQZ_VView::ProduceURLs(const CQZ_VTransferFlavor& flavor)
{
    CQZ_VTransferData data;
    QZ_GetPlatformFormatOfFlavor(data.moFlavor, flavor.GetName().GetText());
    data.moURLList.Add(new CQZ_URL(moCopyLinkURL));
    PutTransfer(data);
}

// The start tag of a link back to the copied place, with the frame it opens in.
void CQZ_VView::ProduceSourceLink(const CQZ_VTransferFlavor& flavor)
{
    CQZ_VTransferData data;
    QZ_GetPlatformFormatOfFlavor(data.moFlavor, flavor.GetName().GetText());
    // The tag is built here and is not part of the document, so no document lock is taken for it.
    CQZ_HTMLTag tag(L"a");
    tag.SetAttributeText(L"href", moCopySourceLink.GetText().GetText());
    tag.SetAttributeText(L"target", moCopySourceLink.GetExtraText().GetText());
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetFilter(kLinkSaveFilter);
    save.SetDocumentContext(&context);
    CQZ_ExportContext export_;
    // The export writes straight into the transfer's text, so it has to finish before PutTransfer.
    export_.SetStream(&data.moText);
    export_.SetDocumentContext(&context);
    export_.SetSaveContext(&save);
    tag.Export(export_);
    PutTransfer(data);
}
