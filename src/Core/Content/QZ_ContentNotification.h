// CQZ_ContentNotification: a kinded request walked down the content tree with a done flag.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_Attribute;
class CQZ_Content;
class CQZ_Content_S_Element_S_FormField;
class CQZ_Content_S_Paragraph;
class CQZ_DocumentContext;
class CQZ_DRowList;
class CQZ_FlushContext;
class CQZ_IndexBuilder;
class CQZ_Object;
class CQZ_ParserMessages;
class CQZ_SaveContext;
class CQZ_SpellingSession;
class CQZ_StringList;
class CQZ_TOCBuilder;
class CQZ_VariableTable;
class CQZ_VFrame;
class CQZ_VFrameContext;

// Lives on the sender's stack for one walk. The sender sets the kind, the walk flags, the
// argument and the data, then hands it to the document's Notify.
class CQZ_ContentNotification
{
public:
    // Kinds with a handler in the content model.
    enum Kind : int32_t
    {
        kDrawOverFigure = 1, // overlays and link areas draw themselves through the figure frame
        kFetchPictures = 2,
        kLayoutQuery = 3,
        kCollectResources = 4,
        kFlushCaches = 5,
        kResolveURLs = 6,
        kPrefetchResources = 7,
        kFirstCaretPosition = 8,
        kLastCaretPosition = 9,
        kCollectTargets = 10,
        kFindTarget = 11,
        kCollectLinks = 12,
        kCollectTargetsAndLinks = 14,
        kCollectFormFields = 15,
        kResetFormFields = 16,
        kCollectClassNames = 17,
        kCollectIds = 18,
        kUpdateVariables = 22,
        kForgetMisspelledWord = 23,
        kRecheckSpelling = 24,
        kForgetSpelling = 25,
        kIndexRequest = 30,
        kTOCCollect = 31,
        kTOCNumber = 32,
        kTOCRemoveTarget = 33,
        kTOCAddTarget = 34,
        kTOCRemovePrefix = 35,
        kCountPositions = 61,
        kRenameClass = 50,
    };

    enum WalkFlag : uint32_t
    {
        kVisitAttributes = 0x01,
        kVisitElements = 0x02,
        kWalkContent = 0x04,
        kVisitPrefixes = 0x08,
    };

    static constexpr int32_t kSlotCount = 6;

    CQZ_ContentNotification();
    explicit CQZ_ContentNotification(int32_t kind);
    CQZ_ContentNotification(const CQZ_ContentNotification&) = delete;
    CQZ_ContentNotification& operator=(const CQZ_ContentNotification&) = delete;

    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    uint32_t GetWalkFlags() const { return mWalkFlags; }
    void SetWalkFlags(uint32_t flags) { mWalkFlags = flags; }
    bool HasWalkFlag(WalkFlag flag) const { return (mWalkFlags & flag) != 0; }

    bool IsDone() const { return (mDoneFlags & kDone) != 0; }
    void SetDone() { mDoneFlags |= kDone; }

    // The argument of kCollectResources, kResolveURLs and kPrefetchResources is the save context,
    // that of kFlushCaches the flush context.
    CQZ_SaveContext* GetSaveContext() const { return moSaveContext; }
    void SetSaveContext(CQZ_SaveContext* context) { moSaveContext = context; }
    CQZ_FlushContext* GetFlushContext() const { return moFlushContext; }
    void SetFlushContext(CQZ_FlushContext* context) { moFlushContext = context; }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    void SetDocumentContext(CQZ_DocumentContext* context) { moDocumentContext = context; }

    CQZ_IntArray& GetResultPath() { return mResultPath; }
    CQZ_Content* GetCurrentContent() const { return moCurrentContent; }
    void SetCurrentContent(CQZ_Content* content) { moCurrentContent = content; }
    CQZ_Content_S_Paragraph* GetCurrentParagraph() const { return moCurrentParagraph; }
    void SetCurrentParagraph(CQZ_Content_S_Paragraph* paragraph) { moCurrentParagraph = paragraph; }

    int32_t GetSlot(int32_t index) const { return mSlots[index]; }
    void SetSlot(int32_t index, int32_t value) { mSlots[index] = value; }
    CQZ_Content* GetResultElement() const { return moResultElement; }
    void SetResultElement(CQZ_Content* element) { moResultElement = element; }

