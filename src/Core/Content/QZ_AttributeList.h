// CQZ_AttributeList: a paragraph's flat list of text attribute runs and the operations on all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_FollowedEnds.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"

class CQZ_Attribute;
class CQZ_ExportContext;
class CQZ_ICFWriter;

// Copying the list clones every run when it owns them and copies the pointers otherwise.
// Appending at the end is the parser's path: the open runs that reach the end follow it through
// the list's own end (a numbered CQZ_FollowedEnds entry), so an appended character costs the same
// under any number of open runs.
// Runs added or shifted through the list are walked again at the next append. The runs the parser
// opens are also kept on a stack in the order they opened, so that an end tag finds its run at
// the top whatever lies below; a run removed from the list leaves the stack with it. The end and the
// stack sit in a record the first append makes and ForgetOpenRuns drops: a parsed page keeps a list
// for each paragraph, and few of them are appended to again.
class CQZ_AttributeList : public TQZ_ObjectArray<CQZ_Attribute>
{
public:
    CQZ_AttributeList() : TQZ_ObjectArray(true) {}
    // A copy keeps no open stack.
    CQZ_AttributeList(const CQZ_AttributeList& other) : TQZ_ObjectArray(other) {}
    CQZ_AttributeList& operator=(const CQZ_AttributeList& other);
    ~CQZ_AttributeList();

    CQZ_Attribute* GetRun(int32_t index) const;
    // A run that followed another list's end takes that end over first; an open run that
    // reaches the followed end follows it at once.
    void AddRun(CQZ_Attribute* run);
    // Adds a run the parser opens at the end.
    void AddOpenRun(CQZ_Attribute* run);
    // The latest opened run of the type still open at the end, or null.
    CQZ_Attribute* FindOpenRun(int32_t type, int32_t end) const;
    void CloseOpenRun(CQZ_Attribute* run);
    // The runs keep their ends as their own, and the followed end and the stack go.
    void ForgetOpenRuns();
    // Removing without deleting; the runs leave the open stack too.
    void RemoveAt(int32_t index, int32_t count = 1);

    void ShiftAllForInsert(int32_t position, bool extend);
    // A character appended at the position: open runs that reach it take it in.
    void ExtendOpenAtEnd(int32_t position);
    // The same for `count` characters appended from the position on.
    void ExtendOpenAtEnd(int32_t position, int32_t count);
    // Every run keeps its end as its own again (when the paragraph is parsed).
    void StopFollowing();
    // Removes and deletes the runs the deletion empties away; true when any went.
    bool RemoveAtDelete(int32_t position);
    // Start tags in list order, end tags in reverse list order, so runs nest when written. Each
    // asks every run: the reference for CTagCursor, and the walk for one position.
    void ExportStartTagsAt(int32_t position, CQZ_ExportContext& context) const;
    void ExportEndTagsAt(int32_t position, CQZ_ExportContext& context) const;
    // Whether a run writes a tag at the position (a start, an end, or an empty run's pair).
    bool HasTagAt(int32_t position) const;
    void ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer);
    void ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer);
    void InvalidateAll();

    // Writes the tags of a walk over ascending positions as the two walks above would, at the cost
    // of the positions plus the runs: the runs are sorted once by start and by end. The edges of a
    // selection, where runs that cross them open or close, take the full walk. A few runs are
    // asked at every position, which costs less than sorting them.
    class CTagCursor
    {
    public:
        explicit CTagCursor(const CQZ_AttributeList& list);
        CTagCursor(const CTagCursor&) = delete;
        CTagCursor& operator=(const CTagCursor&) = delete;

        void ExportStartTagsAt(int32_t position, CQZ_ExportContext& context);
        void ExportEndTagsAt(int32_t position, CQZ_ExportContext& context);
        // The list's HasTagAt, found by halving the sorted runs.
        bool HasTagAt(int32_t position) const;

    private:
        static constexpr int32_t kRunsAskedAtEveryPosition = 16;

        const CQZ_AttributeList& mList;
        bool mSorted;
        std::vector<int32_t> mByStart; // list indexes by start, then list order
        std::vector<int32_t> mByEnd;   // list indexes by end, then reverse list order
        size_t mNextStart = 0;
        size_t mNextEnd = 0;
    };

private:
    // Most paragraphs of a page hold at most one open run at a time (a link, an emphasis): the
    // stack keeps the first in place, so that opening one takes no block.
    struct SAppending : public CQZ_PoolAllocated
    {
        SAppending();
        ~SAppending();
        SAppending(const SAppending&) = delete;
        SAppending& operator=(const SAppending&) = delete;

        // The followed end: its number, -1 when none was free (nothing follows then).
        bool CanBeFollowed() const { return mEndNumber >= 0; }
        int32_t& End() { return CanBeFollowed() ? CQZ_FollowedEnds::At(mEndNumber) : mOwnEnd; }

        int32_t mEndNumber;
        int32_t mOwnEnd = 0;
        // Every open run that reaches End() follows it.
        bool mFollowersSynced = false;
        TQZ_ObjectArray<CQZ_Attribute> mOpenRuns{false}; // all in the list
    };

    SAppending& Appending();
    bool FollowersSynced() const { return mAppending && mAppending->mFollowersSynced; }
    void Unsync()
    {
        if (mAppending)
            mAppending->mFollowersSynced = false;
    }

    std::unique_ptr<SAppending> mAppending; // runs may follow its end
};
