// CQZ_ConverterLibrary: the program's binding of the converter library's entry points.
//
// The image's picture export (_C_ICF.cpp) and the converter callback sit in src/Core/Editor. The converter binding
// (QZ_GetConverterLibrary) answers null until the library can be bound; tests put a stand-in binding in its place.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_ConverterCallback;
class CQZ_DocumentContext;

// The library converts a picture file into another type; a binding that cannot reach the library
// is never handed out.
class CQZ_ConverterLibrary : public CQZ_Object
{
public:
    static constexpr int32_t kPathCapacity = 1024;

    // 0 is success, and the buffer (kPathCapacity characters) then names the converted file, which
    // the caller deletes.
    virtual int32_t ConvertGraphics(const wchar_t* source, const wchar_t* type, wchar_t* output,
                                    CQZ_ConverterCallback* callback) = 0;
};

// The binding, or null while the library cannot be bound.
CQZ_ConverterLibrary* QZ_GetConverterLibrary(CQZ_DocumentContext* context);
// Tests put a stand-in in the library's place (null takes it away); the caller keeps ownership.
void QZ_SetConverterLibraryForTests(CQZ_ConverterLibrary* binding);
