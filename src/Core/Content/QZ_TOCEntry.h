// CQZ_TOCEntry: one line of a generated table of contents, for a heading or a document file.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_Content;
class CQZ_TOCBuilder;

class CQZ_TOCEntry : public CQZ_Exportable
{
public:
    CQZ_TOCEntry() = default;
    CQZ_TOCEntry(const CQZ_TOCEntry&) = delete;
    CQZ_TOCEntry& operator=(const CQZ_TOCEntry&) = delete;
    ~CQZ_TOCEntry() override = default;

    // Numbers this entry and, depth first, its children; the builder's stack holds the parents.
    void ComputeNumber(CQZ_TOCBuilder& builder);
    // Puts each heading entry's number prefix before its display text.
    void AddNumbers(CQZ_TOCBuilder& builder);
    CQZ_TOCEntry* FindEntryForContent(const CQZ_Content* content);
    void Reset();

    // Takes ownership.
    void AddChild(CQZ_TOCEntry* child) { mChildren.Add(child); }
    int32_t GetChildCount() const { return mChildren.GetSize(); }
    CQZ_TOCEntry* GetChildAt(int32_t index) const { return mChildren.GetAt(index); }

    bool mIsFile = false;
    int32_t mLevel = 0;
    CQZ_URL mURL;
    CQZ_String mDisplayText;
    CQZ_String mTitleText;
    CQZ_String mPageText;
    const CQZ_Content* moContent = nullptr;
    CQZ_String mNumberPrefix;
    CQZ_String mNumber;
    int32_t mChildCounter = 0;

private:
    void NumberTitleInPlace(const CQZ_String& separator);

    TQZ_ObjectArray<CQZ_TOCEntry> mChildren{true};
};