    // kCollectClassNames and kCollectIds collect names here; kCollectTargets, kCollectLinks and
    // kCollectTargetsAndLinks append dialog rows.
    CQZ_StringList* GetNameList() const { return moNameList; }
    void SetNameList(CQZ_StringList* list) { moNameList = list; }
    CQZ_DRowList* GetRowList() const { return moRowList; }
    void SetRowList(CQZ_DRowList* list) { moRowList = list; }

    // kCollectFormFields: every form field inside adds itself here.
    TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>* GetFieldList() const { return moFieldList; }
    void SetFieldList(TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>* list) { moFieldList = list; }
    // kIndexRequest: the builder that collects the index entries.
    CQZ_IndexBuilder* GetIndexBuilder() const { return moIndexBuilder; }
    void SetIndexBuilder(CQZ_IndexBuilder* builder) { moIndexBuilder = builder; }

    // kFindTarget: the target name asked for and the range answered.
    CQZ_String& GetName() { return mName; }
    CQZ_ContentRange& GetRange() { return mRange; }

    // kRenameClass: the class renamed.
    CQZ_String& GetOldClassName() { return mOldClassName; }
    CQZ_String& GetNewClassName() { return mNewClassName; }
    CQZ_String& GetElementName() { return mElementName; }

    // kUpdateVariables: the variable table; kForgetMisspelledWord: the word (GetName);
    // kRecheckSpelling: the spelling session; kTOCCollect to kTOCRemovePrefix: the table-of-contents
    // builder; kCountPositions: the running total.
    CQZ_VariableTable* GetVariableTable() const { return moVariableTable; }
    void SetVariableTable(CQZ_VariableTable* table) { moVariableTable = table; }
    CQZ_SpellingSession* GetSpellingSession() const { return moSpellingSession; }
    void SetSpellingSession(CQZ_SpellingSession* session) { moSpellingSession = session; }
    CQZ_TOCBuilder* GetTOCBuilder() const { return moTOCBuilder; }
    void SetTOCBuilder(CQZ_TOCBuilder* builder) { moTOCBuilder = builder; }
    // The frame a drawing notification comes from and its frame context; not owned.
    CQZ_VFrame* GetFrame() const { return moFrame; }
    CQZ_VFrameContext* GetFrameContext() const { return moFrameContext; }
    void SetFrame(CQZ_VFrame* frame, CQZ_VFrameContext* context)
    {
        moFrame = frame;
        moFrameContext = context;
    }
    int32_t GetTotal() const { return mTotal; }
    // The walk ends once the total reaches the limit: a sender that only asks "at least this many"
    // need not walk the rest of a large subtree.
    void SetTotalLimit(int32_t limit) { mTotalLimit = limit; }
    void AddToTotal(int32_t amount)
    {
        mTotal += amount;
        if (mTotal >= mTotalLimit)
            SetDone();
    }

    // True when the thread doing the work has had its running work cancelled; the cancellation
    // then counts as seen. Every walk asks before each visit.
    bool IsCancelled() const;
    // A parse context for re-reading attributes in the work's document context.
    void FillParseContext(CQZ_ParserMessages& messages) const;

private:
    static constexpr uint32_t kDone = 0x01;
    static constexpr uint32_t kDefaultWalkFlags = kVisitAttributes | kVisitElements;

    int32_t mKind;
    uint32_t mWalkFlags;
    uint32_t mDoneFlags = 0;
    CQZ_SaveContext* moSaveContext = nullptr;
    CQZ_FlushContext* moFlushContext = nullptr;
    CQZ_DocumentContext* moDocumentContext = nullptr;
    CQZ_VFrame* moFrame = nullptr;
    CQZ_VFrameContext* moFrameContext = nullptr;
    CQZ_IntArray mResultPath;
    CQZ_Content* moCurrentContent = nullptr;
    CQZ_Content_S_Paragraph* moCurrentParagraph = nullptr;
    int32_t mSlots[kSlotCount];
    CQZ_Content* moResultElement = nullptr;
    CQZ_StringList* moNameList = nullptr;
    CQZ_DRowList* moRowList = nullptr;
    TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>* moFieldList = nullptr;
    CQZ_IndexBuilder* moIndexBuilder = nullptr;
    CQZ_String mName;
    CQZ_ContentRange mRange;
    CQZ_String mOldClassName;
    CQZ_String mNewClassName;
    CQZ_String mElementName;
    CQZ_VariableTable* moVariableTable = nullptr;
    CQZ_SpellingSession* moSpellingSession = nullptr;
    CQZ_TOCBuilder* moTOCBuilder = nullptr;
    int32_t mTotal = 0;
    int32_t mTotalLimit = INT32_MAX;
};
