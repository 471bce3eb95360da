// The save-coded-document event: the document exported in the export context's C-source form and saved.
#include "QZ_VEvent_S_SaveCodedDocument.h"

#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLSaver.h"

void CQZ_VEvent_S_SaveCodedDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    SetResult(false, 0);
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_URLSaver saver;
    saver.SetKeepBackupFiles(moOptions.mKeepBackup);
    if (!document || !saver.Connect(context, moOptions.mTarget))
        return;
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->Trace(L"Generating C/C++...\n");
    CQZ_Stream stream;
    stream.OpenMemory();
    stream.SetEightBitInput(true);
    stream.SetEightBitOutput(true);
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(&context);
    CQZ_ExportContext exporter;
    exporter.SetStream(&stream);
    exporter.SetSaveContext(&save);
    exporter.SetDocumentContext(&context);
    exporter.SetOutputMode(moOptions.mCodeLanguage == CQZ_SaveOptions::kCodeLanguageCPlusPlus
                               ? CQZ_ExportContext::kOutputCSourceAlternate
                               : CQZ_ExportContext::kOutputCSource);
    exporter.SetBaseURL(moOptions.mTarget);
    document->Export(exporter);
    stream.Rewind();
    SetResult(saver.SaveStream(context, moOptions.mTarget, stream), 0);
    saver.Close(context);
}
