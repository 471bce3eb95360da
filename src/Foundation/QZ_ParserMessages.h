// CQZ_ParserMessages: the sink through which parsers and value checkers report what they found.
#pragma once

#include <cstdint>

#include "QZ_URL.h"

class CQZ_DocumentContext;
class CQZ_Stream;

// A small value that a parser makes for the piece it reads and copies its own state into.
// Messages go to the message stream when there is one, else to the context's UI delegate;
// every message begins with a header naming the line, so that the user can find the place.
class CQZ_ParserMessages
{
public:
    CQZ_ParserMessages();

    // Whether a text would reach anybody: not silent, and a message stream or a delegate to take
    // it. Nothing is formatted for a sink that nobody hears.
    bool IsHeard() const;
    void WriteText(const wchar_t* text);
    // Nothing when the pattern or its one argument is absent.
    void WriteFormat(const wchar_t* pattern, const wchar_t* argument);
    void BeginError();
    void BeginNote();

    CQZ_DocumentContext* mContext = nullptr;
    int32_t mLine = 0; // counted from 0; the headers show line + 1
    CQZ_URL mBaseURL;
    CQZ_Stream* mMessageStream = nullptr;
    int32_t mFirstCounter = 0; // the two counters are the parsers' own
    int32_t mSecondCounter = 0;
    bool mWantNotes = true;
    bool mWantLineHeaders = true;
    bool mConvertPresentationalAttributes = true;
    bool mSilent = false;

private:
    void WriteLineHeader(const wchar_t* pattern);
};
