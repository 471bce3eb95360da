// CQZ_VEditor_S_Document: finding and showing its panes by kind, the source and style-sheet panes' helpers and the frame commands it forwards.
#include "QZ_VEditor_S_Document.h"

#include <cwchar>

#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_MenuCommandTable.h"
#include "QZ_Operation_S_Source.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent_S_EditStyleSheet.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VEvent_S_ShowSource.h"
#include "QZ_VEvent_S_UpdateStyleSheetViews.h"
#include "QZ_VEvent_S_ForwardCommand.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VPane_S_StyleSheet.h"

namespace {

// A parent's forward-command waits this long, so the click that chose the command ends first.
constexpr uint32_t kForwardCommandDelay = 100;

} // namespace

// The first pane of the kind wins, which is enough for kinds the editor shows once. Body and
// style-sheet panes can be several and have finders that also compare chapter or URL.
CQZ_VPane* CQZ_VEditor_S_Document::FindPane(int32_t kind) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i)
        if (GetPaneAt(i)->GetKind() == kind)
            return GetPaneAt(i);
    return nullptr;
}

// ShowBodyPane looks here before it makes a pane, which is what keeps it from adding a second one
// for the same chapter.
CQZ_VPane_S_Body* CQZ_VEditor_S_Document::FindBodyPane(int32_t chapter) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kBodyPane)
            continue;
        auto* body = static_cast<CQZ_VPane_S_Body*>(pane);
        if (body->GetChapter() == chapter)
            return body;
    }
    return nullptr;
}

CQZ_VPane_S_Frames* CQZ_VEditor_S_Document::FindFramesPane() const
{
    // A cast of a null pointer stays null, so a missing pane comes out as nullptr here and in
    // FindSourcePane.
    return static_cast<CQZ_VPane_S_Frames*>(FindPane(CQZ_VPane::kFramesPane));
}

CQZ_VPane_S_Source* CQZ_VEditor_S_Document::FindSourcePane() const
{
    return static_cast<CQZ_VPane_S_Source*>(FindPane(CQZ_VPane::kSourcePane));
}

// Only the URL is compared, so links that differ in their document target alone share one pane.
CQZ_VPane_S_StyleSheet* CQZ_VEditor_S_Document::FindStyleSheetPane(const CQZ_Link& link) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kStyleSheetPane)
            continue;
        auto* sheetPane = static_cast<CQZ_VPane_S_StyleSheet*>(pane);
        if (sheetPane->GetLink().HasSameURL(link))
            return sheetPane;
    }
    return nullptr;
}

// An existing pane is raised, then rebuilt or activated; a new one gets its chapter, joins the panes and is built.
void CQZ_VEditor_S_Document::ShowBodyPane(int32_t chapter, bool first, bool checkSource)
{
    // Unapplied source text is settled before the body shows. The question offers no cancel, so
    // the method goes on whatever the answer.
    if (checkSource)
        AskApplySource(false);
    if (CQZ_VPane_S_Body* pane = FindBodyPane(chapter)) {
        pane->Raise();
        if (first)
            pane->BuildLayout();
        else
            pane->Activate();
        return;
    }
    CQZ_HTMLDocument* document = GetDocument();
    // Chapters count from zero: a document with three contents takes 0 to 2, and chapter 3 returns
    // without making a pane.
    if (!document || chapter < 0 || chapter >= document->GetContentCount())
        return;
    auto* pane = new CQZ_VPane_S_Body(this);
    // The chapter is set before the pane joins the editor, because FindBodyPane tells body panes
    // apart by it.
    pane->SetChapter(chapter);
    AddPane(pane);
    pane->BuildLayout();
}

void CQZ_VEditor_S_Document::ShowFramesPane(bool refresh)
{
    if (CQZ_VPane_S_Frames* pane = FindFramesPane()) {
        // Only an existing pane needs the rebuild. The update-frame-set-layouts event asks for it
        // while it holds the document lock; the callers in this file pass false and merely raise
        // the pane.
        if (refresh)
            pane->RebuildLocked();
        pane->Raise();
        return;
    }
    auto* pane = new CQZ_VPane_S_Frames(this);
    pane->CreateWindow();
    AddPane(pane);
    pane->Open();
}

