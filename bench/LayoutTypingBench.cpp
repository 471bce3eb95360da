// Times typing into a large paged document: its full layout, then letters typed one by one, each followed by the layout's update and the background continuation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchSchedTimes.h"
#include "BenchSeeded.h"
#include "BenchStyle.h"
#include "QZ_ContentRange.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"

namespace {

constexpr int32_t kDefaultParagraphs = 20000;
constexpr int32_t kKeystrokes = 200;
constexpr double kGoalMs = 16.0;

CQZ_BenchRandom gRandom(20261214, 16);

void AppendWords(CQZ_Content_S_Paragraph& paragraph, int32_t words)
{
    for (int32_t w = 0; w < words; ++w) {
        if (w > 0)
            paragraph.AppendCharacter(L' ');
        const uint32_t letters = 1 + gRandom.Next(9);
        for (uint32_t i = 0; i < letters; ++i)
            paragraph.AppendCharacter(static_cast<wchar_t>(L'a' + gRandom.Next(26)));
    }
}

CQZ_Content_S_Block* Body(int32_t paragraphs, int32_t minWords, int32_t maxWords)
{
    auto* body = static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeBody));
    QZ_BenchStyle(*body, L"font-family", L"\"Times New Roman\"");
    QZ_BenchStyle(*body, L"font-size", L"12pt");
    for (int32_t i = 0; i < paragraphs; ++i) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
        AppendWords(*paragraph, minWords + static_cast<int32_t>(gRandom.Next(static_cast<uint32_t>(maxWords - minWords + 1))));
        body->AppendChild(paragraph);
    }
    body->RenumberChildren();
    return body;
}

// One paragraph of seeded words, 100,000 characters long.
CQZ_Content_S_Block* LongBody()
{
    CQZ_Content_S_Block* body = Body(1, 1, 1);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0));
    while (paragraph->GetCharacterCount() < 100000) {
        paragraph->AppendCharacter(L' ');
        AppendWords(*paragraph, 1);
    }
    while (paragraph->GetCharacterCount() > 100000)
        paragraph->DeleteChar(paragraph->GetCharacterCount() - 1);
    return body;
}

// Every text frame of the paragraph, in page order (a long paragraph runs over many pages).
void CollectTexts(const CQZ_VFrame& frame, const CQZ_Content* paragraph, std::vector<const CQZ_VFrame_S_Text*>& out)
{
    if (frame.IsText()) {
        if (frame.GetContent() == paragraph)
            out.push_back(static_cast<const CQZ_VFrame_S_Text*>(&frame));
        return;
    }
    if (!frame.IsBox())
        return;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        CollectTexts(*box.GetChild(i), paragraph, out);
}

struct Keystroke
{
    double mMs;
    int32_t mLinesRebuilt;
    // The character's line changed: a word went on to the next line or back to the one before.
    bool mMovedWord;
    int32_t mIndex;
    // The key's two phases: the character's insertion or deletion and the layout's update.
    double mContentMs;
    double mUpdateMs;
    // Its time on a processor and waiting for one.
    double mRunMs;
    double mWaitMs;
};

// What the background continuation did after the keys: its slices are the longest a key can wait.
struct Background
{
    int32_t mSlices = 0;
    double mTotalMs = 0;
    double mLongestSliceMs = 0;
    // That slice's time on a processor: a slice past its deadline only while waiting for one was held up by the load.
    double mLongestSliceRunMs = 0;
    double mLongestRunMs = 0;
};

void PrintBackground(const Background& background)
{
    std::printf("  background continuation after the keys: %d slices, %.1f ms in all, longest slice %.2f ms"
                " (on a processor %.2f ms), longest after one key %.1f ms\n",
                background.mSlices, background.mTotalMs, background.mLongestSliceMs, background.mLongestSliceRunMs,
                background.mLongestRunMs);
}

