// CQZ_ConverterLibrary: the binding handed to the exports, null until the library can be bound.
#include "QZ_ConverterLibrary.h"

#include <atomic>

namespace {

std::atomic<CQZ_ConverterLibrary*> gTestBinding{nullptr};

} // namespace

CQZ_ConverterLibrary* QZ_GetConverterLibrary(CQZ_DocumentContext*)
{
    return gTestBinding.load();
}

void QZ_SetConverterLibraryForTests(CQZ_ConverterLibrary* binding)
{
    gTestBinding.store(binding);
}