void CQZ_VEditor_S_Document::RefreshStyleSheetPanes(const CQZ_Link& link)
{
    // A link with an empty URL stands for all style-sheet panes; any other refreshes just the
    // panes that show the same URL.
    const bool all = link.GetURL().IsEmpty();
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kStyleSheetPane)
            continue;
        auto* sheetPane = static_cast<CQZ_VPane_S_StyleSheet*>(pane);
        if (!all && !sheetPane->GetLink().HasSameURL(link))
            continue;
        // The items are marked stale before the pane is invalidated, so the redraw that follows
        // finds them stale.
        sheetPane->MarkAllStale();
        sheetPane->Invalidate();
    }
}

// Without a Source pane the stream is left unread.
void CQZ_VEditor_S_Document::SetSourceText(CQZ_Stream& stream)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane()) {
        pane->SetModified(false);
        pane->SetText(stream);
    }
}

// Whoever reads the text takes its changes with it: they are no longer unapplied.
void CQZ_VEditor_S_Document::GetSourceText(CQZ_Stream& stream)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane()) {
        pane->SetModified(false);
        pane->GetText(stream);
    }
}

// The answer is not handed back, so callers carry on in either case; without a Source pane nothing
// is asked.
void CQZ_VEditor_S_Document::AskApplySource(bool allowCancel)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane())
        pane->AskApplyChanges(allowCancel);
}

// False means there is no parent, the parent is not a document editor, or its thread did not take
// the event. The command runs on the parent's thread, since the Frames pane it needs belongs to
// the parent; the frame path tells that pane which frame to select.
bool CQZ_VEditor_S_Document::ForwardFrameCommand(int32_t code)
{
    CQZ_VEditor* parent = GetParentEditor();
    if (!parent || parent->GetKind() != kDocumentEditor)
        return false;
    auto* event = new CQZ_VEvent_S_ForwardCommand(code, mFramePath);
    event->SetDeadline(kForwardCommandDelay);
    return parent->GetThread().QueueEvent(event, false);
}

// ---- Window entries: the views the editor can show, each named by an internal address ----

namespace {

// BuildWindowEntries fills in the number and ChapterOf reads it back, so the two must agree:
// chapter 2 gives the host "chapter" and the first path segment "2".
constexpr wchar_t kChapterEntry[] = L"brelloc://chapter/%d";
constexpr wchar_t kSourceEntry[] = L"brelloc://source";
constexpr wchar_t kFramesEntry[] = L"brelloc://frameset";
// These three must match the host parts of the entries above, because an entry is recognised by
// its host alone.
constexpr wchar_t kChapterHost[] = L"chapter";
constexpr wchar_t kSourceHost[] = L"source";
constexpr wchar_t kFramesHost[] = L"frameset";
// Only the label table looks for this host. ActivateWindowEntry and FindPaneForEntry take an entry
// with none of the three hosts above for a style sheet.
constexpr wchar_t kStyleSheetHost[] = L"brelloc";

void AddWindowEntry(TQZ_ObjectArray<CQZ_Link>& entries, const wchar_t* url, const wchar_t* title, bool disabled)
{
    auto* entry = new CQZ_Link;
    CQZ_URL address;
    address.SetText(url);
    entry->SetURL(address);
    entry->SetTitle(title);
    entry->SetFlag(disabled); // an entry's flag is its disabled bit
    entries.Add(entry);
}

// Style sheets open for editing through their event, queued on the editor's thread.
void QueueEditStyleSheet(CQZ_VEditor_S_Document& editor, const CQZ_Link& entry)
{
    auto* edit = new CQZ_VEvent_S_EditStyleSheet(entry);
    edit->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    // The event is readied and its flag set before it is queued, since the thread may run it from
    // then on.
    edit->WillQueue();
    editor.GetThread().QueueEvent(edit, false);
}

bool IsButtonControl(const CQZ_VCommandRecord& record)
{
    // A command id with no row in the menu table counts as no button.
    const QZ_MenuCommandEntry* row = QZ_FindMenuCommandById(record.mCommandID);
    return row && row->mControlKind == kQZ_ControlCommand;
}

bool HasHost(const CQZ_Link& entry, const wchar_t* host)
{
    return entry.GetURL().GetHost().EqualNoCase(host);
}

// The chapter number is the entry URL's first path segment.
int32_t ChapterOf(const CQZ_Link& entry)
{
    // A path segment "12" gives 12. An entry without a segment, or with text that does not start
    // with a number, gives 0, the first chapter.
    const CQZ_FileName* first = entry.GetURL().GetSegmentCount() > 0 ? entry.GetURL().GetSegmentAt(0) : nullptr;
    return first ? static_cast<int32_t>(std::wcstol(first->GetText().GetText(), nullptr, 10)) : 0;
}

} // namespace

