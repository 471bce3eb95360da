// CQZ_DPanel_S_DocumentStatistics: the Statistics page of the Document designer, refreshed from the counts.
//
// A least form of the page: its refresh on the designer's idle ticks and on activation, and the three texts it
// puts into the read-only fields 3, 4 and 5 (characters, words, paragraphs) of its dialog once that exists.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HWND__;
class CQZ_DocumentContext;

class CQZ_DPanel_S_DocumentStatistics
{
public:
    // Looks at most every this many milliseconds.
    static constexpr uint32_t kLookInterval = 500;
    enum : int32_t { kCharactersControl = 3, kWordsControl = 4, kParagraphsControl = 5 };

    explicit CQZ_DPanel_S_DocumentStatistics(CQZ_DocumentContext* context) : moContext(context) {}

    // An idle tick at `now` on the application's millisecond clock. At least kLookInterval after the last
    // look, the counts are taken under the document lock when they changed, each followed by "..." while
    // the count goes on.
    void OnDesignerIdle(uint32_t now);
    // The texts as they stand go into the controls.
    void OnActivated();

    // The dialog whose controls show the texts; null until the page has its window.
    void SetWindow(HWND__* window) { moWindow = window; }
    const CQZ_String& GetCharactersText() const { return mTexts[0]; }
    const CQZ_String& GetWordsText() const { return mTexts[1]; }
    const CQZ_String& GetParagraphsText() const { return mTexts[2]; }

private:
    void PutTexts();

    CQZ_DocumentContext* moContext;
    HWND__* moWindow = nullptr;
    CQZ_String mTexts[3];
    uint32_t mLastLook = 0;
};
