// CQZ_Content_S_Paragraph: the style runs layout draws with, built on first use after a change and cut at misspelled words on screen.
#include "QZ_Content_S_Paragraph.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Misspelling.h"
#include "QZ_MisspellingList.h"
#include "QZ_PoolAllocator.h"
#include "QZ_VFrameContext.h"

namespace {

constexpr const wchar_t* kFirstLine = L"first-line";
// Runs that style one character, outermost first, as deep as blocks nest: a page of start tags
// without ends ("<b>x" a thousand times) would otherwise give every character a style as long as
// the page, and the paragraph a cost of its length squared.
constexpr size_t kMostStylingRuns = 256;
constexpr const wchar_t* kFirstLetter = L"first-letter";

CQZ_CSSStyleSheet* EffectiveSheet(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    return document ? document->GetEffectiveStyleSheet() : nullptr;
}

int32_t Lesser(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// A paragraph's scratch while it builds its runs, a few blocks for each of the thousands of
// paragraphs a page lays out, comes from the small-block pool.
template <typename T>
using ScratchVector = std::vector<T, TQZ_PoolAllocator<T>>;

// Where the runs covering a position end, nearest first.
using RunEnds = std::multimap<int32_t, int32_t, std::less<int32_t>, TQZ_PoolAllocator<std::pair<const int32_t, int32_t>>>;

// A stable sort, skipped where the items are in order already, as a paragraph's runs and elements
// nearly always are: the sort would take a block for its buffer.
template <typename Items, typename Less>
void SortStably(Items& items, Less less)
{
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::stable_sort(items.begin(), items.end(), less);
}

} // namespace

CQZ_CSSComputedStyle* CQZ_Content_S_Paragraph::GetStyleRunAt(int32_t index, bool firstLine, CQZ_VFrameContext& context,
                                                            SQZ_StyleRunRange* range)
{
    SQZ_StyleRunRange unasked;
    SQZ_StyleRunRange& found = range ? *range : unasked;
    found = SQZ_StyleRunRange();
    if (mStyleRuns.IsStale())
        BuildStyleRuns(context);
    if (index >= mText.GetSize())
        return &GetComputedStyleFor(context);
    const SFirstStyles* first = FirstStyles();
    if (index == 0 && first && first->mLetterStyle) {
        found.mFirst = found.mLast = 0;
        return first->mLetterStyle.get();
    }
    const CQZ_CSSStyleRuns& runs = firstLine && first && first->mLineRuns.GetSize() > 0 ? first->mLineRuns : mStyleRuns;
    const int32_t run = runs.FindRun(index);
    if (run < 0)
        return nullptr;
    found.mFirst = runs.GetFirst(run);
    found.mLast = runs.GetLast(run);
    return runs.GetStyle(run);
}

CQZ_CSSComputedStyle* CQZ_Content_S_Paragraph::GetStyleRunAtForScreen(int32_t index, bool firstLine,
                                                                      CQZ_DocumentContext& context)
{
    CQZ_VFrameContext screen(&context, false);
    screen.CreateDisplayDC();
    CQZ_CSSComputedStyle* style = GetStyleRunAt(index, firstLine, screen);
    screen.DeleteDisplayDC();
    return style;
}

void CQZ_Content_S_Paragraph::BuildStyleRuns(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle& base = GetComputedStyleFor(context);
    BuildRuns(mStyleRuns, base, context);
    if (mRare)
        mRare->mFirstStyles.reset();
    CQZ_CSSStyleSheet* sheet = EffectiveSheet(context);
    const bool firstLineRules = sheet && sheet->HasFirstLineRules();
    const bool firstLetterRules = sheet && sheet->HasFirstLetterRules();
    if (firstLineRules || firstLetterRules)
        BuildFirstStyles(base, *sheet, firstLineRules, firstLetterRules, context);
    mStyleRuns.SetStale(false);
    // Nothing else reads the path until the paragraph's style or runs are built again, and a page's
    // paragraphs would each keep one: whoever needs it next builds it.
    GetElementStyle().DropSelectorPath();
}

void CQZ_Content_S_Paragraph::BuildFirstStyles(const CQZ_CSSComputedStyle& base, CQZ_CSSStyleSheet& sheet,
                                               bool firstLineRules, bool firstLetterRules, CQZ_VFrameContext& context)
{
    SFirstStyles& first = *(Rare().mFirstStyles = std::make_unique<SFirstStyles>());
    if (firstLineRules) {
        CQZ_CSSComputedStyle firstLineBase(base);
        AddPseudoClassStyle(firstLineBase, sheet, kFirstLine);
        BuildRuns(first.mLineRuns, firstLineBase, context);
    }
    if (firstLetterRules) {
        first.mLetterStyle = std::make_unique<CQZ_CSSComputedStyle>(base);
        CQZ_CSSComputedStyle& letter = *first.mLetterStyle;
        if (firstLineRules)
            AddPseudoClassStyle(letter, sheet, kFirstLine);
        AddPseudoClassStyle(letter, sheet, kFirstLetter);
        AddRunStylesAt(0, letter, context);
    }
}

// What the sheet gives the paragraph's path in the pseudo-class, over the base.
void CQZ_Content_S_Paragraph::AddPseudoClassStyle(CQZ_CSSComputedStyle& style, CQZ_CSSStyleSheet& sheet,
                                                  const wchar_t* pseudoClass)
{
    CQZ_CSSSelector path(GetSelectorPath());
    path.SetSubjectPseudoClass(pseudoClass);
    CQZ_CSSComputedStyle added;
    sheet.ComputeElementStyle(added, path, false);
    added.Reverse();
    style.AddStyle(added);
}

// Adds the styles of the runs and the element at a position; answers where that style ends.
int32_t CQZ_Content_S_Paragraph::AddRunStylesAt(int32_t position, CQZ_CSSComputedStyle& style,
                                                CQZ_VFrameContext& context)
{
    int32_t end = mText.GetSize() + 1;
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->GetStart() <= position && position < run->GetEnd()) {
            run->ComputeRunStyle(style, GetSelectorPath(), context);
            end = Lesser(end, run->GetEnd());
        } else if (run->GetStart() > position) {
            end = Lesser(end, run->GetStart());
        }
    }
    for (int32_t i = 0; i < Elements().GetSize(); ++i) {
        const int32_t at = Elements().GetAt(i)->GetIndex();
        if (at == position) {
            style.AddStyle(Elements().GetAt(i)->GetComputedStyleFor(context));
            end = position + 1;
        } else if (at > position) {
            end = Lesser(end, at);
        }
    }
    return end;
}

