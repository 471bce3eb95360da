// CQZ_ConverterCallback: the interface through which the converter library reports to its caller.
//
// The boundary of the library: exactly four virtual operations (Progress, Status, Error, Warning) and a protected
// non-virtual destructor, so the program's implementation and the library agree on the slots. An open converts a
// foreign document through QZ_ConvertForeignDocument (src/Core/Editor) with a CQZ_ConverterCallback_S_Open, which
// copies the library's texts and percentage into the opener under its progress lock; a failed conversion beeps
// once and the library's own message is the only one.
#pragma once

#include <cstdint>

// Implemented by the main program and owned by it for one export call. The library and the program
// are built apart, so the layout is fixed: exactly these four virtual operations in this slot order,
// and no virtual destructor that would take a slot before Progress.
class CQZ_ConverterCallback
{
public:
    // The percentage of the whole conversion; 0 asks the library to stop.
    virtual int32_t Progress(int32_t percent) = 0;
    // Texts are zero-terminated UTF-16, valid during the call only, without a line end.
    virtual void Status(const wchar_t* text) = 0;
    virtual void Error(const wchar_t* text) = 0;
    virtual void Warning(const wchar_t* text) = 0;

protected:
    CQZ_ConverterCallback() = default;
    CQZ_ConverterCallback(const CQZ_ConverterCallback&) = default;
    CQZ_ConverterCallback& operator=(const CQZ_ConverterCallback&) = default;
    ~CQZ_ConverterCallback() = default;
};
