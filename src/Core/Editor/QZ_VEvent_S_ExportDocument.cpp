// The export-document event: the document as an intermediate file in a temporary file, handed to ExportDoc.
#include "QZ_VEvent_S_ExportDocument.h"

#include <cwchar>
#include <initializer_list>

#include "QP_APIShim.h"
#include "QZ_ConverterCallback_S_Delegate.h"
#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_File.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

namespace {

// Exports the context's document in two stages: it is written as ICF into a memory stream and
// saved to a temporary file, then the converter library turns that file into the target format.
// ProcessEvent drives both stages and gives up at the first that fails, leaving the false result
// it set at the start. The temporary file object must outlive the ExportDoc call, since its
// destructor removes the file.
void TraceVerbose(CQZ_DocumentContext& context, const wchar_t* pattern, const CQZ_String& argument)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!delegate || !CQZ_UIDelegate::IsVerbose())
        return;
    CQZ_String text;
    text.Format(pattern, argument.GetText());
    delegate->Trace(text.GetText());
}

// A temporary file with the extension "icf". The system's unique name, reserved by its own empty
// file, lends its base: both are removed at the end.
class CTemporaryIntermediateFile
{
public:
    CTemporaryIntermediateFile() : mReserved(QZ_MakeTempFileName(L"icf"))
    {
        const int32_t dot = mReserved.ReverseFind(L'.');
        const int32_t separator = mReserved.ReverseFind(L'\\');
        // Without a reserved name mPath stays empty, which ProcessEvent takes as failure and the
        // destructor skips.
        if (mReserved.IsEmpty())
            return;
        // The comparison ignores a dot in a folder name: "C:\my.dir\ab12" has its last dot before
        // its last separator, so the whole name is kept and becomes "C:\my.dir\ab12.icf".
        mPath = dot > separator ? mReserved.Left(dot) : mReserved;
        mPath.AppendWide(L".icf");
    }
    ~CTemporaryIntermediateFile()
    {
        for (const CQZ_String* path : {&mPath, &mReserved})
            if (!path->IsEmpty())
                QP_Remove(path->GetText());
    }
    // A copy's destructor would remove files that the original still uses.
    CTemporaryIntermediateFile(const CTemporaryIntermediateFile&) = delete;
    CTemporaryIntermediateFile& operator=(const CTemporaryIntermediateFile&) = delete;

    const CQZ_String& GetPath() const { return mPath; }

private:
    CQZ_String mReserved;
    CQZ_String mPath;
};

} // namespace

CQZ_VEvent_S_ExportDocument::CQZ_VEvent_S_ExportDocument(const CQZ_URL& target, const CQZ_String& format)
    : moURL(target), mFormat(format)
{
}

CQZ_VEvent_S_ExportDocument::CQZ_VEvent_S_ExportDocument(const CQZ_VEvent_S_ExportDocument& other)
    : TQZ_EventKind(other), moURL(other.moURL), mFormat(other.mFormat)
{
}

void CQZ_VEvent_S_ExportDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    SetResult(false, 0);
    const CQZ_String& target = moURL.GetFilePath();
    TraceVerbose(context, L"Exporting to '%s'...\n", target);
    CQZ_ConverterLibrary* library = QZ_GetConverterLibrary(&context);
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!library || !document)
        return;
    // Made before the length check because it carries that message as well as those of the
    // library.
    CQZ_ConverterCallback_S_Delegate callback(&context);
    // A target cut to fit the buffer would name another file.
    if (target.GetLength() >= CQZ_ConverterLibrary::kPathCapacity) {
        CQZ_String message;
        message.Format(L"The path \"%s\" is too long.", target.GetText());
        callback.Error(message.GetText());
        return;
    }

    CQZ_Stream stream;
    stream.OpenMemory();
    {
        // The inner scope destroys the export context before the stream is saved, so nothing it
        // does on destruction can come too late for the file.
        CQZ_ICFExportContext state(&context);
        state.OpenWriter(stream);
        document->ExportICF(state);
    }
    CTemporaryIntermediateFile intermediate;
    if (intermediate.GetPath().IsEmpty() || !stream.SaveToFile(CQZ_URL(intermediate.GetPath().GetText(), true)))
        return;
    wchar_t output[CQZ_ConverterLibrary::kPathCapacity] = {};
    // The length check above leaves room for at least one zero of the cleared buffer, which ends
    // the copied path.
    std::wmemcpy(output, target.GetText(), static_cast<size_t>(target.GetLength()));
    // An answer of 0 becomes true and any other false; the result code is 0 either way.
    SetResult(library->ExportDoc(intermediate.GetPath(), mFormat, output, &callback) == 0, 0);
    TraceVerbose(context, L"Finished exporting to '%s.\n", target);
}
