// CICF_ConverterException: the failure that ends a document conversion inside the converter library.
#pragma once

#include "QZ_String.h"

// Thrown by value and caught by reference; only the document conversion's export catches it,
// so it never crosses the library's boundary.
class CICF_ConverterException
{
public:
    explicit CICF_ConverterException(const CQZ_String& message) : mMessage(message) {}
    explicit CICF_ConverterException(const wchar_t* message) : mMessage(message) {}

    const CQZ_String& GetMessage() const { return mMessage; }

private:
    CQZ_String mMessage;
};
