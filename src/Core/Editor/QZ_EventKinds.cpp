// The event kind table: name, type code, whether a canceller waits, whether queueing aborts and the status kind of each event class.
#include "QZ_EventKind.h"

namespace {

// Holds the fixed facts about the event classes in one constant table and looks them up by type
// code. TQZ_EventKind answers its name, waiting, abort and status questions from the row found
// here, so changing a row changes the behaviour of that class without touching its code. The rows
// are constant data and need no lock. The order matters in one place: the first row doubles as the
// answer for a code that has no row.
constexpr EQZ_EventStatusKind kNone = EQZ_EventStatusKind::kNone;
constexpr EQZ_EventStatusKind kBusy = EQZ_EventStatusKind::kBusy;
// Rows with this kind make the template's GetStatus call ReportProgress, where kBusy rows call
// ReportBusy.
constexpr EQZ_EventStatusKind kNumbers = EQZ_EventStatusKind::kBusyWithNumbers;
// The template's GetStatus does nothing for this kind, so a class with such a row has to override
// GetStatus to report anything.
constexpr EQZ_EventStatusKind kOwn = EQZ_EventStatusKind::kOwn;

// Columns: code, name, a canceller waits, queueing aborts the editor's work, status kind.
const QZ_EventKindRow kEventKinds[] = {
    {kQZ_EventNone, L"generic", true, false, kNone},
    {kQZ_EventActivateEditor, L"activate-editor", true, false, kNone},
    {kQZ_EventCharacter, L"character", true, false, kNone},
    {kQZ_EventCollectTOC, L"collect-toc", true, false, kNone},
    {kQZ_EventComputeStatistics, L"compute-statistics", true, false, kNone},
    {kQZ_EventDestroyThread, L"destroy-thread", true, false, kNone},
    {kQZ_EventEditStyleSheet, L"edit-style-sheet", true, false, kNone},
    {kQZ_EventExportDocument, L"export-document", true, false, kBusy},
    {kQZ_EventExportTextDocument, L"export-text-document", true, false, kBusy},
    {kQZ_EventFetchImageDocument, L"fetch-image-document", true, false, kBusy},
    {kQZ_EventFetchStyleDocuments, L"fetch-style-documents", true, false, kBusy},
    {kQZ_EventForwardCommand, L"forward-command", true, false, kNone},
    {kQZ_EventForwardUserMessage, L"forward-message", true, false, kNone},
    {kQZ_EventFTPSession, L"ftp-session", true, false, kOwn},
    {kQZ_EventHTTPSession, L"http-session", false, false, kOwn},
    {kQZ_EventKeyDown, L"key-down", true, false, kNone},
    {kQZ_EventLeftMouseDown, L"left-mouse-down", true, false, kNone},
    {kQZ_EventLeftMouseMove, L"left-mouse-move", true, false, kNone},
    {kQZ_EventLeftMouseUp, L"left-mouse-up", true, false, kNone},
    {kQZ_EventNewEditor, L"new-editor", true, false, kNone},
    {kQZ_EventNewHTMLDocument, L"new-html-document", true, false, kBusy},
    {kQZ_EventOpenHTMLDocument, L"open-html-document", true, false, kNumbers},
    {kQZ_EventParseHTMLStream, L"parse-html-stream", true, false, kNumbers},
    {kQZ_EventPerformOperation, L"perform-operation", false, true, kNone},
    {kQZ_EventPrepareDocumentFetch, L"prepare-document-fetch", true, false, kBusy},
    {kQZ_EventPrint, L"print", true, false, kBusy},
    {kQZ_EventReloadDocument, L"reload-document", true, false, kBusy},
    {kQZ_EventReplaceDocument, L"replace-document", true, false, kNone},
    {kQZ_EventSaveCodedDocument, L"save-coded-document", true, false, kBusy},
    {kQZ_EventSaveHTMLDocument, L"save-html-document", true, false, kBusy},
    {kQZ_EventSaveHTMLSource, L"save-html-source", true, false, kBusy},
    {kQZ_EventSaveStream, L"save-stream", true, false, kBusy},
    {kQZ_EventSaveStyleSheet, L"save-style-sheet", true, false, kBusy},
    {kQZ_EventSetStyleSheet, L"set-style-sheet", true, false, kNone},
    {kQZ_EventShowSource, L"show-source", true, false, kNone},
    {kQZ_EventThreadedFunction, L"threaded-function", true, false, kBusy},
    {kQZ_EventUpdateFrameSetLayouts, L"update-frame-set-layouts", true, false, kNone},
    {kQZ_EventUpdateFrameSetViews, L"update-frame-set-views", true, false, kBusy},
    {kQZ_EventUpdateLayouts, L"update-layouts", true, false, kNumbers},
    {kQZ_EventUpdateLayoutsInBackground, L"update-layouts-in-background", true, false, kNone},
    {kQZ_EventUpdateSource, L"update-source", true, false, kNone},
    {kQZ_EventUpdateStyleSheetViews, L"update-style-sheet-views", true, false, kBusy},
    {kQZ_EventUpdateViews, L"update-views", true, false, kBusy},
    {kQZ_EventVisitLink, L"visit-link", true, false, kNone},
};

} // namespace

// The count pointer is written without a check and must not be null. The rows have static storage,
// so the caller may keep the pointer but must not delete it.
const QZ_EventKindRow* QZ_GetEventKindRows(int32_t* count)
{
    *count = static_cast<int32_t>(sizeof kEventKinds / sizeof kEventKinds[0]);
    return kEventKinds;
}

// Compares the codes row by row and returns the first match, so a second row with the same code
// would never be reached. TQZ_EventKind keeps the returned reference in a function static, which
// means one search for each event class and not one for each call.
const QZ_EventKindRow& QZ_FindEventKindRow(int32_t code)
{
    for (const QZ_EventKindRow& row : kEventKinds)
        if (row.mCode == code)
            return row;
    // A new event class without a row lands here: it is named "generic", a canceller waits for it,
    // it aborts nothing and it reports no status. The "generic" row must therefore stay first.
    return kEventKinds[0];
}