// Screen contexts show misspelled words, so a run never crosses a word's bounds there.
int32_t CQZ_Content_S_Paragraph::CutAtMisspellings(int32_t position, int32_t end, CQZ_VFrameContext& context) const
{
    if (!Misspellings() || context.IsPrinting())
        return end;
    for (int32_t i = 0; i < Misspellings()->GetSize(); ++i) {
        const CQZ_Misspelling* word = Misspellings()->GetAt(i);
        if (word->GetStart() <= position && position <= word->GetEnd())
            end = Lesser(end, word->GetEnd() + 1);
        else if (word->GetStart() > position)
            end = Lesser(end, word->GetStart());
    }
    return end;
}

// One sweep through the text meets each run's start and end once. The runs covering a position are
// kept in their order with the style of every first part of them (shared while a run adds nothing),
// so a run that starts or ends costs the runs after it in that order, not all of them: nested runs
// come and go at the end. Beyond kMostStylingRuns they add nothing. A run holds the style the process
// keeps for its declarations and marks (CQZ_CSSSharedStyles): a page's runs repeat a few hundred.
void CQZ_Content_S_Paragraph::BuildRuns(CQZ_CSSStyleRuns& runs, const CQZ_CSSComputedStyle& base,
                                        CQZ_VFrameContext& context)
{
    runs.RemoveAll();
    ScratchVector<int32_t> byStart(static_cast<size_t>(mAttributes.GetSize()));
    for (size_t i = 0; i < byStart.size(); ++i)
        byStart[i] = static_cast<int32_t>(i);
    SortStably(byStart, [this](int32_t a, int32_t b) { return GetAttributeAt(a)->GetStart() < GetAttributeAt(b)->GetStart(); });
    ScratchVector<std::pair<int32_t, CQZ_Content*>> elements;
    elements.reserve(static_cast<size_t>(Elements().GetSize()));
    for (int32_t i = 0; i < Elements().GetSize(); ++i)
        elements.emplace_back(Elements().GetAt(i)->GetIndex(), Elements().GetAt(i));
    SortStably(elements, [](const std::pair<int32_t, CQZ_Content*>& a, const std::pair<int32_t, CQZ_Content*>& b) {
        return a.first < b.first;
    });
    ScratchVector<int32_t> covering;
    const TQZ_PoolAllocator<CQZ_CSSComputedStyle> styleAllocator;
    ScratchVector<std::shared_ptr<CQZ_CSSComputedStyle>> prefixes{std::allocate_shared<CQZ_CSSComputedStyle>(styleAllocator, base)};
    RunEnds ends;
    size_t nextStart = 0;
    size_t nextElement = 0;
    for (int32_t position = 0; position <= mText.GetSize();) {
        size_t changedFrom = covering.size();
        while (!ends.empty() && ends.begin()->first <= position) {
            const auto at = std::lower_bound(covering.begin(), covering.end(), ends.begin()->second);
            changedFrom = std::min(changedFrom, static_cast<size_t>(at - covering.begin()));
            covering.erase(at);
            ends.erase(ends.begin());
        }
        for (; nextStart < byStart.size() && GetAttributeAt(byStart[nextStart])->GetStart() <= position; ++nextStart) {
            const int32_t index = byStart[nextStart];
            if (GetAttributeAt(index)->GetEnd() <= position)
                continue;
            const auto at = std::lower_bound(covering.begin(), covering.end(), index);
            changedFrom = std::min(changedFrom, static_cast<size_t>(at - covering.begin()));
            covering.insert(at, index);
            ends.emplace(GetAttributeAt(index)->GetEnd(), index);
        }
        prefixes.resize(std::min(prefixes.size(), changedFrom + 1));
        while (prefixes.size() <= std::min(covering.size(), kMostStylingRuns)) {
            auto added = std::allocate_shared<CQZ_CSSComputedStyle>(styleAllocator, *prefixes.back());
            GetAttributeAt(covering[prefixes.size() - 1])->ComputeRunStyle(*added, GetSelectorPath(), context);
            prefixes.push_back(added->Equals(*prefixes.back()) ? prefixes.back() : added);
        }
        CQZ_CSSComputedStyle style(*prefixes.back());
        int32_t end = mText.GetSize() + 1;
        if (!ends.empty())
            end = Lesser(end, ends.begin()->first);
        if (nextStart < byStart.size())
            end = Lesser(end, GetAttributeAt(byStart[nextStart])->GetStart());
        for (; nextElement < elements.size() && elements[nextElement].first <= position; ++nextElement) {
            if (elements[nextElement].first < position)
                continue;
            style.AddStyle(elements[nextElement].second->GetComputedStyleFor(context));
            end = position + 1;
        }
        if (nextElement < elements.size())
            end = Lesser(end, elements[nextElement].first);
        end = CutAtMisspellings(position, end, context);
        CQZ_CSSComputedStyle* previous = runs.GetSize() > 0 ? runs.GetStyle(runs.GetSize() - 1) : nullptr;
        if (previous && previous->Equals(style)) {
            runs.Extend(end - 1);
        } else {
            style.ShareDeclarations();
            runs.Add(CQZ_CSSSharedStyles::Hold(style), end - 1);
        }
        position = end;
    }
    runs.Trim();
}

void CQZ_Content_S_Paragraph::CollectDeclarations(CQZ_DocumentContext& context, CQZ_CSSPropertyList& out)
{
    const CQZ_CSSPropertyList& given = GetComputedStyleForScreen(context).GetProperties();
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        const CQZ_CSSPropertyList& declarations = GetAttributeAt(i)->GetElementStyle().GetDeclarations();
        for (int32_t j = 0; j < declarations.GetSize(); ++j) {
            const CQZ_CSSProperty& declaration = *declarations.GetProperty(j);
            if (!given.FindEqual(declaration))
                out.AddProperty(declaration.Clone());
        }
    }
}
