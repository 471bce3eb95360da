// CQZ_ExportContext: the writer through which every object exports itself as HTML or CSS source.
#pragma once

#include "QZ_String.h"

// For now it collects the text in memory; the full writer grows here.
class CQZ_ExportContext
{
public:
    CQZ_ExportContext();

    void Write(const wchar_t* text);
    void NewLine();
    const CQZ_String& GetText() const { return mText; }

    // Plain markup: "*" and "/" in text are written as numeric character references.
    void SetPlainMarkup(bool on) { mPlainMarkup = on; }
    bool IsPlainMarkup() const { return mPlainMarkup; }

private:
    CQZ_String mText;
    bool mPlainMarkup = false;
};
