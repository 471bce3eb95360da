// Auto32w.dll: tells the converter which filter reads a file, from its first bytes.
#include "QZ_ContentSniffer.h"
#include "QZ_OutsideModules.h"
#include "QZ_StandinFiles.h"

namespace {

// The number of the filter that reads each kind of content; 0 for what no filter reads.
const struct {
    EQZ_ContentKind kind;
    int filter;
} kFilterOfKind[] = {
    {kQZ_ContentBinary, kQZ_TypeUnknown},
    {kQZ_ContentText, 1},
    {kQZ_ContentRTF, 1},
    {kQZ_ContentIntermediate, 1},
    {kQZ_ContentPNG, kQZ_GraphicsFilterPNG},
    {kQZ_ContentGIF, kQZ_GraphicsFilterGIF},
    {kQZ_ContentBMP, kQZ_GraphicsFilterBMP},
    {kQZ_ContentJPEG, kQZ_GraphicsFilterJPEG},
    {kQZ_ContentDocContainer, kQZ_TypeUnknown},
};

} // namespace

extern "C" int QZ_MODULE_CALL autorec(const char* path, int flags, int* reserved)
{
    (void)flags;
    (void)reserved;
    uint8_t start[kQZ_SniffLength];
    long size = QZ_ReadFileStart(path, start, sizeof start);
    if (size < 0)
        return kQZ_TypeUnreadable;
    EQZ_ContentKind kind = QZ_SniffContent(start, static_cast<size_t>(size));
    for (const auto& entry : kFilterOfKind) {
        if (entry.kind == kind)
            return entry.filter;
    }
    return kQZ_TypeUnknown;
}
