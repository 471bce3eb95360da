// CQZ_Content_S_Paragraph: the style runs layout draws with, built on first use after a change and cut at misspelled words on screen.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Misspelling.h"
#include "QZ_MisspellingList.h"
#include "QZ_VFrameContext.h"

namespace {

constexpr const wchar_t* kFirstLine = L"first-line";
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

} // namespace

CQZ_CSSComputedStyle* CQZ_Content_S_Paragraph::GetStyleRunAt(int32_t index, bool firstLine, CQZ_VFrameContext& context)
{
    if (mStyleRuns.IsStale() || mFirstLineRuns.IsStale())
        BuildStyleRuns(context);
    if (index >= mText.GetSize())
        return &GetComputedStyleFor(context);
    if (index == 0 && mFirstLetterStyle)
        return mFirstLetterStyle;
    const CQZ_CSSStyleCacheArray& runs = firstLine && mFirstLineRuns.GetSize() > 0 ? mFirstLineRuns : mStyleRuns;
    for (int32_t i = 0; i < runs.GetSize(); ++i) {
        CQZ_CSSComputedStyle* style = runs.GetStyle(i);
        if (style->GetFirstCharacter() <= index && index <= style->GetLastCharacter())
            return style;
    }
    return nullptr;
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
    mFirstLineRuns.RemoveAll();
    delete mFirstLetterStyle;
    mFirstLetterStyle = nullptr;
    CQZ_CSSStyleSheet* sheet = EffectiveSheet(context);
    const bool firstLineRules = sheet && sheet->HasFirstLineRules();
    if (firstLineRules) {
        CQZ_CSSComputedStyle firstLineBase(base);
        AddPseudoClassStyle(firstLineBase, *sheet, kFirstLine);
        BuildRuns(mFirstLineRuns, firstLineBase, context);
    }
    if (sheet && sheet->HasFirstLetterRules()) {
        mFirstLetterStyle = new CQZ_CSSComputedStyle(base);
        if (firstLineRules)
            AddPseudoClassStyle(*mFirstLetterStyle, *sheet, kFirstLine);
        AddPseudoClassStyle(*mFirstLetterStyle, *sheet, kFirstLetter);
        AddRunStylesAt(0, *mFirstLetterStyle, context);
        mFirstLetterStyle->SetCharacterRange(0, 0);
    }
    mStyleRuns.SetStale(false);
    mFirstLineRuns.SetStale(false);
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
    for (int32_t i = 0; i < mElements.GetSize(); ++i) {
        const int32_t at = mElements.GetAt(i)->GetIndex();
        if (at == position) {
            style.AddStyle(mElements.GetAt(i)->GetComputedStyleFor(context));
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
    if (!mMisspellings || context.IsPrinting())
        return end;
    for (int32_t i = 0; i < mMisspellings->GetSize(); ++i) {
        const CQZ_Misspelling* word = mMisspellings->GetAt(i);
        if (word->GetStart() <= position && position <= word->GetEnd())
            end = Lesser(end, word->GetEnd() + 1);
        else if (word->GetStart() > position)
            end = Lesser(end, word->GetStart());
    }
    return end;
}

void CQZ_Content_S_Paragraph::BuildRuns(CQZ_CSSStyleCacheArray& runs, const CQZ_CSSComputedStyle& base,
                                        CQZ_VFrameContext& context)
{
    runs.RemoveAll();
    for (int32_t position = 0; position <= mText.GetSize();) {
        CQZ_CSSComputedStyle* style = new CQZ_CSSComputedStyle(base);
        int32_t end = AddRunStylesAt(position, *style, context);
        end = CutAtMisspellings(position, end, context);
        CQZ_CSSComputedStyle* previous = runs.GetSize() > 0 ? runs.GetStyle(runs.GetSize() - 1) : nullptr;
        if (previous && previous->Equals(*style)) {
            previous->SetCharacterRange(previous->GetFirstCharacter(), end - 1);
            delete style;
        } else {
            style->SetCharacterRange(position, end - 1);
            runs.Add(style);
        }
        position = end;
    }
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
