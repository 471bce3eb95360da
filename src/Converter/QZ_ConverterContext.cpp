// The conversion driver: type detection and import filter, the record loop, and the HTML file.
#include "QZ_ConverterContext.h"

#include <cstdio>
#include <cwchar>

#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterMemoryStream.h"
#include "QZ_ConverterOutputFile.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_ConverterPaths.h"
#include "QZ_FilterModule.h"
#include "QZ_ICFReader.h"
#include "QZ_SafeFileReplacer.h"

namespace {

// The running conversion's callback, for the import filter's progress function, which gets no
// context of its own. Set and read only under the lock that serialises ConvertDoc.
CQZ_ConverterCallback* gImportCallback = nullptr;
bool gImportStopped = false;

const wchar_t kBanner[] = L"Wendlecast document converter";
const wchar_t kPicturePrefix[] = L"picture";

[[noreturn]] void RaiseWithPath(const wchar_t* pattern, const CQZ_String& path)
{
    CQZ_String message;
    message.Format(pattern, path.GetText());
    throw CICF_ConverterException(message);
}

// What the import filter's results mean.
enum class EFilterOutcome { Success, RaiseWithSource, RaiseWithIntermediate, Raise, Silent };

struct SFilterResult
{
    int32_t mResult;
    EFilterOutcome mOutcome;
    const wchar_t* mMessage;
    int32_t mReturned;
};

constexpr SFilterResult kFilterResults[] = {
    {0, EFilterOutcome::Success, nullptr, 0},
    {1, EFilterOutcome::RaiseWithSource, L"Failed to open '%s'", 0},
    {2, EFilterOutcome::RaiseWithSource, L"Failed to read '%s'", 0},
    {3, EFilterOutcome::Raise, L"Cannot open temporary file", 0},
    {4, EFilterOutcome::RaiseWithIntermediate, L"Failed to write to either temporary or intermediate ('%s') file", 0},
    {8, EFilterOutcome::Raise, L"Failed due to low memory", 0},
    {9, EFilterOutcome::Raise, L"Invalid document", 0},
    {10, EFilterOutcome::Raise, L"Disk full", 0},
    {12, EFilterOutcome::Silent, nullptr, 12},
    {13, EFilterOutcome::Silent, nullptr, -1},
    {16, EFilterOutcome::Raise, L"Adobe filter reports fatal internal error!", 0},
};

int32_t MapFilterResult(int32_t result, const CQZ_String& source, const CQZ_String& intermediate)
{
    for (const SFilterResult& row : kFilterResults) {
        if (row.mResult != result)
            continue;
        switch (row.mOutcome) {
        case EFilterOutcome::Success: return 0;
        case EFilterOutcome::Silent: return row.mReturned;
        case EFilterOutcome::RaiseWithSource: RaiseWithPath(row.mMessage, source);
        case EFilterOutcome::RaiseWithIntermediate: RaiseWithPath(row.mMessage, intermediate);
        case EFilterOutcome::Raise: throw CICF_ConverterException(row.mMessage);
        }
    }
    CQZ_String message;
    message.Format(L"Unknown error %u", static_cast<unsigned>(result));
    throw CICF_ConverterException(message);
}

void RaiseForDetectedType(int32_t type, const CQZ_String& source)
{
    if (type == kQZ_TypeUnknown)
        RaiseWithPath(kQZ_UnknownTypeMessage, source);
    if (type == kQZ_TypeUnreadable)
        RaiseWithPath(kQZ_UnreadableFileMessage, source);
    if (type >= kQZ_FirstGraphicsFilter)
        RaiseWithPath(L"The file \"%s\" is a graphics file and cannot be converted", source);
}

// Closes a C stream on every way out.
struct SFileCloser
{
    std::FILE* mFile;
    ~SFileCloser()
    {
        if (mFile)
            std::fclose(mFile);
    }
};

} // namespace

extern "C" int QZ_PROGRESS_CALL QZ_ImportFilterProgress(int percent)
{
    // Nothing may unwind through the filter: a callback that raises counts as a stop.
    try {
        if (gImportCallback && gImportCallback->Progress(percent / 2) != 0)
            return 0;
    } catch (...) {
    }
    gImportStopped = true;
    return 1;
}

CQZ_ConverterContext::CQZ_ConverterContext()
    : mReader(nullptr),
      mCurrentWriter(nullptr),
      mHeadWriter(nullptr),
      mOptions(CQZ_ConverterOptions::ForDocumentConversion()),
      mLastRecordCode(0),
      mDocumentIdentifier(0),
      mPicturesInFolder(false),
      mPage(),
      mFirstHeader(true),
      mFirstFooter(true),
      mLineBreak(false),
      mStyleKind(0),
      mInsideStyleDefinition(false),
      mBaseLeftIndent(0),
      mBaseRightIndent(0),
      mHangingIndent(0),
      mPictureType(0),
      mRunDepth(0),
      mTableFlag(false),
      mInTableRun(false),
      mCoveredColumns(0)
{
    SetDefaultPageGeometry();
}

