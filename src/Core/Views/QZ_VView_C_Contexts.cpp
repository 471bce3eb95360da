// CQZ_VView: the cached selection contexts and their query modes, the tag list, the selected URL, the notifications and the flash.
#include "QZ_VView.h"

#include "QZ_Clock.h"
#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VLayout.h"
#include "QZ_VThread.h"
#include "QZ_UIDelegate.h"
#include "QZ_VThreadLock.h"

namespace {

using Query = CQZ_VFrameContext_S_StyleQuery;

// The two mode bytes of a style query: the options (mode byte 1) and the switches (mode byte 2) each
// context sets and clears.
struct SQueryMode
{
    // RunStyleQuery sets before it clears, so a bit in both masks of a pair ends cleared, and a
    // bit in neither keeps the value the prepared context had.
    uint8_t mSetOptions;
    uint8_t mClearOptions;
    uint8_t mSetSwitches;
    uint8_t mClearSwitches;
};

constexpr uint8_t kMergeBoth = Query::kMergeText | Query::kMergeBoxAndLayout;
constexpr uint8_t kTableAndColor = Query::kMergeTable | Query::kMergeColor;
// The first row sets two of these switches and clears the tag collecting; the tag list's row does
// the reverse. The rows between them clear all three.
constexpr uint8_t kNoCollecting = Query::kCollectTags | Query::kStoreWord | Query::kAppendText;

// By CQZ_VView::Context; the tag list's walk (its last row) only adds the enclosing elements.
constexpr SQueryMode kQueryModes[] = {
    {Query::kDescendRecordParagraph | kMergeBoth, Query::kDescend | Query::kBlocks,
     kTableAndColor | Query::kStoreWord | Query::kAppendText, Query::kCollectTags},
    {Query::kBlocks | kMergeBoth, Query::kDescendRecordParagraph | Query::kDescend, kTableAndColor, kNoCollecting},
    {Query::kTableCells | kMergeBoth, Query::kDescendRecordParagraph | Query::kDescend | Query::kBlocks, kTableAndColor,
     kNoCollecting},
    {Query::kDescend | kMergeBoth, Query::kDescendRecordParagraph | Query::kBlocks, kTableAndColor, kNoCollecting},
    {Query::kGeometryOnly | kMergeBoth, Query::kDescendRecordParagraph | Query::kDescend | Query::kBlocks,
     kTableAndColor, kNoCollecting},
    {Query::kDescendRecordParagraph, Query::kDescend | Query::kBlocks | kMergeBoth, Query::kCollectTags,
     kTableAndColor | Query::kStoreWord | Query::kAppendText},
};
// Catches a missing or surplus row but not a wrong order: a new context needs its row at the index
// of its enumerator.
static_assert(sizeof kQueryModes / sizeof kQueryModes[0] == CQZ_VView::kContextCount, "one mode a context");

// The table columns designer's query, which no context caches.
constexpr SQueryMode kColumnMode = {Query::kTablesOnly | kMergeBoth,
                                    Query::kDescendRecordParagraph | Query::kDescend | Query::kBlocks, kTableAndColor,
                                    kNoCollecting};

// The two fixed entries of the tag list carry bit 2, as the entries the frames make do.
constexpr int32_t kHTMLEntry = 0;
constexpr int32_t kBodyEntry = 1;

// Each flash level shows at least this long.
constexpr uint64_t kFlashStep = 50;

// The document lock of the view's editor for one read or fill of the contexts.
class CContextLock
{
public:
    // GetContext holds one of these while RunStyleQuery makes another on the same lock, so the
    // lock must let its holder take it again.
    explicit CContextLock(CQZ_VView& view)
    {
        if (CQZ_VEditor_S_Document* editor = view.GetEditor())
            mGuard.Bind(editor->GetDocumentLock());
        mGuard.Lock();
    }

private:
    CQZ_VThreadLockGuard mGuard;
};

bool HasScheme(const CQZ_URL& url, const wchar_t* const* schemes)
{
    // The list has to end with a null pointer, which is what stops the loop. Case is ignored, so
    // HTTP matches http.
    for (; *schemes; ++schemes)
        if (url.GetScheme().EqualNoCase(*schemes))
            return true;
    return false;
}

} // namespace

// ---- The cached contexts ----

