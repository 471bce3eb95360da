// Times loading and saving whole documents: a page given on the command line and a generated paragraph of 100,000 links.
#include <chrono>
#include <cstdio>
#include <string>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long FileSize(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return -1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

// A page holding one paragraph of 100,000 links.
void WriteLinkParagraph(const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    std::fputs("<p>", file);
    for (int i = 0; i < 100000; ++i)
        std::fprintf(file, "<a href=\"page%d.htm#part\">link %d</a> ", i, i);
    std::fputs("</p>\n", file);
    std::fclose(file);
}

std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// Loads the page as a file (a link or an import) or as a user's open does, with the options that adds.
bool Load(CQZ_HTMLDocument& document, const CQZ_URL& in, CQZ_URL& base, CQZ_DocumentContext& context, bool opened)
{
    if (!opened)
        return document.Load(in, base, context);
    CQZ_Stream bytes;
    if (!bytes.OpenFileCopy(in))
        return false;
    document.LoadOpened(bytes, in, base, context, false);
    return true;
}

// Best of three loads and of three saves, each as MB/s of the file's bytes.
void Time(const char* name, const char* input, const char* output, bool opened = false)
{
    CQZ_VThread thread;
    CQZ_UIDelegate silent;
    CQZ_DocumentContext context(&thread, &silent);
    const CQZ_URL in(Wide(input).c_str(), true);
    const CQZ_URL out(Wide(output).c_str(), true);
    double load = 1e9;
    double save = 1e9;
    for (int round = 0; round < 3; ++round) {
        CQZ_HTMLDocument document;
        CQZ_URL base;
        Clock::time_point start = Clock::now();
        if (!Load(document, in, base, context, opened)) {
            std::printf("%s: cannot load %s\n", name, input);
            return;
        }
        const double loaded = SecondsSince(start);
        start = Clock::now();
        document.Save(out, base, context);
        const double saved = SecondsSince(start);
        load = loaded < load ? loaded : load;
        save = saved < save ? saved : save;
    }
    const double inMB = FileSize(input) / 1e6;
    const double outMB = FileSize(output) / 1e6;
    std::printf("%s: load %.2f MB in %.3f s (%.1f MB/s), save %.2f MB in %.3f s (%.1f MB/s)\n", name, inMB, load,
                inMB / load, outMB, save, outMB / save);
}

} // namespace

// DocumentSaveBench.exe PAGE OUTFOLDER: PAGE loaded and saved, then opened and saved, then the generated
// link paragraph.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: DocumentSaveBench PAGE OUTFOLDER\n");
        return 1;
    }
    CQZ_VApplication::InstallFileHost();
    const std::string folder = argv[2];
    Time("page", argv[1], (folder + "\\page-saved.htm").c_str());
    Time("page as opened", argv[1], (folder + "\\page-opened-saved.htm").c_str(), true);
    const std::string links = folder + "\\links.htm";
    WriteLinkParagraph(links.c_str());
    Time("100,000 links", links.c_str(), (folder + "\\links-saved.htm").c_str());
    return 0;
}
