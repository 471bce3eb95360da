// Reads the instructions a test writes for its doubles.
#include "DoubleScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a test's instructions from a file and answers questions about them by key. The whole file
// is loaded once, and each lookup then searches the text before the payload mark again. The
// doubles write their results through the same unit.
const char kPayloadMark[] = "----\n";

} // namespace

SDoubleScript QZ_ReadDoubleScript(const char* path)
{
    SDoubleScript script;
    std::FILE* file = std::fopen(path, "rb");
    // The script returned here still has mRead false, which is how a caller tells an unreadable
    // file from an empty one.
    if (!file)
        return script;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        script.mText.append(buffer, count);
    std::fclose(file);
    script.mRead = true;
    const size_t mark = script.mText.find(kPayloadMark);
    if (mark != std::string::npos)
        script.mPayload = script.mText.substr(mark + std::strlen(kPayloadMark));
    return script;
}

std::string SDoubleScript::Line(const char* key) const
{
    // Lookups stop at the mark, so a payload line that looks like a key is not taken for one.
    const std::string head = mText.substr(0, mText.find(kPayloadMark));
    // The blank keeps "type" from matching a line that starts with "types". The first matching
    // line wins.
    const std::string wanted = std::string(key) + " ";
    size_t start = 0;
    while (start < head.size()) {
        size_t end = head.find('\n', start);
        if (end == std::string::npos)
            end = head.size();
        if (head.compare(start, wanted.size(), wanted) == 0)
            return head.substr(start + wanted.size(), end - start - wanted.size());
        start = end + 1;
    }
    return std::string();
}

bool SDoubleScript::Has(const char* key) const
{
    // A key with nothing after its blank counts as absent.
    return !Line(key).empty();
}

long SDoubleScript::Number(const char* key, long fallback) const
{
    const std::string line = Line(key);
    // A value that is not a number gives 0, not the fallback.
    return line.empty() ? fallback : std::strtol(line.c_str(), nullptr, 10);
}

bool QZ_WriteDoubleFile(const char* path, const std::string& content)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // bytes may fail only then.
    return std::fclose(file) == 0 && written;
}