// The list is rebuilt from nothing, and its order fixes the indexes ActivateWindowEntry takes.
// Three chapters and two alternative style sheets put the chapters at 0 to 2, the sheets at 3 and
// 4, the source at 5 and the frame set at 6.
void CQZ_VEditor_S_Document::BuildWindowEntries()
{
    TQZ_ObjectArray<CQZ_Link>& entries = GetWindowEntries();
    entries.RemoveAll();
    CQZ_HTMLDocument* document = GetDocument();
    const int32_t chapters = document ? document->GetContentCount() : 0;
    for (int32_t chapter = 0; chapter < chapters; ++chapter) {
        CQZ_String url;
        url.Format(kChapterEntry, chapter);
        CQZ_String title(L"Normal");
        // A single chapter keeps the title "Normal"; three chapters are titled "Chapter 0" to
        // "Chapter 2".
        if (chapters != 1)
            title.Format(L"Chapter %d", chapter);
        AddWindowEntry(entries, url.GetText(), title.GetText(), false);
    }
    TQZ_ObjectArray<CQZ_Link>& views = GetAlternativeStyleSheets();
    // The entries get clones, so a flag set on an entry or the clearing of this list leaves the
    // document's own style-sheet links alone.
    for (int32_t i = 0; i < views.GetSize(); ++i)
        entries.Add(views.GetAt(i)->Clone());
    AddWindowEntry(entries, kSourceEntry, L"HTML Source", false);
    // The frame-set entry stays in the list without a frame set, only disabled, so that
    // UpdateWindowEntries can switch it on later. A style-sheet document has no such entry.
    if (!IsStyleSheetDocument())
        AddWindowEntry(entries, kFramesEntry, L"Frameset", !document || !document->GetFrameSet());
}

// Only the disabled bit of the frame-set entry changes. The list is not rebuilt, so indexes
// already given out still name the same entries.
void CQZ_VEditor_S_Document::UpdateWindowEntries()
{
    const bool framed = GetDocument() && GetDocument()->GetFrameSet();
    TQZ_ObjectArray<CQZ_Link>& entries = GetWindowEntries();
    for (int32_t i = 0; i < entries.GetSize(); ++i)
        if (HasHost(*entries.GetAt(i), kFramesHost))
            entries.GetAt(i)->SetFlag(!framed);
}

void CQZ_VEditor_S_Document::ActivateWindowEntry(int32_t index)
{
    TQZ_ObjectArray<CQZ_Link>& entries = GetWindowEntries();
    if (index < 0 || index >= entries.GetSize())
        return;
    const CQZ_Link& entry = *entries.GetAt(index);
    // A chapter opens with a question about unapplied source text and without a forced rebuild;
    // the source entry asks too and then has its text produced anew.
    if (HasHost(entry, kChapterHost))
        ShowBodyPane(ChapterOf(entry), false, true);
    else if (HasHost(entry, kSourceHost))
        ShowSourcePane(true, true);
    else if (HasHost(entry, kFramesHost))
        ShowFramesPane(false);
    else
        QueueEditStyleSheet(*this, entry);
}

