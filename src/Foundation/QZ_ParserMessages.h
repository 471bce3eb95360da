// CQZ_ParserMessages: the sink through which parsers and value checkers report what they found.
//
// A small value into which a parser copies its state; messages go to its message stream when it has one,
// otherwise to the document context's UI delegate. IsHeard tells whether anything would receive a text; nothing
// is formatted otherwise, while failures still count.
#pragma once

#include <cstdint>

#include "QZ_URL.h"

class CQZ_Attribute;
class CQZ_DocumentContext;
class CQZ_SharedRunStyleTable;
class CQZ_SharedTagTable;
class CQZ_Stream;
template <typename T>
class TQZ_ObjectArray;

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
    // A paragraph closed implicitly gets "margin-bottom: 0px" when the parse asks for tight ones.
    bool mTightImplicitClose = false;
    bool mImplicitClose = false; // set for each close
    // A paragraph added after a paragraph carries on the runs still open at the other's end.
    bool mContinueAttributes = false;
    bool mSilent = false;
    bool mForeignDocument2 = false;
    // Owned by the parser: a new paragraph opens a clone of each text attribute and takes the
    // declarations of each center attribute.
    const TQZ_ObjectArray<CQZ_Attribute>* moPendingTextAttributes = nullptr;
    const TQZ_ObjectArray<CQZ_Attribute>* moPendingCenterAttributes = nullptr;
    // Owned by the parse: the common tags that its contents and runs hold in common.
    CQZ_SharedTagTable* moSharedTags = nullptr;
    // Owned by the parse: the styles its runs hold in common.
    CQZ_SharedRunStyleTable* moSharedRunStyles = nullptr;

private:
    void WriteLineHeader(const wchar_t* pattern);
};
