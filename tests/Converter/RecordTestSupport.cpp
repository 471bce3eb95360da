// Record handler test helpers: a fragment through the context's record loop over a temporary file.
#include "RecordTestSupport.h"

#include <cstdio>
#include <memory>

#include "ICF_ConverterException.h"
#include "QZ_ConverterContext.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterMemoryStream.h"
#include "QZ_ICFReader.h"

namespace {

// Turns a fragment of intermediate records into the HTML it yields, so that tests can compare
// exact text. The fragment goes through a file on disk to a reader, and the context writes head
// and body into two memory streams. Each stream is then written out as a file, read back and cut
// down to the part under test. A converter exception comes back as a message beside whatever was
// written before it.
const std::wstring kBodyStart = L"\n<!--  Here comes the HTML Body  -->\n<body";
const std::wstring kDefaultRule = L"margin-bottom: 0pt; \n            \n        }\n        ";
const std::wstring kStyleEnd = L"</style>";

// The stream as the HTML file holds it: one byte per character, line ends as LF alone.
std::wstring StreamText(const CQZ_ConverterMemoryStream& stream, const CQZ_TestTempFolder& folder)
{
    const std::wstring path = folder.PathOf(L"stream.txt");
    {
        // The inner block ends the output file's life before the same path is read back below.
        CQZ_ConverterOutputFile file(path.c_str(), kQZ_Text8Bit);
        stream.CopyTo(file);
    }
    std::wstring text;
    for (char c : QZ_ReadWholeFile(path)) {
        // The cast through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would
        // widen to 0xFFE9.
        if (c != '\r')
            text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return text;
}

std::wstring After(const std::wstring& text, const std::wstring& start)
{
    const size_t at = text.find(start);
    // A text without the start mark is returned whole, so a failed comparison shows what was
    // really written.
    return at == std::wstring::npos ? text : text.substr(at + start.size());
}

} // namespace

// The leading ">" ends the body start tag, because the text is cut right after "<body".
const std::wstring kQZ_FirstParagraph = L">\n    \n    <!--  New Paragraph  -->\n    <p";
const std::wstring kQZ_NextParagraph = L"\n    \n    \n    <!--  New Paragraph  -->\n    <p";
const std::wstring kQZ_BodyEnd = L"</p>\n    \n    ";

void QZ_ExpectBodies(const std::vector<SQZ_BodyCase>& cases, const CQZ_ConverterOptions& options)
{
    for (const SQZ_BodyCase& row : cases) {
        SCOPED_TRACE(row.mName);
        const SQZ_ConvertedFragment converted = QZ_ConvertFragment(row.mICF, options);
        EXPECT_EQ(converted.mFailure, L"");
        EXPECT_EQ(converted.mBody, row.mBody);
    }
}

SQZ_ConvertedFragment QZ_ConvertFragment(const std::string& icf, const CQZ_ConverterOptions& options)
{
    CQZ_TestTempFolder folder;
    const std::wstring path = folder.PathOf(L"fragment.icf");
    QZ_WriteWholeFile(path, icf);
    // Declared after the folder, so the file is closed before the folder object is destroyed, also
    // when an exception leaves the function.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"rb"), std::fclose);
    CQZ_ConverterMemoryStream head(kQZ_Text16Bit);
    CQZ_ConverterMemoryStream body(kQZ_Text16Bit);
    SQZ_ConvertedFragment converted;
    CQZ_RecordingCallback callback;
    try {
        CQZ_ICFReader reader(file.get(), nullptr);
        CQZ_ConverterHTMLWriter headWriter(&head);
        CQZ_ConverterHTMLWriter bodyWriter(&body);
        CQZ_ConverterContext context;
        context.CopyOptions(options);
        context.CreateFootnoteStream();
        context.WriteDocument(reader, headWriter, bodyWriter, &callback);
    } catch (const CICF_ConverterException& failure) {
        converted.mFailure = failure.GetMessage();
    }
    converted.mBody = After(StreamText(body, folder), kBodyStart);
    const std::wstring styles = After(StreamText(head, folder), kDefaultRule);
    // Without the end tag, find gives npos and the whole rest is kept.
    converted.mStyles = styles.substr(0, styles.find(kStyleEnd));
    converted.mCalls = callback.mCalls;
    return converted;
}

CQZ_ConverterOptions QZ_OptionsWithout(EQZ_ConverterOption option)
{
    CQZ_ConverterOptions options = CQZ_ConverterOptions::ForDocumentConversion();
    options.Set(option, 0);
    return options;
}

std::string QZ_Rec(const char* code, const std::vector<std::string>& fields)
{
    return QZ_ICFRecord(code, fields);
}