void CQZ_ConverterContext::CopyOptions(const CQZ_ConverterOptions& options)
{
    // Exactly the words a document conversion sets; the others are never read.
    for (const QZ_ConverterOptionValue& row : kQZ_DocumentOptionValues)
        mOptions.Set(row.mOption, options.mWords[row.mOption]);
}

void CQZ_ConverterContext::CopyBack(const CQZ_ConverterContext& copy)
{
    mPictureNaming = copy.mPictureNaming;
    mPicturesInFolder = copy.mPicturesInFolder;
}

void CQZ_ConverterContext::ResetPictureNaming()
{
    mPictureNaming.Set(kPicturePrefix, 1);
    mPicturesInFolder = false;
}

void CQZ_ConverterContext::ResetHeaderFooterFlags()
{
    mFirstHeader = true;
    mFirstFooter = true;
}

void CQZ_ConverterContext::ResetStyleState()
{
    mInsideStyleDefinition = false;
}

void CQZ_ConverterContext::ResetBaseIndents()
{
    mBaseLeftIndent = 0;
    mBaseRightIndent = 0;
}

void CQZ_ConverterContext::CreateFootnoteStream()
{
    mFootnoteStream = std::make_shared<CQZ_ConverterMemoryStream>(kQZ_Text16Bit);
    if (mFootnoteStream->Failed())
        throw CICF_ConverterException(L"Cannot create memory stream.");
}

void CQZ_ConverterContext::DeleteFootnoteStream()
{
    mFootnoteStream.reset();
}

void CQZ_ConverterContext::ResetForConversion(CQZ_ConverterCallback* callback)
{
    ResetPictureNaming();
    ResetHeaderFooterFlags();
    SetDefaultPageGeometry();
    mLineBreak = false;
    ResetStyleState();
    ResetBaseIndents();
    CreateFootnoteStream();
    mLastRecordCode = 0;
    gImportCallback = callback;
}

int32_t CQZ_ConverterContext::Convert(const CQZ_String& source, wchar_t* htmlPathBuffer,
                                      const CQZ_ConverterOptions& options, CQZ_ConverterCallback* callback)
{
    CQZ_String intermediate;
    int32_t result = 0;
    try {
        RunConversion(source, htmlPathBuffer, options, callback, intermediate);
    } catch (const CICF_ConverterException& failure) {
        if (!intermediate.IsEmpty())
            _wremove(intermediate);
        callback->Error(failure.GetMessage());
        result = -1;
    }
    gImportCallback = nullptr;
    DeleteFootnoteStream();
    return result;
}

void CQZ_ConverterContext::RunConversion(const CQZ_String& source, wchar_t* htmlPathBuffer,
                                         const CQZ_ConverterOptions& options, CQZ_ConverterCallback* callback,
                                         CQZ_String& intermediate)
{
    const CQZ_String requested = QZ_ReadPathBuffer(htmlPathBuffer);
    mHTMLPath = requested.IsEmpty() ? QZ_ChangeExtension(source, L"htm") : requested;
    CopyOptions(options);
    ResetForConversion(callback);

    intermediate = QZ_ConverterMakeTempFileName(L"icf");
    if (intermediate.IsEmpty())
        throw CICF_ConverterException(L"Cannot open temporary file");
    if (BuildIntermediateFile(source, intermediate, callback) != 0)
        throw CICF_ConverterException(L"Cannot convert to intermediate file.");

    CQZ_ConverterMemoryStream head(kQZ_Text16Bit);
    CQZ_ConverterMemoryStream body(kQZ_Text16Bit);
    if (head.Failed() || body.Failed())
        throw CICF_ConverterException(L"Cannot create memory stream.");
    callback->Status(kGeneratingStatus);
    ConvertIntermediateFile(intermediate, head, body, callback);

    if (_wremove(intermediate) != 0) {
        CQZ_String warning;
        warning.Format(L"Could not delete temporary file \"%s\"", intermediate.GetText());
        callback->Warning(warning);
    }
    intermediate.Empty();

    if (mPicturesInFolder) {
        CQZ_String inFolder = QZ_ChangeExtension(mHTMLPath, L"htd");
        inFolder += L"\\";
        inFolder += QZ_LastPathComponents(mHTMLPath, 1);
        mHTMLPath = inFolder;
    }
    if (!QZ_WritePathBuffer(htmlPathBuffer, mHTMLPath))
        throw CICF_ConverterException(QZ_PathTooLongMessage(mHTMLPath));
    WriteHTMLFile(head, body);
}

void CQZ_ConverterContext::ConvertIntermediateFile(const CQZ_String& intermediate, CQZ_ConverterMemoryStream& head,
                                                   CQZ_ConverterMemoryStream& body, CQZ_ConverterCallback* callback)
{
    SFileCloser file{_wfopen(intermediate, L"rb")};
    if (!file.mFile)
        RaiseWithPath(kQZ_UnreadableFileMessage, intermediate);
    CQZ_ICFReader reader(file.mFile, callback);
    CQZ_ConverterHTMLWriter headWriter(&head);
    CQZ_ConverterHTMLWriter bodyWriter(&body);
    WriteDocument(reader, headWriter, bodyWriter, callback);
    mReader = nullptr;
    mCurrentWriter = nullptr;
    mHeadWriter = nullptr;
}

