// The save-style-sheet event: the sheet (or its copy with the BODY tag merged in) written as CSS, with its sample page.
#include "QZ_VEvent_S_SaveStyleSheet.h"

#include <memory>

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_URLSaver.h"
#include "QZ_VEditor_S_Document.h"

namespace {

// Written as it stands, the links it names kept.
constexpr int32_t kWriteMode = 6;

// The sheet, its copy's text and the sample all use this one setup, so the sample can be appended
// to the sheet as text of the same kind.
void OpenEightBit(CQZ_Stream& stream)
{
    stream.OpenMemory();
    stream.SetEightBitInput(true);
    stream.SetEightBitOutput(true);
}

// The exporter is given pointers to the stream, the save context and the document context, so
// these must outlive it; the callers declare them before the exporter. The two flags are read from
// the settings at each call.
void SetUpExporter(CQZ_ExportContext& exporter, CQZ_DocumentContext& context, CQZ_SaveContext& save,
                   CQZ_Stream& stream, const CQZ_URL& base)
{
    exporter.SetStream(&stream);
    exporter.SetSaveContext(&save);
    exporter.SetDocumentContext(&context);
    exporter.SetBaseURL(base);
    exporter.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, QZ_GetBoolSetting(kQZ_KeyInventHTMLPropertiesForCSSProperties));
    exporter.SetFlag(CQZ_ExportContext::kInventCSSExtensions, QZ_GetBoolSetting(kQZ_KeyInventCSSPropertiesForDruneExtension));
}

// A sheet of its own, read back from the sheet's text, so that merging changes nothing of the document's.
CQZ_CSSStyleSheet* CopySheet(CQZ_DocumentContext& context, CQZ_CSSStyleSheet& sheet, const CQZ_URL& url)
{
    CQZ_Stream text;
    OpenEightBit(text);
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(&context);
    CQZ_ExportContext exporter;
    SetUpExporter(exporter, context, save, text, url);
    sheet.Export(exporter);
    // The export leaves the stream at its end, so without this the parser would find nothing to
    // read.
    text.Rewind();
    auto* copy = new CQZ_CSSStyleSheet;
    // The target serves as the exporter's base, the copy's URL and the parser's base alike, so
    // links are read back against the same base they were written with.
    copy->SetURL(url);
    CQZ_ParserMessages messages;
    messages.mContext = &context;
    CQZ_CSSParser parser;
    parser.SetContext(messages);
    parser.SetBaseURL(url);
    parser.ParseStyleSheet(text, copy);
    // The caller owns the copy; ProcessEvent puts it into a unique_ptr.
    return copy;
}

} // namespace

void CQZ_VEvent_S_SaveStyleSheet::ProcessEvent(CQZ_DocumentContext& context)
{
    // The result starts as false, so each early return below reports a failure without setting it
    // again.
    SetResult(false, 0);
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_CSSStyleSheet* found = document ? document->GetStyleSheetForLink(moLink) : nullptr;
    if (!found)
        return;
    const CQZ_URL& target = moOptions.mTarget;
    std::unique_ptr<CQZ_CSSStyleSheet> merged;
    if (moOptions.mMergeBodyRules) {
        // The BODY declarations go into the copy, and the document's own sheet keeps its rules.
        // Without the option merged stays null, and the sheet that was found is written directly.
        merged.reset(CopySheet(context, *found, target));
        merged->MergeBodyRule(document->GetBodyStyle());
    }
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->Trace(L"Generating CSS...\n");
    // The whole text is built in memory before the saver connects, so the target is not opened
    // until there is complete content for it.
    CQZ_Stream stream;
    OpenEightBit(stream);
    WriteSheet(context, merged ? *merged : *found, stream);
    if (moOptions.mSamplesWithStyleSheets)
        WriteSample(context, *document, stream);
    // Writing has moved the stream to its end; the saver needs it from the start.
    stream.Rewind();

    CQZ_URLSaver saver;
    saver.SetKeepBackupFiles(moOptions.mKeepBackup);
    if (!saver.Connect(context, target))
        return;
    const bool saved = saver.SaveStream(context, target, stream);
    // The saver is closed before the result is looked at, so a failed write ends the connection
    // too.
    saver.Close(context);
    SetResult(saved, 0);
    if (!saved)
        return;
    // The target has new content now, so a failure remembered for it and the copy in the URL cache
    // are both out of date. This happens only after a successful write; a failed one leaves both
    // as they were.
    QZ_ForgetFailedURL(target);
    QZ_GetURLCache()->Remove(target);
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    // Only a save in place tells the editor that its save is complete; any other operation writes
    // the file and leaves the editor as it is.
    if (editor && moOptions.mOperation == CQZ_SaveOptions::kOperationSaveInPlace)
        editor->SaveCompleted(target);
}

void CQZ_VEvent_S_SaveStyleSheet::WriteSheet(CQZ_DocumentContext& context, CQZ_CSSStyleSheet& sheet,
                                             CQZ_Stream& stream)
{
    // The map starts empty and lives only for this export, so nothing is carried from one save to
    // the next.
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetMode(kWriteMode);
    save.SetFilter(CQZ_SaveContext::kFilterSaveFileOnly);
    save.SetDocumentContext(&context);
    save.SetURLMap(&map);
    CQZ_ExportContext exporter;
    SetUpExporter(exporter, context, save, stream, moOptions.mTarget);
    sheet.Export(exporter);
}

// The comment that opening the sheet shows as its sample page.
void CQZ_VEvent_S_SaveStyleSheet::WriteSample(CQZ_DocumentContext& context, CQZ_HTMLDocument& document,
                                              CQZ_Stream& stream)
{
    CQZ_Stream sample;
    OpenEightBit(sample);
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(&context);
    CQZ_URL base(moOptions.mTarget);
    // The base starts as the target and stays so when the context has no editor; otherwise the
    // editor works it out from the target.
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context))
        editor->ComputeBaseURL(base, moOptions.mTarget);
    CQZ_ExportContext exporter;
    SetUpExporter(exporter, context, save, sample, base);
    exporter.NewLine();
    // The body is written between comment marks, so a CSS parser skips it and the file still reads
    // as a plain style sheet.
    exporter.Write(L"/*stylesheet sample-html");
    exporter.NewLine();
    document.ExportBody(exporter);
    exporter.Write(L"*/");
    exporter.NewLine();
    exporter.NewLine();
    // The sample is built in a stream of its own, with its own base and write mode, and then
    // joined on after the rules that WriteSheet wrote.
    stream.AppendStream(sample);
}
