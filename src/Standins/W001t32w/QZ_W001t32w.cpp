// W001t32w.dll: exports an intermediate file as code page 1252 text with CR LF line ends.
#include "QZ_ExportFilter.h"
#include "QZ_OutsideModules.h"
#include "QZ_TextExporter.h"

extern "C" int QZ_MODULE_CALL w4wt(const char* intermediate, const char* target, const char* options,
                                   int reserved1, int reserved2)
{
    (void)options;
    (void)reserved1;
    (void)reserved2;
    return QZ_RunExport(intermediate, target, &CQZ_TextExporter::Export);
}