// The host tests follow ActivateWindowEntry, but this only looks: the result is null while the
// entry's pane is not open.
CQZ_VPane* CQZ_VEditor_S_Document::FindPaneForEntry(const CQZ_Link& entry)
{
    if (HasHost(entry, kFramesHost))
        return FindFramesPane();
    if (HasHost(entry, kSourceHost))
        return FindSourcePane();
    if (HasHost(entry, kChapterHost))
        return FindBodyPane(ChapterOf(entry));
    return FindStyleSheetPane(entry);
}

// Menus label a window's button by its kind.
int32_t CQZ_VEditor_S_Document::UpdateWindowCommand(CQZ_Link& entry, CQZ_VCommandRecord& record)
{
    // The base class fills the record first, so a label set below replaces the one it may have
    // given.
    CQZ_VEditor::UpdateWindowCommand(entry, record);
    const bool fromMenu = record.mReason == CQZ_VCommandRecord::kToolbarCreated || record.mReason == CQZ_VCommandRecord::kMenuOpened;
    struct SLabel
    {
        const wchar_t* mHost;
        const wchar_t* mLabel;
    };
    static constexpr SLabel kLabels[] = {
        {kChapterHost, L"Body"}, {kSourceHost, L"Source"}, {kFramesHost, L"Frames"}, {kStyleSheetHost, L"Style Sheet"}};
    for (const SLabel& label : kLabels)
        if (HasHost(entry, label.mHost)) {
            // Only buttons in a toolbar just created or a menu just opened take the label. A known
            // host still answers 1 when the label is left alone.
            if (fromMenu && IsButtonControl(record))
                record.mLabel = label.mLabel;
            return 1;
        }
    return 0;
}

// ---- The Source pane's commands ----

namespace {

// The editor's own commands queue their operations normal, on the editor's thread.
void IssueOperation(CQZ_VEditor_S_Document& editor, CQZ_Operation* operation)
{
    // The originator is set before the operation is queued; SendToLayouts later passes it to the
    // views along with the resulting selection.
    operation->SetOriginator(CQZ_Operation::kIssuedByEditor);
    operation->PostCreate();
    editor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(operation), false);
}

// The Source pane's text in a new memory stream, rewound; the operation that takes it keeps it.
CQZ_Stream* ReadSourceText(CQZ_VEditor_S_Document& editor)
{
    auto* text = new CQZ_Stream;
    text->OpenMemory();
    // Reading also clears the pane's modified flag. With no Source pane nothing is written and the
    // stream stays empty.
    editor.GetSourceText(*text);
    // Writing leaves the position at the end of the text, so without this the operation would
    // start reading there.
    text->Rewind();
    return text;
}

} // namespace

// An open pane is reused and raised; only then can there be unapplied changes to ask about. Both
// ways end with the modified flag cleared, so text the editor produced does not count as the
// user's change.
void CQZ_VEditor_S_Document::ShowSourcePane(bool ask, bool produce)
{
    CQZ_VPane_S_Source* pane = FindSourcePane();
    if (pane) {
        if (produce) {
            // The text is made again whatever the answer, so there is nothing to cancel.
            if (ask)
                AskApplySource(false);
            ProduceSourceText();
        }
        pane->SetModified(false);
        pane->Raise();
        return;
    }
    pane = new CQZ_VPane_S_Source(this);
    // The pane joins the editor before the text is produced, because ReadSourceText finds it
    // through FindSourcePane.
    AddPane(pane);
    if (produce)
        ProduceSourceText();
    pane->SetModified(false);
}

// The pane's present text goes along with the operation, which is only queued here: the new text
// is not yet in the pane when this returns.
void CQZ_VEditor_S_Document::ProduceSourceText()
{
    IssueOperation(*this, new CQZ_Operation_S_ProduceSource(ReadSourceText(*this)));
}