void PrintFigures(const char* what, std::vector<Keystroke> strokes, double fullMs)
{
    if (strokes.empty()) {
        std::printf("%-44s (none)\n", what);
        return;
    }
    std::sort(strokes.begin(), strokes.end(), [](const Keystroke& a, const Keystroke& b) { return a.mMs < b.mMs; });
    double lines = 0;
    for (const Keystroke& k : strokes)
        lines += k.mLinesRebuilt;
    const size_t n = strokes.size();
    std::printf("%-44s %4zu keys: median %8.2f ms, p95 %8.2f ms, max %8.2f ms, %5.2f lines rebuilt a key"
                "   (full layout %9.1f ms, goal %4.1f ms a key)\n",
                what, n, strokes[n / 2].mMs, strokes[std::min(n - 1, n * 95 / 100)].mMs, strokes[n - 1].mMs,
                lines / static_cast<double>(n), fullMs, kGoalMs);
    const Keystroke& slowest = strokes[n - 1];
    std::printf("  slowest, key %d: content %.2f ms, layout update %.2f ms; on a processor %.2f ms, waiting for one"
                " %.2f ms; %d lines rebuilt%s\n",
                slowest.mIndex, slowest.mContentMs, slowest.mUpdateMs, slowest.mRunMs, slowest.mWaitMs,
                slowest.mLinesRebuilt, slowest.mMovedWord ? ", a word moved" : "");
}

std::vector<Keystroke> MovingWords(const std::vector<Keystroke>& strokes)
{
    std::vector<Keystroke> moving;
    for (const Keystroke& k : strokes)
        if (k.mMovedWord)
            moving.push_back(k);
    return moving;
}

class CQZ_BenchView : public CQZ_VView
{
};

// A paged document in its pane, laid out in full, and letters typed into one of its paragraphs.
class CQZ_TypingBench
{
public:
    explicit CQZ_TypingBench(CQZ_Content_S_Block* body)
        : mEditor(&mDelegate), mBody(body), mDocumentContext(nullptr, &mDelegate)
    {
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, mBody.get(), &mView));
        mPane->GetLayout()->SetViewSize(CQZ_Point(615, 815));
    }

    double LayOutFully()
    {
        const auto start = std::chrono::steady_clock::now();
        Run(CQZ_LayoutUpdate::kFullLayout, CQZ_ContentRange());
        return QZ_BenchMillisecondsSince(start);
    }

    int32_t GetPageCount() { return mPane->GetLayout()->GetPageCount(); }

    // Types the letters one by one at the index (or at the end with -1) of the paragraph.
    std::vector<Keystroke> Type(int32_t child, int32_t at) { return Keys(child, at, false); }
    // Deletes as many characters one by one, each the one before the last deleted, from the index on.
    std::vector<Keystroke> Backspace(int32_t child, int32_t from) { return Keys(child, from, true); }

    const Background& GetBackground() const { return mBackground; }

