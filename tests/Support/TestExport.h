// An export context for tests that collects everything it writes into a string.
#pragma once

#include "QZ_ExportContext.h"
#include "QZ_String.h"

class CQZ_TestTextSink : public CQZ_ExportTextSink
{
public:
    void AppendText(const wchar_t* text) override { mText.AppendWide(text); }

    CQZ_String mText;
};

// Writes to no stream: its text is what the second sink received.
class CQZ_TestExportContext : public CQZ_ExportContext
{
public:
    CQZ_TestExportContext() { SetSecondSink(&mSink); }

    const CQZ_String& GetText() const { return mSink.mText; }
    void ClearText() { mSink.mText.Empty(); }

private:
    CQZ_TestTextSink mSink;
};
