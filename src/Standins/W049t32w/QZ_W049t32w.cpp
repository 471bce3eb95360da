// W049t32w.dll: the "doc" export, written as RTF, which word processors open under a .doc name.
#include "QZ_ExportFilter.h"
#include "QZ_OutsideModules.h"
#include "QZ_RTFExporter.h"

namespace {

std::string ExportRTF(const uint8_t* bytes, size_t size)
{
    return CQZ_RTFExporter().Export(bytes, size);
}

} // namespace

extern "C" int QZ_MODULE_CALL w4wt(const char* intermediate, const char* target, const char* options,
                                   int reserved1, int reserved2)
{
    (void)options;
    (void)reserved1;
    (void)reserved2;
    return QZ_RunExport(intermediate, target, &ExportRTF);
}
