// CQZ_Content: the element's selector from its tag, its selector path, and the marks that make both stale.
#include "QZ_Content.h"

#include <vector>

#include "QZ_CSSSelector.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"

void CQZ_Content::ApplyTag()
{
    if (mTag)
        mStyle.SetSelectorFromElement(mTag.Get());
    else
        mStyle.SetSelectorNames(GetDefaultTagName());
    InvalidateSelectorPath();
}

void CQZ_Content::InvalidateSelectorPath()
{
    mStyle.SetPathStale(true);
}

void CQZ_Content::BuildSelectorPath(CQZ_CSSSelector& selector)
{
    // A parent's path built and not stale is what building it again would give: its steps and
    // text are taken at once.
    if (moParent && selector.GetCount() == 0 && !moParent->mStyle.IsPathStale())
        selector.AppendSharedFrom(moParent->mStyle.GetSelectorPath());
    else if (moParent)
        moParent->BuildSelectorPath(selector);
    if (!mStyle.GetSimpleSelector().IsEmpty())
        selector.Append(mStyle.GetPathStep());
}

CQZ_CSSSelector& CQZ_Content::GetSelectorPath()
{
    CQZ_CSSSelector& path = mStyle.GetSelectorPath();
    if (mStyle.IsPathStale()) {
        path.RemoveAll();
        BuildSelectorPath(path);
        path.TrimSteps();
        mStyle.SetPathStale(false);
    }
    return path;
}

void CQZ_Content::DropSelectorPaths()
{
    std::vector<CQZ_Content*> pending{this};
    while (!pending.empty()) {
        CQZ_Content* content = pending.back();
        pending.pop_back();
        if (!content)
            continue; // a table's empty cell
        content->mStyle.DropSelectorPath();
        if (CQZ_Content* prefix = content->GetPrefixBlock())
            pending.push_back(prefix);
        // A paragraph's children are its characters, which hold no path: its elements do.
        if (content->IsParagraph()) {
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
            for (int32_t i = 0; i < paragraph->GetElementCount(); ++i)
                pending.push_back(paragraph->GetNthElement(i));
        } else {
            for (int32_t i = 0; i < content->GetChildCount(); ++i)
                pending.push_back(content->GetChildAt(i));
        }
    }
}

void CQZ_Content::InvalidateStyle()
{
    mStyle.SetComputedStale(true);
    mPrefixStale = true;
}
