// Times a whole document conversion of a generated multi-megabyte intermediate file, through the
// test doubles of the outside modules (the import double copies the file as it is).
#include <chrono>
#include <cstdio>
#include <string>

#include "QP_Windows.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ConverterContext.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_FilterModule.h"

namespace {

class CQuietCallback : public CQZ_ConverterCallback
{
public:
    int32_t Progress(int32_t) override { return 1; }
    void Status(const wchar_t*) override {}
    void Error(const wchar_t* text) override { std::printf("error: %ls\n", text); }
    void Warning(const wchar_t* text) override { std::printf("warning: %ls\n", text); }
};

std::string Record(const char* code, std::initializer_list<const char*> fields)
{
    std::string record = "\x1B\x1D";
    record += code;
    for (const char* field : fields)
        record += std::string(field) + "\x1F";
    return record + "\x1E";
}

// Paragraphs of text with records between them, many unknown to the converter.
std::string MakeDocument(size_t bytes)
{
    std::string icf = "----\n" + Record("DID", {"1"});
    const std::string paragraph = "The quick brown fox & the lazy <dog> " + Record("BBT", {}) + "jumps " +
                                  Record("EBT", {}) + "over" + Record("XCS", {"819", "e9"}) + "e" +
                                  Record("SPF", {"1", "2", "x", "3", "240", "Times New Roman"}) + " again" +
                                  Record("HNL", {});
    while (icf.size() < bytes)
        icf += paragraph;
    return icf;
}

} // namespace

int main()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring source = std::wstring(temp) + L"ConverterBench.doc";
    const std::string document = MakeDocument(size_t(8) << 20);
    std::FILE* file = _wfopen(source.c_str(), L"wb");
    if (!file)
        return 1;
    std::fwrite(document.data(), 1, document.size(), file);
    std::fclose(file);

    CQZ_FilterModule::SetModuleFolderForTests(TESSEL_CONVERTER_DOUBLES);
    CQuietCallback callback;
    for (int run = 0; run < 3; ++run) {
        wchar_t html[kQZ_PathBufferUnits] = {};
        const auto start = std::chrono::steady_clock::now();
        CQZ_ConverterContext context;
        const int32_t result =
            context.Convert(source.c_str(), html, CQZ_ConverterOptions::ForDocumentConversion(), &callback);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("run %d: result %d, %.1f MB intermediate file in %.3f s, %.1f MB/s\n", run, result,
                    document.size() / 1048576.0, seconds, document.size() / 1048576.0 / seconds);
        DeleteFileW(html);
    }
    DeleteFileW(source.c_str());
    return 0;
}