void CQZ_VEditor_S_Document::ParseSource()
{
    ResetStatus();
    // Earlier work is aborted before the parse is queued, so the abort cannot strike the new
    // operation.
    Abort();
    IssueOperation(*this, new CQZ_Operation_S_ParseSource(ReadSourceText(*this)));
}

// Here the user is not asked: unapplied changes in an open pane lose their modified mark and the
// text is produced again.
void CQZ_VEditor_S_Document::ProduceSource()
{
    ResetStatus();
    ShowSourcePane(false, true);
}

void CQZ_VEditor_S_Document::ToggleAutoloadSource()
{
    // The exclusive or flips this one bit and leaves the other frame options as they are. The
    // setting is then stored from the new value: a set bit becomes clear and false is saved.
    SetFrameOptions(static_cast<uint8_t>(GetFrameOptions() ^ kAutoloadSource));
    QZ_SetBoolSetting(kQZ_KeyAutoloadSourceWindow, (GetFrameOptions() & kAutoloadSource) != 0);
    auto* show = new CQZ_VEvent_S_ShowSource;
    show->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    show->WillQueue();
    GetThread().QueueEvent(show, false);
}

// ---- The Frames pane ----

void CQZ_VEditor_S_Document::ShowFramesPaneAt(const CQZ_DocumentTarget& target)
{
    ResetStatus();
    ShowFramesPane(false);
    // The pane is looked up again because ShowFramesPane returns nothing, whether it raised an old
    // pane or made a new one.
    if (CQZ_VPane_S_Frames* pane = FindFramesPane())
        pane->MoveToTarget(target);
}

// The pane checks with the frame-set editor and closes its frames' editors before it goes.
void CQZ_VEditor_S_Document::CloseFramesPane()
{
    CQZ_VPane_S_Frames* pane = FindFramesPane();
    if (!pane)
        return;
    pane->AskFrameEditors(true);
    pane->CloseFrameEditors();
    // The pane leaves the list before it is deleted, so no walk over the panes can meet a dead
    // pointer.
    RemovePane(pane);
    delete pane;
}

CQZ_VEditor* CQZ_VEditor_S_Document::FindFrameEditor(const CQZ_FrameItem* frame) const
{
    const CQZ_VPane_S_Frames* pane = FindFramesPane();
    return pane ? pane->FindFrameEditor(frame) : nullptr;
}

// An embedded frame editor's frame command, arrived from it: the Frames pane, made when missing, takes the frame.
void CQZ_VEditor_S_Document::RunForwardedFrameCommand(int32_t code, const CQZ_IntArray& framePath)
{
    ShowFramesPane(false);
    CQZ_VPane_S_Frames* pane = FindFramesPane();
    if (!pane)
        return;
    // The selection comes first because both commands carry no frame of their own. A code that is
    // neither of the two leaves the pane shown with the frame selected.
    pane->SetSelection(framePath);
    if (code == CQZ_VEvent_S_ForwardCommand::kEditFrameProperties)
        pane->EditFrameProperties();
    else if (code == CQZ_VEvent_S_ForwardCommand::kSplitFrame)
        pane->SplitFrame();
}

// A non-null answer implies that the document and its frame set exist, which NotifyFramingEditor
// relies on.
CQZ_FrameItem* CQZ_VEditor_S_Document::FindFrameOf(const CQZ_URL& url)
{
    return GetDocument() && GetDocument()->GetFrameSet() ? FindFrameForURL(url) : nullptr;
}

// ---- Browser mode ----

