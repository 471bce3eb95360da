// A converter callback that records its calls.
#include "TestRecordingCallback.h"

// Keeps each call as one line of mCalls, a kind letter, a space and the text, which Of later
// filters by that letter.
int32_t CQZ_RecordingCallback::Progress(int32_t percent)
{
    mCalls.push_back(L"P " + std::to_wstring(percent));
    ++mProgressCalls;
    // With mStopAt 3, the first two calls answer 1 and the third and later ones 0.
    return mStopAt != 0 && mProgressCalls >= mStopAt ? 0 : 1;
}

void CQZ_RecordingCallback::Status(const wchar_t* text)
{
    mCalls.push_back(std::wstring(L"S ") + text);
}

void CQZ_RecordingCallback::Error(const wchar_t* text)
{
    mCalls.push_back(std::wstring(L"E ") + text);
}

void CQZ_RecordingCallback::Warning(const wchar_t* text)
{
    mCalls.push_back(std::wstring(L"W ") + text);
}

std::vector<std::wstring> CQZ_RecordingCallback::Of(wchar_t kind) const
{
    std::vector<std::wstring> texts;
    for (const std::wstring& call : mCalls) {
        // Cutting two characters drops the letter and its space: "E no file" gives "no file".
        if (call[0] == kind)
            texts.push_back(call.substr(2));
    }
    return texts;
}
