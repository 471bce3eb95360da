// CQZ_TOCBuilder and CQZ_TOCRequest: nesting and numbering the entries of a table of contents, and writing it.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_PointerArray.h"
#include "QZ_String.h"
#include "QZ_TOCEntry.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

class CQZ_Content;
class CQZ_ExportContext;
class CQZ_Stream;

// What one writing of a table of contents goes into.
class CQZ_TOCRequest
{
public:
    bool mListPages = false;
    CQZ_Content* moElement = nullptr;
    CQZ_Stream* moStream = nullptr;
    int32_t mDepth = 0;
};

class CQZ_TOCBuilder : public CQZ_Exportable
{
public:
    static constexpr int32_t kDeepestLevel = 6;

    CQZ_TOCBuilder();
    CQZ_TOCBuilder(const CQZ_TOCBuilder&) = delete;
    CQZ_TOCBuilder& operator=(const CQZ_TOCBuilder&) = delete;
    ~CQZ_TOCBuilder() override = default;

    // Nests a new entry under the open entry of a lower level; takes ownership; null is ignored.
    void AddEntry(CQZ_TOCEntry* entry);
    void ResetStack(CQZ_TOCEntry* entry);
    void Push(CQZ_TOCEntry* entry) { mStack.Add(entry); }
    void Pop();
    // The root when the stack is empty.
    CQZ_TOCEntry* Top() const;
    void Clear();
    void ComputeNumbers();
    void WriteTOC(CQZ_TOCRequest& request);

    CQZ_VThreadLock& GetLock() { return mLock; }
    CQZ_TOCEntry& GetRoot() { return mRoot; }
    CQZ_URL& GetDocumentURL() { return mDocumentURL; }
    CQZ_URL& GetTargetURL() { return mTargetURL; }
    // Entries link into the document itself when it is the target.
    bool WritesIntoSameDocument() const { return mDocumentURL.IsSameLocation(mTargetURL); }

    bool mNumberTitlesInPlace = false;
    bool mNumberEntries = false;
    bool mListHeadings = true;
    bool mListFiles = false;
    int32_t mLowestLevel = 1;
    int32_t mDeepestLevel = kDeepestLevel;
    CQZ_String mSeparator{L" "};
    bool mChanged = false;

private:
    void WriteEntry(CQZ_TOCEntry& entry, int32_t depth, CQZ_ExportContext& context, bool listPages);
    void WriteLine(CQZ_TOCEntry& entry, int32_t depth, CQZ_ExportContext& context, bool listPages);
    static void WriteTitle(const CQZ_String& title, CQZ_ExportContext& context);
    static void WriteLink(const CQZ_TOCEntry& entry, const CQZ_String& title, CQZ_ExportContext& context);

    CQZ_VThreadLock mLock;
    CQZ_TOCEntry mRoot;
    CQZ_URL mDocumentURL;
    CQZ_URL mTargetURL;
    TQZ_ObjectArray<CQZ_TOCEntry> mStack{false};
};
