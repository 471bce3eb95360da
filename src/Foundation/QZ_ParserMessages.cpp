// The parse-message sink: where messages go, and their line headers.
#include "QZ_ParserMessages.h"

#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"

// Passes parse messages to the stream or, failing that, to the context's UI delegate, and drops
// them when silent or when neither exists. BeginError and BeginNote write just the header line, so
// the message itself has to follow through WriteText or WriteFormat.
CQZ_ParserMessages::CQZ_ParserMessages() = default;

bool CQZ_ParserMessages::IsHeard() const
{
    return !mSilent && (mMessageStream || (mContext && mContext->GetUIDelegate()));
}

void CQZ_ParserMessages::WriteText(const wchar_t* text)
{
    if (!IsHeard() || !text)
        return;
    // IsHeard has already ensured that, without a stream, both context and delegate exist.
    if (mMessageStream)
        mMessageStream->WriteText(text);
    else
        mContext->GetUIDelegate()->ShowMessage(text);
}

void CQZ_ParserMessages::WriteFormat(const wchar_t* pattern, const wchar_t* argument)
{
    if (!IsHeard() || !pattern || !argument)
        return;
    CQZ_String message;
    message.Format(pattern, argument);
    WriteText(message);
}

void CQZ_ParserMessages::WriteLineHeader(const wchar_t* pattern)
{
    if (!mWantLineHeaders || !IsHeard())
        return;
    CQZ_String header;
    header.Format(pattern, mLine + 1);
    WriteText(header);
}

void CQZ_ParserMessages::BeginError()
{
    WriteLineHeader(L"*** At or near line %d:\n");
}

void CQZ_ParserMessages::BeginNote()
{
    WriteLineHeader(L"Note. At or near line %d:\n");
}
