// The text-dump harness: finding the fixtures, comparing line by line and rewriting on request.
#include "QP_Windows.h"
#include "TestDump.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TestSupport.h"

namespace {

// Checks a test's text output against a file stored beside its input fixture. The case list is
// built from a folder first; then the text produced for a case is turned into UTF-8 with LF line
// ends and compared line by line, stopping at the first difference. An environment switch turns
// the comparison into a rewrite of the expected file, and the failure messages name that switch.
const char kUpdateSwitch[] = "TESSEL_UPDATE_EXPECTED";
const wchar_t kExpectedEnding[] = L".expected";

bool EndsWith(const std::wstring& text, const std::wstring& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The length is passed, so no terminator is counted or written. Empty text gives size 0 and an
// empty string.
std::string Utf8Of(const CQZ_String& text)
{
    int32_t length = text.GetLength();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.GetText(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.GetText(), length, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

// Drops a CR only right before an LF: "a\r\nb\rc" becomes "a\nb\rc", so a lone CR still shows as a
// difference.
std::string WithLFLineEnds(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

// A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines, while "a\n\n"
// gives "a" and an empty one.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

void WriteFile(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(nullptr, file) << "cannot write " << QZ_TestNarrow(path.c_str());
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

bool IsUpdating()
{
    const char* value = std::getenv(kUpdateSwitch);
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

std::vector<QZ_DumpCase> QZ_TestDumpCases(const wchar_t* folder, const wchar_t* inputEnding)
{
    std::wstring base = QZ_TestDataPath(folder);
    std::vector<QZ_DumpCase> cases;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((base + L"/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return cases;
    do {
        std::wstring name = found.cFileName;
        // Here continue goes to the loop's condition, so the next file is still fetched.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !EndsWith(name, inputEnding))
            continue;
        // For "table.txt" and the ending ".txt" the case is "table" and its expected file
        // "table.txt.expected".
        std::string caseName = QZ_TestNarrow(name.substr(0, name.size() - std::wcslen(inputEnding)).c_str());
        cases.push_back({caseName, base + L"/" + name, base + L"/" + name + kExpectedEnding});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search order depends on the file system; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(cases.begin(), cases.end(),
              [](const QZ_DumpCase& a, const QZ_DumpCase& b) { return a.mName < b.mName; });
    return cases;
}

// GoogleTest needs distinct names of letters, digits and underscores, so fixtures must differ in
// more than punctuation: "a-b" and "a_b" both become "a_b".
std::string QZ_TestDumpCaseName(const testing::TestParamInfo<QZ_DumpCase>& info)
{
    std::string name = info.param.mName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string QZ_TestReadFile(const std::wstring& path)
{
    // A file that cannot be opened reads as empty, so QZ_ExpectDumpMatches tells a missing
    // expected file apart before it reads.
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    char piece[4096];
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
    std::fclose(file);
    return bytes;
}

void QZ_ExpectDumpMatches(const QZ_DumpCase& dumpCase, const CQZ_String& produced)
{
    std::string actual = WithLFLineEnds(Utf8Of(produced));
    if (IsUpdating()) {
        WriteFile(dumpCase.mExpectedPath, actual);
        return;
    }
    std::string expectedPath = QZ_TestNarrow(dumpCase.mExpectedPath.c_str());
    if (GetFileAttributesW(dumpCase.mExpectedPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ADD_FAILURE() << expectedPath << " is missing; run with " << kUpdateSwitch << "=1 to write it";
        return;
    }
    std::vector<std::string> expectedLines = LinesOf(WithLFLineEnds(QZ_TestReadFile(dumpCase.mExpectedPath)));
    std::vector<std::string> actualLines = LinesOf(actual);
    size_t count = std::max(expectedLines.size(), actualLines.size());
    for (size_t i = 0; i < count; ++i) {
        const char* none = "(no line)";
        std::string expectedLine = i < expectedLines.size() ? expectedLines[i] : none;
        std::string actualLine = i < actualLines.size() ? actualLines[i] : none;
        if (expectedLine != actualLine) {
            ADD_FAILURE() << expectedPath << ":" << i + 1 << ": first differing line\n  expected: " << expectedLine
                          << "\n  actual:   " << actualLine << "\n(" << kUpdateSwitch
                          << "=1 rewrites the expected files when the change is intended)";
            return;
        }
    }
}