// Leaving editing needs every Frames pane's consent; going back to editing needs none.
void CQZ_VEditor_S_Document::ToggleBrowserMode()
{
    ResetStatus();
    // The question comes before anything changes, so a refusal leaves the mode and the panes as
    // they were.
    if (!IsBrowserMode() && !AskFramePanes(true))
        return;
    SetBrowserMode(!IsBrowserMode());
    // The mode has been switched by now, so this tests the new one: frame editors open on entering
    // browser mode and close on the way back.
    if (IsBrowserMode()) {
        OpenFrameEditors();
        NotifyViewsOfKind(kNotifyClearSelection);
    } else {
        CloseFrameEditors();
    }
    UpdateBodyPanes();
    // The document hears of the change last, once the editor's mode and panes have followed it.
    if (CQZ_HTMLDocument* document = GetDocument()) {
        CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
        CQZ_ContentNotification notification(kBrowserModeChanged);
        notification.SetDocumentContext(&context);
        document->Notify(notification);
    }
}

// ---- Style Sheet panes ----

CQZ_VPane_S_StyleSheet* CQZ_VEditor_S_Document::GetStyleSheetPane(const CQZ_Link& link)
{
    // One pane serves each URL, so asking again for the same sheet returns the pane already open;
    // otherwise the new pane is added before it is returned.
    if (CQZ_VPane_S_StyleSheet* pane = FindStyleSheetPane(link))
        return pane;
    if (CQZ_HTMLDocument* document = GetDocument())
        document->GetStyleSheet(); // brings stale sheets up to date first
    auto* pane = new CQZ_VPane_S_StyleSheet(this, link);
    AddPane(pane);
    return pane;
}

void CQZ_VEditor_S_Document::RemoveStyleSheetPanes()
{
    // The walk goes backwards because a removal shifts the later panes down. With style-sheet
    // panes at 1 and 2, a forward walk would remove 1, find the other moved to 1, and go on to 2
    // past it.
    for (int32_t i = GetPaneCount() - 1; i >= 0; --i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() == CQZ_VPane::kStyleSheetPane) {
            RemovePane(pane);
            delete pane;
        }
    }
}

void CQZ_VEditor_S_Document::QueueStyleSheetViewsUpdate(const CQZ_Link& link)
{
    auto* update = new CQZ_VEvent_S_UpdateStyleSheetViews(link);
    update->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    update->WillQueue();
    GetThread().QueueEvent(update, false);
}

void CQZ_VEditor_S_Document::EditStyleSheetView(int32_t index)
{
    CQZ_DocumentTarget target(kTargetStyleSheetView);
    // Number 0 is where ShowStyleSheetView reads the index.
    target.SetNumber(0, index);
    ShowStyleSheetView(target);
}

// The target's first number is the index of the style-sheet view; one that names none is ignored.
void CQZ_VEditor_S_Document::ShowStyleSheetView(const CQZ_DocumentTarget& target)
{
    ResetStatus();
    TQZ_ObjectArray<CQZ_Link>& views = GetAlternativeStyleSheets();
    const int32_t index = target.GetNumber(0);
    if (index < 0 || index >= views.GetSize())
        return;
    CQZ_Link& view = *views.GetAt(index);
    // The target is stored in the link before the event is made from it, since the event takes
    // from its link the item the pane is to show.
    view.GetDocumentTarget() = target;
    QueueEditStyleSheet(*this, view);
}

// The frame dialogs of an embedded document ask the frame set around it, which lives in another editor.
void CQZ_VEditor_S_Document::NotifyFramingEditor(CQZ_StringList& names)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (GetURL().IsEmpty() || !application)
        return;
    for (int32_t i = 0; i < application->GetEditorCount(); ++i) {
        CQZ_VEditor* editor = application->GetEditorAt(i);
        // The kind test makes the cast below valid; this editor itself is passed over, as the
        // frame around it belongs to another.
        if (!editor || editor == this || editor->GetKind() != kDocumentEditor)
            continue;
        auto* framing = static_cast<CQZ_VEditor_S_Document*>(editor);
        if (framing->FindFrameOf(GetURL())) {
            // No null test is needed, as FindFrameOf found a frame. Only the first editor that
            // frames this URL is told.
            framing->GetDocument()->GetFrameSet()->NotifyKind19(names);
            return;
        }
    }
}
