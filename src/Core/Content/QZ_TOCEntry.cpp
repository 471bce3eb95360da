// Table-of-contents entries: numbering, numbering file titles in place, look-up by heading.
#include "QZ_TOCEntry.h"

#include "QZ_TOCBuilder.h"

void CQZ_TOCEntry::ComputeNumber(CQZ_TOCBuilder& builder)
{
    mNumberPrefix.Empty();
    CQZ_TOCEntry* parent = builder.Top();
    if (this != &builder.GetRoot()) {
        if (parent->mNumber.IsEmpty())
            mNumber.Format(L"%d", parent->mChildCounter + 1);
        else
            mNumber.Format(L"%s.%d", parent->mNumber.GetText(), parent->mChildCounter + 1);
        mNumberPrefix.Format(L"%s%s", mNumber.GetText(), builder.mSeparator.GetText());
        ++parent->mChildCounter;
        if (mIsFile && builder.mNumberTitlesInPlace)
            NumberTitleInPlace(builder.mSeparator);
    }
    builder.Push(this);
    // Restarting the counter lets a repeated run give the same numbers.
    mChildCounter = 0;
    mChildren.ForEach([&builder](CQZ_TOCEntry* child) { child->ComputeNumber(builder); });
    builder.Pop();
}

// An old number before a tab is dropped.
void CQZ_TOCEntry::NumberTitleInPlace(const CQZ_String& separator)
{
    CQZ_String title(mTitleText);
    const int32_t tab = title.Find(L'\t');
    if (tab >= 0) {
        title = title.MidFrom(tab + 1);
        title.TrimLeft();
        title.TrimRight();
    }
    mDisplayText = QZ_ConcatStrings(mNumberPrefix, title);
    mTitleText = mNumberPrefix;
    // The tab marks where the number ends, so the next run can cut it off. Prefix "1.2 " and old
    // title "9", tab, "Intro" display as "1.2 Intro", while the title text keeps a tab before
    // "Intro".
    if (separator.IsEmpty() || separator[separator.GetLength() - 1] != L'\t')
        mTitleText += L"\t";
    mTitleText += title;
}

void CQZ_TOCEntry::AddNumbers(CQZ_TOCBuilder& builder)
{
    if (!builder.mNumberEntries)
        return;
    // Each call prefixes the current display text again, so call it once for each time that text
    // is set.
    if (!mIsFile && !mNumberPrefix.IsEmpty())
        mDisplayText = QZ_ConcatStrings(mNumberPrefix, mDisplayText);
    mChildren.ForEach([&builder](CQZ_TOCEntry* child) { child->AddNumbers(builder); });
}

CQZ_TOCEntry* CQZ_TOCEntry::FindEntryForContent(const CQZ_Content* content)
{
    // Entries without content hold null, so a null search must not match them.
    if (moContent == content && content)
        return this;
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        if (CQZ_TOCEntry* found = mChildren.GetAt(i)->FindEntryForContent(content))
            return found;
    return nullptr;
}

void CQZ_TOCEntry::Reset()
{
    mURL.Clear();
    mChildren.RemoveAll();
    mDisplayText.Empty();
    mTitleText.Empty();
    mPageText.Empty();
    mNumberPrefix.Empty();
    mNumber.Empty();
    mIsFile = false;
    mLevel = 0;
    mChildCounter = 0;
    moContent = nullptr;
}