private:
    std::vector<Keystroke> Keys(int32_t child, int32_t at, bool backspace)
    {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(mBody->GetChildAt(child));
        ShowPageOf(paragraph, at < 0 ? paragraph->GetCharacterCount() : at);
        std::vector<Keystroke> strokes;
        for (int32_t k = 0; k < kKeystrokes; ++k) {
            const int32_t index = at < 0 ? paragraph->GetCharacterCount() : backspace ? at - 1 - k : at + k;
            int32_t unused = 0;
            const int32_t lineBefore = VisitLines(paragraph, index, true, unused);
            const SQZ_BenchSchedTimes before = QZ_BenchReadSchedTimes();
            const auto start = std::chrono::steady_clock::now();
            if (backspace)
                paragraph->DeleteChar(index);
            else
                paragraph->InsertChar(index, static_cast<wchar_t>(L'a' + k % 26), false);
            CQZ_IntArray path;
            paragraph->GetPath(path);
            path.Append(index);
            const auto changed = std::chrono::steady_clock::now();
            Run(backspace ? CQZ_LayoutUpdate::kDeletedInParagraph : CQZ_LayoutUpdate::kTypedLetters,
                CQZ_ContentRange::ConstructCollapsed(path));
            const double ms = QZ_BenchMillisecondsSince(start);
            const SQZ_BenchSchedTimes after = QZ_BenchReadSchedTimes();
            int32_t rebuilt = 0;
            const int32_t lineAfter = VisitLines(paragraph, backspace ? index : index + 1, false, rebuilt);
            const double changeMs = std::chrono::duration<double, std::milli>(changed - start).count();
            strokes.push_back({ms, rebuilt, lineBefore >= 0 && lineAfter != lineBefore, k, changeMs, ms - changeMs,
                               QZ_BenchRunMs(before, after), QZ_BenchWaitMs(before, after)});
            FinishInBackground();
        }
        return strokes;
    }

    void Run(int32_t code, const CQZ_ContentRange& range)
    {
        CQZ_LayoutUpdate update;
        update.SetCode(code);
        update.SetDocumentContext(&mDocumentContext);
        update.GetStartPosition().Reset(range);
        mPane->GetLayout()->Update(update);
    }

    // Slices of the background continuation until the layout is complete, as the editor runs them
    // when it is idle: the next key then meets every page laid out.
    void FinishInBackground()
    {
        const auto start = std::chrono::steady_clock::now();
        while (mPane->GetLayout()->HasStateFlag(CQZ_VLayout::kIncomplete)) {
            const SQZ_BenchSchedTimes before = QZ_BenchReadSchedTimes();
            const auto slice = std::chrono::steady_clock::now();
            Run(CQZ_LayoutUpdate::kBackgroundContinuation, CQZ_ContentRange());
            const double sliceMs = QZ_BenchMillisecondsSince(slice);
            if (sliceMs > mBackground.mLongestSliceMs) {
                mBackground.mLongestSliceMs = sliceMs;
                mBackground.mLongestSliceRunMs = QZ_BenchRunMs(before, QZ_BenchReadSchedTimes());
            }
            ++mBackground.mSlices;
        }
        const double ms = QZ_BenchMillisecondsSince(start);
        mBackground.mTotalMs += ms;
        mBackground.mLongestRunMs = std::max(mBackground.mLongestRunMs, ms);
    }

    // The paragraph's text frames; the page of the one holding the index.
    std::vector<const CQZ_VFrame_S_Text*> Texts(const CQZ_Content* paragraph, int32_t index, int32_t& page)
    {
        std::vector<const CQZ_VFrame_S_Text*> texts;
        CQZ_VLayout& layout = *mPane->GetLayout();
        page = -1;
        for (int32_t p = 0; p < layout.GetPageCount(); ++p) {
            const size_t before = texts.size();
            CollectTexts(*layout.GetPage(p), paragraph, texts);
            for (size_t t = before; t < texts.size(); ++t)
                if (texts[t]->GetFirstIndex() <= index && index <= texts[t]->GetLastIndex())
                    page = p;
        }
        return texts;
    }

    void ShowPageOf(const CQZ_Content* paragraph, int32_t index)
    {
        int32_t page = -1;
        Texts(paragraph, index, page);
        if (page >= 0) {
            const CQZ_Rect& rect = mPane->GetLayout()->GetPage(page)->GetRect();
            mView.SetVisibleRect(CQZ_Rect(0, rect.GetY(), 615, 815));
        }
    }

    // Marks every line of the paragraph (rebuilt lines come without the mark), or counts and
    // clears the marks; answers the paragraph's line count up to and with the one holding the index.
    int32_t VisitLines(const CQZ_Content* paragraph, int32_t index, bool mark, int32_t& rebuilt)
    {
        int32_t page = -1;
        int32_t counted = 0;
        int32_t holding = -1;
        rebuilt = 0;
        for (const CQZ_VFrame_S_Text* text : Texts(paragraph, index, page)) {
            for (int32_t i = 0; i < text->GetLines().GetSize(); ++i, ++counted) {
                CQZ_VLine* line = text->GetLines().GetAt(i);
                if (!mark && !line->HasFlag(CQZ_VLine::kDrawing))
                    ++rebuilt;
                line->SetFlag(CQZ_VLine::kDrawing, mark);
                if (line->GetFirst() <= index && index < line->GetFirst() + line->GetLength())
                    holding = counted;
            }
        }
        return holding;
    }

    CQZ_UIDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_DocumentContext mDocumentContext;
    CQZ_BenchView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
    Background mBackground;
};

} // namespace

// LayoutTypingBench [paragraphs]: 20,000 paragraphs give about 1,550 pages.
int main(int argc, char** argv)
{
    const int32_t paragraphs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultParagraphs;
    CQZ_TypingBench document(Body(paragraphs, 40, 120));
    const double fullMs = document.LayOutFully();
    std::printf("full layout of %d paragraphs: %.1f ms, %d pages of 800 points\n", paragraphs, fullMs,
                document.GetPageCount());
    const std::vector<Keystroke> typed = document.Type(paragraphs / 2, 10);
    PrintFigures("typing in a middle paragraph", typed, fullMs);
    PrintFigures("  keys that push a word onto the next line", MovingWords(typed), fullMs);
    const std::vector<Keystroke> deleted = document.Backspace(paragraphs / 2, 10 + kKeystrokes);
    PrintFigures("deleting it again", deleted, fullMs);
    PrintFigures("  keys that pull a word back", MovingWords(deleted), fullMs);
    PrintBackground(document.GetBackground());

    CQZ_TypingBench longParagraph(LongBody());
    const double longFullMs = longParagraph.LayOutFully();
    PrintFigures("typing at the end of a 100,000-character one", longParagraph.Type(0, -1), longFullMs);
    return 0;
}