void CQZ_ConverterContext::WriteHTMLFile(const CQZ_ConverterMemoryStream& head, const CQZ_ConverterMemoryStream& body)
{
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(mHTMLPath);
    CQZ_ConverterOutputFile file(replacer.GetWorkingPath(), kQZ_Text8Bit);
    if (file.Failed())
        throw CICF_ConverterException(QZ_ConcatWideString(L"Cannot create HTML file: ", replacer.GetWorkingPath()));
    file.Write(L"<html>");
    file.Write(L"\n");
    head.CopyTo(file);
    body.CopyTo(file);
    if (mFootnoteStream->GetSize() > 0) {
        file.Write(L"<hr>");
        mFootnoteStream->CopyTo(file);
    }
    file.Write(L"\n");
    file.Write(L"</body>");
    file.Write(L"\n");
    file.Write(L"</html>");
    file.Close();
    if (file.Failed()) {
        replacer.Discard();
        throw CICF_ConverterException(QZ_ConcatWideString(L"Cannot write to HTML file: ", replacer.GetWorkingPath()));
    }
    DeleteFootnoteStream();
    if (!replacer.Commit()) {
        CQZ_String message;
        message.Format(L"Couldn't create \"%s\". File is saved as \"%s\" in order to not destroy old file.",
                       replacer.GetBackupPath().GetText(), replacer.GetWorkingPath().GetText());
        throw CICF_ConverterException(message);
    }
}

int32_t CQZ_ConverterContext::BuildIntermediateFile(const CQZ_String& source, const CQZ_String& intermediate,
                                                    CQZ_ConverterCallback* callback)
{
    int32_t type = kQZ_TypeUnknown;
    {
        CQZ_FilterModule_S_TypeDetector detector;
        if (!detector.Load(callback))
            throw CICF_ConverterException(L"Cannot load \"Auto32w.dll\"");
        int32_t word = 0;
        type = detector.DetectType(source, 0, &word);
    }
    RaiseForDetectedType(type, source);
    if (!QZ_CanHandToFilter(intermediate))
        RaiseWithPath(kQZ_PathRefusedMessage, intermediate);

    CQZ_FilterModule_S_ImportFilter filter;
    if (!filter.Load(static_cast<uint32_t>(type))) {
        CQZ_String message;
        message.Format(L"Cannot load \"W%03uf32w.dll\"", static_cast<unsigned>(type));
        throw CICF_ConverterException(message);
    }
    callback->Status(L"Building intermediate file...");
    gImportStopped = false;
    const int32_t result = filter.Import(source, intermediate, QZ_ImportFilterProgress);
    if (gImportStopped)
        throw CICF_ConverterException(L"Aborted");
    return MapFilterResult(result, source, intermediate);
}

void CQZ_ConverterContext::WriteDocument(CQZ_ICFReader& reader, CQZ_ConverterHTMLWriter& headWriter,
                                         CQZ_ConverterHTMLWriter& bodyWriter, CQZ_ConverterCallback* callback)
{
    mReader = &reader;
    mCurrentWriter = &bodyWriter;
    mHeadWriter = &headWriter;

    headWriter.WriteComment(L"This file was automatically generated by");
    headWriter.WriteComment(kBanner);
    headWriter.OpenBlock(L"head");
    headWriter.OpenBlock(L"title");
    headWriter.WriteRaw(L"Wendlecasted File");
    headWriter.CloseElement(L"title");
    headWriter.OpenBlock(L"style");
    headWriter.WriteAttribute(L"type=\"text/css\"");
    headWriter.WriteRaw(L"p");
    headWriter.BeginStyle();
    headWriter.WriteDeclaration(L"margin-top: 0pt");
    headWriter.WriteDeclaration(L"margin-bottom: 0pt");
    headWriter.EndStyle();

    bodyWriter.OpenBlock(L"body");
    ConvertRecords(bodyWriter, 0, callback);
    // The file ends whatever the records left open: a pending start tag, a last paragraph.
    bodyWriter.FinishStartTag();
    bodyWriter.CloseOpen(kQZ_ParagraphGroup);

    WritePageRules(headWriter);
    headWriter.CloseElement(L"style");
    headWriter.CloseElement(L"head");
}

void CQZ_ConverterContext::ConvertRecords(CQZ_ConverterHTMLWriter& writer, uint32_t stopCode,
                                          CQZ_ConverterCallback* callback)
{
    mCurrentWriter = &writer;
    CQZ_String run;
    for (;;) {
        const int32_t symbol = mReader->Peek();
        if (symbol == kQZ_ICFEnd)
            return;
        if (symbol == kQZ_ICFEscape) {
            if (ProcessRecord(stopCode, callback))
                return;
        } else if (symbol == kQZ_ICFFieldEnd) {
            // A field end outside any record belongs to nothing: it is dropped.
            mReader->Expect(kQZ_ICFFieldEnd);
        } else {
            mReader->ReadTextRun(run);
            if (!run.IsEmpty())
                writer.WriteText(run);
        }
    }
}