CQZ_VSelectionProperties& CQZ_VView::GetContext(Context context)
{
    // Taken before the stale test, so that test, clearing and filling are one step for other
    // holders of the lock.
    CContextLock lock(*this);
    // Callers get a reference to this cached slot, not a copy. A later call that finds the context
    // stale refills the same object, so values needed across a selection change must be copied out
    // first.
    CQZ_VSelectionProperties& record = moContexts[context];
    if (!IsContextStale(context))
        return record;
    // Cleared before the fill, so a change that marks the context stale during the fill is not
    // wiped out afterwards. For context 2 the mask removes bit value 4: stale bits 7 become 3.
    mContextsStale = static_cast<uint8_t>(mContextsStale & ~(1u << context));
    if (context == kTagListContext)
        FillTagListContext();
    else
        FillContext(context, moSelection, record);
    return record;
}

void CQZ_VView::FillContext(Context context, const CQZ_ContentRange& range, CQZ_VSelectionProperties& record)
{
    // Comes before the early return, so that the element context is empty, not outdated, when no
    // element is selected.
    record.Reset();
    // Reads the selection context, which is filled first if stale. That inner fill stops at the
    // left side of this test, so it does not come back here.
    if (context == kElementContext && !GetSelectedElement(GetSelectionContext()))
        return;
    const SQueryMode& mode = kQueryModes[context];
    RunStyleQuery(record, range, mode.mSetOptions, mode.mClearOptions, mode.mSetSwitches, mode.mClearSwitches);
}

// Nothing for an empty range or one lying wholly in the top level.
void CQZ_VView::RunStyleQuery(CQZ_VSelectionProperties& record, const CQZ_ContentRange& range, uint8_t setOptions,
                              uint8_t clearOptions, uint8_t setSwitches, uint8_t clearSwitches)
{
    // The record is left as it came, never reset here: callers reset it themselves, and the tag
    // list has already put its fixed entries into it.
    if (!moLayout || range.IsEmpty() || range.IsTopLevel())
        return;
    CQZ_DocumentContext documentContext(GetThread(), GetUIDelegate());
    CContextLock lock(*this);
    Query context(&documentContext);
    // Runs before the mode bits are applied, so that the mode has the last word on each bit it
    // names.
    PrepareContext(context);
    // Walks the eight bits from 1 to 128; the next shift gives 256, which the cast cuts to 0, and
    // that ends the loop.
    for (uint8_t bit = 1; bit; bit = static_cast<uint8_t>(bit << 1)) {
        if (setOptions & bit)
            context.SetOption(static_cast<Query::Option>(bit), true);
        if (clearOptions & bit)
            context.SetOption(static_cast<Query::Option>(bit), false);
        if (setSwitches & bit)
            context.SetSwitch(static_cast<Query::Switch>(bit), true);
        if (clearSwitches & bit)
            context.SetSwitch(static_cast<Query::Switch>(bit), false);
    }
    context.SetTarget(&record);
    // The context gets only the address, so this object has to live until the query has run.
    CQZ_ContentSelection selection(range);
    context.SetSelection(&selection);
    moLayout->QueryProperties(context);
    moLayout->ReleaseContextDC(context);
}

