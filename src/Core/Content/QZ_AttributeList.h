// CQZ_AttributeList: a paragraph's flat list of text attribute runs and the operations on all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_FollowedEnds.h"
#include "QZ_ObjectArray.h"
#include "QZ_ObjectWordList.h"
#include "QZ_SmallBlockPool.h"

class CQZ_Attribute;
class CQZ_ExportContext;
class CQZ_ICFWriter;

// The list owns its runs and copying it clones them. A page holds a list in each paragraph, mostly of
// none or one run: the runs are a CQZ_ObjectWordList, one word.
// Appending at the end is the parser's path: the open runs that reach the end follow it through
// a numbered CQZ_FollowedEnds entry, so an appended character costs the same under any number of
// open runs. The runs the parser opens are also kept on a stack in the order they opened, so that
// an end tag finds its run at the top whatever lies below; a run removed from the list leaves the
// stack with it. The end and the stack sit in an SAppending record that the list's owner keeps
// while it appends and hands to every operation below that changes the runs (null without one):
// a parsed page keeps a list for each paragraph, and few of them are appended to again, so the
// list itself keeps no word for it. Runs added or shifted through the list are walked again at
// the next append.
class CQZ_AttributeList
{
public:
    // The parse's record of a list it appends to. Most paragraphs of a page hold at most one open
    // run at a time (a link, an emphasis): the stack keeps the first in place, so that opening one
    // takes no block.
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

        // The latest opened run of the type still open at the end, or null.
        CQZ_Attribute* FindOpenRun(int32_t type, int32_t end) const;
        // Closes the run and takes it off the stack.
        void CloseOpenRun(CQZ_Attribute* run);
    };

    CQZ_AttributeList() = default;
    CQZ_AttributeList(const CQZ_AttributeList& other) { CopyRuns(other); }
    CQZ_AttributeList& operator=(const CQZ_AttributeList& other);
    ~CQZ_AttributeList();

    int32_t GetSize() const { return mRuns.GetSize(); }
    CQZ_Attribute* GetRun(int32_t index) const;
    // The index of the run, -1 when the list does not hold it.
    int32_t Find(const CQZ_Attribute* run) const;
    // Room for `capacity` runs, never fewer than there are.
    void SetCapacity(int32_t capacity) { mRuns.SetCapacity(capacity); }
    // The bytes the runs' pointers take beside the list's word.
    size_t GetBlockBytes() const { return mRuns.GetBlockBytes(); }
    // A run that followed another list's end takes that end over first; an open run that
    // reaches the followed end follows it at once.
    void AddRun(CQZ_Attribute* run, SAppending* appending);
    // Adds a run the parser opens at the end; the record is made when there is none.
    void AddOpenRun(CQZ_Attribute* run, std::unique_ptr<SAppending>& appending);
    // The runs keep their ends as their own, and the record goes.
    void ForgetOpenRuns(std::unique_ptr<SAppending>& appending);
    // Removing without deleting; the runs leave the open stack too.
    void RemoveAt(int32_t index, int32_t count, SAppending* appending);

    void ShiftAllForInsert(int32_t position, bool extend, SAppending* appending);
    // `count` characters appended from the position on: open runs that reach it take them in. The
    // record is made when there is none.
    void ExtendOpenAtEnd(int32_t position, int32_t count, std::unique_ptr<SAppending>& appending);
    // Every run keeps its end as its own again (when the paragraph is parsed).
    void StopFollowing(SAppending* appending);
    // Removes and deletes the runs the deletion empties away; true when any went.
    bool RemoveAtDelete(int32_t position, SAppending* appending);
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
    void CopyRuns(const CQZ_AttributeList& other);
    void ExtendOpenAtEnd(int32_t position, SAppending& appending);
    static void Unsync(SAppending* appending)
    {
        if (appending)
            appending->mFollowersSynced = false;
    }

    TQZ_ObjectWordList<CQZ_Attribute> mRuns;
};