CQZ_VSelectionProperties& CQZ_VView::GetSelectionContext()
{
    return GetContext(kSelectionContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetBlockContext()
{
    return GetContext(kBlockContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetTableContext()
{
    return GetContext(kTableContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetStyleQueryContext()
{
    return GetContext(kStyleQueryContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetElementContext()
{
    return GetContext(kElementContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetTagListContext()
{
    return GetContext(kTagListContext);
}

CQZ_VSelectionProperties& CQZ_VView::GetCurrentContext()
{
    // Can fill two contexts in one call: the selection context to decide, then the one returned.
    if (GetSelectedElement(GetSelectionContext()))
        return GetElementContext();
    return GetBlockContext();
}

void CQZ_VView::QueryColumnContext(CQZ_VSelectionProperties& record)
{
    // The record is the caller's and no stale bit is involved, so each call runs the query anew on
    // the current selection.
    record.Reset();
    RunStyleQuery(record, moSelection, kColumnMode.mSetOptions, kColumnMode.mClearOptions, kColumnMode.mSetSwitches,
                  kColumnMode.mClearSwitches);
}

// ---- Tag list ----

void CQZ_VView::FillTagListContext()
{
    CQZ_VSelectionProperties& record = moContexts[kTagListContext];
    record.Reset();
    CQZ_Content* root = moLayout ? moLayout->GetContentRoot() : nullptr;
    if (root) {
        CQZ_IntArray start;
        // One-level paths from the root's index to the next one: a root at index 1 gives the range
        // 1 to 2, which spans the whole root.
        start.Append(root->GetIndex());
        CQZ_IntArray end;
        end.Append(root->GetIndex() + 1);
        const CQZ_ContentRange fixed = CQZ_ContentRange::ConstructFromPaths(start, end);
        auto addFixed = [&record, &fixed](const wchar_t* label, const wchar_t* name, int32_t kind) {
            auto* entry = new CQZ_VTagListEntry;
            entry->mLabel = label;
            entry->mDisplayName = name;
            entry->mKind = kind;
            entry->mRange = fixed;
            entry->SetFlag(CQZ_VTagListEntry::kMadeByFrame, true);
            record.mTagList.Append(entry);
        };
        // Both settings are read at fill time, so a change shows only when the tag list is next
        // filled.
        if (QZ_GetBoolSetting(kQZ_KeyDisplayHTMLTagInTagList))
            addFixed(L"HTML", L"Document", kHTMLEntry);
        if (QZ_GetBoolSetting(kQZ_KeyDisplayBODYTagInTagList))
            addFixed(L"BODY", L"Page", kBodyEntry);
    }
    const SQueryMode& mode = kQueryModes[kTagListContext];
    // Walks moTagListSelection, not moSelection, so the list can keep its elements while the
    // selection moves to one of them.
    RunStyleQuery(record, moTagListSelection, mode.mSetOptions, mode.mClearOptions, mode.mSetSwitches,
                  mode.mClearSwitches);
    // Sorted by depth; the current entry stays the one it was.
    CQZ_VTagList& list = record.mTagList;
    // Remembered by pointer because sorting moves entries: the current one may go from index 2 to
    // 0. With no current entry the pointer is null and the loop below matches nothing.
    const CQZ_VTagListEntry* current = list.mCurrent >= 0 ? list.GetAt(list.mCurrent) : nullptr;
    list.Sort();
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == current)
            list.mCurrent = i;
}

void CQZ_VView::SelectTagListEntry(int32_t index)
{
    if (!IsInteractive())
        return;
    // Fetched before the range check because the call may refill the list, and the index has to
    // fit the list as it is now.
    CQZ_VTagList& list = GetTagListContext().mTagList;
    if (index < 0 || index >= list.GetCount()) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->Beep();
        return;
    }
    SetFocus();
    list.mCurrent = index;
    // Copied out of the entry, since changing the selection can lead to a refill that replaces the
    // entries.
    const CQZ_ContentRange range = list.GetAt(index)->mRange;
    SetSelectionOnly(range);
    moLastSelectedRange = range;
    RedrawSelectionHighlight();
    NotifySelectionChanged(false, 11);
}

CQZ_Content* CQZ_VView::GetContentAtSelectionStart()
{
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || moSelection.IsEmpty())
        return nullptr;
    CQZ_ContentPathCursor cursor(moSelection.GetStart());
    return document->FindContentAtPath(cursor);
}

// ---- The selected URL ----

// The record's link reads its selected text, the word without its punctuation; an address needs its dots, so
// the word with them (the marked text) is read as the link.
CQZ_URL CQZ_VView::GetSelectedURL()
{
    CQZ_VSelectionProperties link;
    // A scratch record carries the marked text, so the cached context keeps its own selected text.
    link.mSelectedText = GetSelectionContext().mMarkedText;
    return link.GetLinkURL();
}

CQZ_Content* CQZ_VView::GetSelectedElement(const CQZ_VSelectionProperties& context)
{
    // The pointer counts only together with the fact, so callers can take null to mean that no
    // element is selected.
    return context.HasFact(CQZ_VSelectionProperties::kObjectSelected) ? context.moFirstObject : nullptr;
}

bool CQZ_VView::HasSelectedURL()
{
    static const wchar_t* const kSchemes[] = {L"http", L"file", L"ftp", L"mailto", L"app", nullptr};
    const CQZ_URL url = GetSelectedURL();
    return !url.GetText().IsEmpty() && HasScheme(url, kSchemes);
}

bool CQZ_VView::CanOpenSelectedURL()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor || !(editor->GetCapabilities() & CQZ_VEditor_S_Document::kFileCommandGroup))
        return false;
    CQZ_HTMLDocument* document = GetDocument();
    // A modified document blocks opening the link in place. The command for a new window asks only
    // HasSelectedURL and stays available.
    return HasSelectedURL() && !(document && document->IsModified());
}

// A followed link: the visit-link event applies the shell's rule to what the text names.
void CQZ_VView::OpenSelectedURL(bool newWindow)
{
    ResetStatus();
    CQZ_VThread* thread = GetThread();
    // Without a thread no event is made, as there would be no queue to take it. An empty URL gives
    // null as well, and then nothing is queued.
    if (CQZ_VEvent_S_VisitLink* visit = thread ? MakeVisitLinkEvent(newWindow) : nullptr)
        thread->QueueEvent(visit, true);
}

CQZ_VEvent_S_VisitLink* CQZ_VView::MakeVisitLinkEvent(bool newWindow)
{
    const CQZ_URL url = GetSelectedURL();
    if (url.GetText().IsEmpty())
        return nullptr;
    const CQZ_String target(newWindow ? L"_blank" : L"");
    return new CQZ_VEvent_S_VisitLink(url, CQZ_String(), CQZ_VEvent_S_VisitLink::kGet, target);
}

void CQZ_VView::BookmarkSelectedURL()
{
    ResetStatus();
    const CQZ_URL url = GetSelectedURL();
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    // With no URL or no application the command has only reset the status.
    if (!url.GetText().IsEmpty() && application)
        AddBookmark(*application, url);
}

// ---- Notifications ----

void CQZ_VView::HandleNotification(CQZ_VViewNotification& notification)
{
    using E = CQZ_VEditor_S_Document;
    switch (notification.mKind) {
    case E::kNotifyDocumentGoes:
        // The application lets go of this view first, so it no longer refers to it when the window
        // is detached.
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->ReleaseSelectionView(this);
        DetachWindow();
        break;
    case E::kNotifySelectRange:
        SelectRange(notification.mRange, false);
        break;
    case E::kNotifyShowRange:
        SelectRange(notification.mRange, true);
        break;
    case E::kNotifyClearSelection:
        SelectRange(CQZ_ContentRange(), false);
        break;
    // The question kinds differ only in their condition: focus here, none for any view, focus and
    // a selection that is not empty for the third. A view that fails the condition stays silent.
    case E::kNotifyFocused:
        if (HasFocus())
            notification.Answer(this);
        break;
    case E::kNotifyAnyView:
        notification.Answer(this);
        break;
    case E::kNotifyFocusedSelection:
        if (HasFocus() && !moSelection.IsEmpty())
            notification.Answer(this);
        break;
    case E::kNotifyTick:
        OnTick();
        break;
    case E::kNotifyNewDocument:
        OnNewDocument(notification);
        break;
    default:
        break;
    }
}

void CQZ_VView::OnNewDocument(CQZ_VViewNotification& notification)
{
    CQZ_Content* root = moLayout ? moLayout->GetContentRoot() : nullptr;
    // A caret is placed only where nothing is selected yet, so an existing selection survives;
    // browser mode gets none.
    if (root && moSelection.IsEmpty() && !IsBrowserMode()) {
        CQZ_IntArray path;
        root->GetFirstCaretPosition(path, notification.moContext);
        SelectRange(CQZ_ContentRange::ConstructCollapsed(path), false);
    }
    if (IsWindowActive()) {
        // Has to come before the focus test at the end, so that a view that takes the focus here
        // also answers the notification.
        SetFocus();
        if (CQZ_VEditor_S_Document* editor = GetEditor())
            editor->RefreshCommandStates(2);
    }
    if (HasFocus())
        notification.Answer(this);
}

// ---- Flash ----

void CQZ_VView::FlashRect(const CQZ_Rect& rect)
{
    // A count rather than a flag: if another flash starts during this one, its end does not end
    // the outer flash.
    ++mFlashDepth;
    mFlashRect = rect;
    for (int32_t level : {1, 2, 1}) {
        const uint64_t start = QZ_GetTickTime();
        ShowFlashLevel(level);
        const uint64_t spent = QZ_GetTickTime() - start;
        // Drawing time counts towards the step: 20 spent leaves a pause of 30, and 60 leaves none.
        // The test also keeps the unsigned subtraction from wrapping to a huge pause. The three
        // levels thus hold the caller for at least 150 in all.
        if (spent < kFlashStep)
            QZ_PauseOnClock(static_cast<uint32_t>(kFlashStep - spent));
    }
    // Set again because a flash nested in the loop would have left its own rectangle here, and
    // level 0 must repaint this one.
    mFlashRect = rect;
    ShowFlashLevel(0);
    --mFlashDepth;
}

void CQZ_VView::ShowFlashLevel(int32_t level)
{
    mFlashLevel = level;
    CQZ_Rect area(mFlashRect);
    // A negative inset grows the copy by the border on each side, so the repaint also covers what
    // is drawn around the rectangle; mFlashRect itself stays unchanged.
    area.Inset(-kFlashBorder);
    AddDirtyRect(area);
    Update();
}
