// CQZ_BenchCensus: where a laid-out document's memory goes: the heap in use, and the objects of each kind counted by walking the trees.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "BenchMemory.h"
#include "QZ_Attribute.h"
#include "QZ_Attribute_S_Link.h"
#include "QZ_BlockKinds.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_CSSStyleCaches.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Block_S_Feader.h"
#include "QZ_Content_S_Block_S_Figure.h"
#include "QZ_Content_S_Block_S_Form.h"
#include "QZ_Content_S_Block_S_List.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_Content_S_Element.h"
#include "QZ_Content_S_Element_S_Applet.h"
#include "QZ_Content_S_Element_S_Break.h"
#include "QZ_Content_S_Element_S_FormField_S_Input.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Element_S_HTab.h"
#include "QZ_Content_S_Element_S_Image.h"
#include "QZ_Content_S_Element_S_Object.h"
#include "QZ_Content_S_Element_S_Overlay.h"
#include "QZ_Content_S_Element_S_Ruler.h"
#include "QZ_Content_S_Element_S_Script.h"
#include "QZ_Content_S_Element_S_Symbol.h"
#include "QZ_Content_S_Element_S_Unknown.h"
#include "QZ_Content_S_Element_S_Variable.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Figure.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VFrame_S_Element.h"
#include "QZ_VFrame_S_Element_S_Applet.h"
#include "QZ_VFrame_S_Element_S_HorizontalRule.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_Object.h"
#include "QZ_VFrame_S_Element_S_Select.h"
#include "QZ_VFrame_S_Element_S_TextField.h"
#include "QZ_VFrame_S_Placeholder.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayout.h"
#include "QZ_VLine.h"

// The live bytes (LiveBytes) when the heap was read, and with and without the page at the end, each less
// what the census's own sets hold.
struct SQZ_BenchLive
{
    double atHeap = 0;
    double withPage = 0;
    double withoutPage = 0;
};

// Sizes are what the object takes from its allocator as the heap walk counts it: a pool block is rounded
// up to its size class, a heap block is the size asked (its header and padding are the heap's, printed
// with the pool). The walk sees what the classes let it see; what it cannot
// name (strings, selectors, sheets) is the heap in use less the kinds it counted.
class CQZ_BenchCensus
{
public:
    // A frame still to count: whether it is in a list marker and whether in a header or footer.
    struct SPendingFrame
    {
        CQZ_VFrame* frame;
        bool marker;
        bool feader;
    };
    // The classes content counts, each with its objects and bytes.
    enum ContentClass
    {
        kBlocks,
        kParagraphs,
        kInlineElements,
        kCascadeRecords,
        kCascadeSides,
        kParagraphRares,
        kContentClassCount,
    };
    enum Kind
    {
        kContent,
        kText,
        kAttributes,
        kStyleRecords,
        kComputedRecords,
        kFrames,
        kAdvances,
        kLines,
        kRuns,
        kFeaders,
        kTags,
        kKindCount,
    };

    // The bytes in use in the C library's heap (which also holds the small-block pool's chunks).
    static double HeapBytesInUse() { return HeapBytes(_USEDENTRY); }
    // The bytes of the heap's free blocks: room it holds and may give to the next requests.
    static double HeapBytesFree() { return HeapBytes(_FREEENTRY); }
    // The heap's own bytes beside the blocks in use: each one's header and its padding. The C library's walk
    // leaves them out of the block sizes, so they lie in the working set beyond the heap, growing with the
    // count of blocks the heap hands out (the pool's chunks are few; objects made with plain new are many).
    static double HeapHeaderBytes()
    {
        HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
        PROCESS_HEAP_ENTRY entry = {};
        double bytes = 0;
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbOverhead;
        return bytes;
    }
    // The heap in use less the pool's blocks given back: the bytes objects hold.
    static double LiveBytes()
    {
        double free = 0;
        for (size_t i = 0; i < CQZ_SmallBlockPool::GetClassCount(); ++i)
            free += static_cast<double>(CQZ_SmallBlockPool::CountClass(i).freeBytes);
        return HeapBytesInUse() - free;
    }
    // The bytes the kinds counted, for the split of the rest by owner.
    double GetCountedBytes() const
    {
        double counted = 0;
        for (double bytes : mBytes)
            counted += bytes;
        return counted;
    }
    // The rest by owner, from the live bytes before and after the page (document, layout and views) is
    // deleted at the end: what the page held that no kind counted (with what drawing its pages left), and
    // what outlives it (the process's caches and shared records, the C library's and Wine's own); then the
    // pool's free bytes when the heap was read (its given-back blocks and each class's room not cut yet, which
    // was never written), and what drawing gave back since (less what it kept): the four add up to the rest.
    // The census's own sets are live at both ends and count in neither.
    void PrintRestByOwner(double sourceBytes, double heapBytes, const SQZ_BenchLive& live) const
    {
        const double page = live.withPage - live.withoutPage - GetCountedBytes();
        const double poolFree = heapBytes - live.atHeap;
        const double drawing = live.atHeap - live.withPage;
        std::printf("  of which the rest by owner: the page's uncounted objects %.1f MB (%.2f), the process's own %.1f MB "
                    "(%.2f), the pool's given-back blocks and room not cut yet %.1f MB, what drawing gave back %.1f MB\n",
                    page / 1048576.0, page / sourceBytes, live.withoutPage / 1048576.0, live.withoutPage / sourceBytes,
                    poolFree / 1048576.0, drawing / 1048576.0);
    }

    // The small-block pool's chunks, what of them is free (blocks given back, room not cut yet), and the classes
    // holding the most free bytes; then the heap beside the pool, the working set beyond the heap, and the heap's
    // bytes outside the working set. The heap's and the working set's figures are read together by the caller,
    // before anything (such as a census) grows either.
    static void PrintPool(double heapBytes, double heapFree, double heapHeaders, double workingSetBytes,
                          const SQZ_BenchResident& resident)
    {
        double chunks = 0, free = 0;
        std::vector<CQZ_SmallBlockPool::SClassCensus> classes;
        for (size_t i = 0; i < CQZ_SmallBlockPool::GetClassCount(); ++i) {
            classes.push_back(CQZ_SmallBlockPool::CountClass(i));
            chunks += static_cast<double>(classes.back().chunkBytes);
            free += static_cast<double>(classes.back().freeBytes);
        }
        std::printf("  small-block pool: chunks %.1f MB, in use %.1f MB, free %.1f MB; most free:", chunks / 1048576.0,
                    (chunks - free) / 1048576.0, free / 1048576.0);
        std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.freeBytes > b.freeBytes; });
        for (size_t i = 0; i < classes.size() && i < 4; ++i)
            std::printf("%s %zu B %.1f of %.1f MB", i ? "," : "", classes[i].blockSize, classes[i].freeBytes / 1048576.0,
                        classes[i].chunkBytes / 1048576.0);
        std::printf("\n  heap beside the pool: in use %.1f MB, free %.1f MB; working set beyond the heap %.1f MB, of which the "
                    "heap's block headers %.1f MB\n",
                    (heapBytes - chunks) / 1048576.0, heapFree / 1048576.0, (workingSetBytes - heapBytes - heapFree) / 1048576.0,
                    heapHeaders / 1048576.0);
        std::printf("  resident: images %.1f MB (the program's %.1f MB), mapped files %.1f MB, private %.1f MB (outside the "
                    "heap %.1f MB), outside the process's regions %.1f MB\n",
                    resident.image / 1048576.0, resident.programImage / 1048576.0, resident.mapped / 1048576.0,
                    resident.privateBytes / 1048576.0, resident.privateOutsideHeap / 1048576.0,
                    (workingSetBytes - resident.image - resident.mapped - resident.privateBytes) / 1048576.0);
        // Room the pool has not cut from its chunks and slabs was never written: the heap counts it in use, the
        // working set does not. Most of the pool's free bytes are that room, one chunk's tail in each class.
        const double heapResident = resident.privateBytes - resident.privateOutsideHeap;
        std::printf("  the heap's bytes outside the working set (never written): %.1f MB\n",
                    (heapBytes + heapFree - heapResident) / 1048576.0);
    }

    // A list marker's or template prefix's block hangs off its element, outside the children: it and
    // what it holds count in their kinds and in the markers' line too.
    void CountDocument(CQZ_HTMLDocument& document)
    {
        std::vector<std::pair<CQZ_Content*, bool>> pending;
        for (int32_t i = 0; i < document.GetContentCount(); ++i)
            pending.emplace_back(document.GetContentAt(i), false);
        while (!pending.empty()) {
            const auto [content, marker] = pending.back();
            pending.pop_back();
            const double before = Total();
            CountContent(*content, marker, pending);
            if (marker)
                mMarkerDocument += Total() - before;
            if (CQZ_Content* prefix = content->GetPrefixBlock()) {
                ++mMarkers;
                pending.emplace_back(prefix, true);
            }
        }
        CountSharedRecords();
    }

    // Every frame under a header or footer page frame, with its lines, runs and advances, counts as
    // the headers' and footers' own kind. A frame that pages share counts once. The pages' furniture
    // is the pages, their page frames and what the headers and footers hold.
    void CountLayout(CQZ_VLayout& layout)
    {
        std::vector<SPendingFrame> pending;
        for (int32_t i = 0; i < layout.GetPageCount(); ++i)
            pending.push_back({layout.GetPage(i), false, false});
        std::unordered_set<const CQZ_VFrame*> shared;
        while (!pending.empty()) {
            const SPendingFrame next = pending.back();
            pending.pop_back();
            if (next.frame->IsBox() && static_cast<CQZ_VFrame_S_Box*>(next.frame)->IsShared() &&
                !shared.insert(next.frame).second)
                continue;
            mInFeader = next.feader || IsFeaderFlow(*next.frame);
            const double before = Total();
            CountFrame(*next.frame, next.marker, pending);
            if (next.marker)
                mMarkerLayout += Total() - before;
            if (mInFeader || next.frame->IsPage() || (next.frame->IsPageFrame() && !next.frame->IsFlowPageFrame()))
                mFurniture += Total() - before;
        }
        mInFeader = false;
        mPages += layout.GetPageCount();
    }

    // One line per kind: its objects, bytes and bytes per source byte; then the heap's rest.
    void Print(double sourceBytes, double heapBytes) const
    {
        static const char* const kNames[kKindCount] = {"content",       "paragraph text",   "text attributes",
                                                       "style records", "computed records", "frames",
                                                       "advances",      "lines",            "runs, packed lines",
                                                       "header, footer frames", "tags"};
        double counted = 0;
        std::printf("ours: objects by kind (bytes per source byte):\n");
        for (int kind = 0; kind < kKindCount; ++kind) {
            counted += mBytes[kind];
            std::printf("  %-26s %10.0f objects %8.1f MB %6.2f\n", kNames[kind], mCounts[kind], mBytes[kind] / 1048576.0,
                        mBytes[kind] / sourceBytes);
        }
        std::printf("  %-26s %10s         %8.1f MB %6.2f\n", "strings, sheets, rest", "", (heapBytes - counted) / 1048576.0,
                    (heapBytes - counted) / sourceBytes);
        std::printf("  %-26s %10s         %8.1f MB %6.2f\n", "heap in use", "", heapBytes / 1048576.0, heapBytes / sourceBytes);
        static const char* const kClassNames[kContentClassCount] = {"blocks", "paragraphs", "inline elements",
                                                                    "cascade records", "side records",
                                                                    "paragraph rare records"};
        std::printf("  of which content:");
        for (int c = 0; c < kContentClassCount; ++c)
            std::printf("%s %s %.0f (%.1f MB)", c ? "," : "", kClassNames[c], mClassCounts[c], mClassBytes[c] / 1048576.0);
        std::printf("\n");
        std::printf("  of which list markers and prefixes: %.0f, document side %.1f MB, frames, lines and runs %.1f MB\n",
                    mMarkers, mMarkerDocument / 1048576.0, mMarkerLayout / 1048576.0);
        std::printf("  of which frames' content paths: %.0f in blocks, %.1f MB; %.0f frames keep theirs in the frame\n",
                    static_cast<double>(mPaths.size()), mPathBytes / 1048576.0, mPathsInFrames);
        std::printf("  of which frames by kind (count, MB, with an auxiliary record):");
        for (const auto& [kind, tally] : mFrameClasses)
            std::printf(" %d: %.0f %.2f %.0f;", kind, tally.count, tally.bytes / 1048576.0, tally.auxiliaries);
        std::printf("\n");
        std::printf("  of which page furniture (pages, their page frames, headers and footers): %.2f MB, "
                    "%.0f bytes a page\n",
                    mFurniture / 1048576.0, mPages > 0 ? mFurniture / mPages : 0.0);
    }

private:
    static double HeapBytes(int useFlag)
    {
        _HEAPINFO entry = {};
        double bytes = 0;
        while (_heapwalk(&entry) == _HEAPOK)
            if (entry._useflag == useFlag)
                bytes += static_cast<double>(entry._size);
        return bytes;
    }

    double Total() const
    {
        double total = 0;
        for (double bytes : mBytes)
            total += bytes;
        return total;
    }

    void CountContent(CQZ_Content& content, bool marker, std::vector<std::pair<CQZ_Content*, bool>>& pending)
    {
        CountCascade(content.GetElementStyle());
        CountTag(content.GetTagObject());
        if (content.IsParagraph()) {
            std::vector<CQZ_Content*> elements;
            CountParagraph(static_cast<CQZ_Content_S_Paragraph&>(content), elements);
            for (CQZ_Content* element : elements)
                pending.emplace_back(element, marker);
            return;
        }
        if (content.IsBlock())
            AddContent(kBlocks, Pool(ContentSize(content)) +
                                    ListBytes(static_cast<CQZ_Content_S_Block&>(content).GetChildListBytes()));
        else
            AddContent(kInlineElements, Pool(ContentSize(content)));
        for (int32_t i = 0; i < content.GetChildCount(); ++i)
            pending.emplace_back(content.GetChildAt(i), marker);
    }

    // A list marker's or template prefix's frame hangs off its element's frame, outside the children.
    void CountFrame(CQZ_VFrame& frame, bool marker, std::vector<SPendingFrame>& pending)
    {
        const double own = Pooled(FrameSize(frame)) + PathBytes(frame);
        Add(kFrames, own);
        // Kinds in markers count from 100, in headers and footers from 200.
        SClassTally& tally = mFrameClasses[frame.GetKind() + (marker ? 100 : 0) + (mInFeader ? 200 : 0)];
        ++tally.count;
        tally.bytes += own;
        if (frame.HasAuxiliary()) {
            ++tally.auxiliaries;
            Add(kFrames, Pool(sizeof(CQZ_VFrameAuxiliary)), 0);
            tally.bytes += Pool(sizeof(CQZ_VFrameAuxiliary));
        }
        if (CQZ_VFrame* prefix = frame.GetPrefixFrame())
            pending.push_back({prefix, true, mInFeader});
        if (frame.IsText()) {
            CountLines(static_cast<CQZ_VFrame_S_Text&>(frame), marker, pending);
            return;
        }
        if (!frame.IsBox())
            return;
        auto& box = static_cast<CQZ_VFrame_S_Box&>(frame);
        Add(kFrames, ListBytes(box.GetChildBlockBytes()));
        for (int32_t i = 0; i < box.GetChildCount(); ++i)
            pending.push_back({box.GetChild(i), marker, mInFeader});
    }

    static double Pooled(size_t bytes) { return static_cast<double>((bytes + 15) / 16 * 16); }
    // A pointer array keeps a capacity of one in place, and more in a pool block.
    static double SlotBytes(int32_t capacity) { return capacity > 1 ? Pool(capacity * sizeof(void*)) : 0; }
    static double ListBytes(size_t bytes) { return bytes ? Pool(bytes) : 0; }
    static double Heap(size_t bytes) { return static_cast<double>(bytes); }
    // A block of the small-block pool, or of the heap above its largest class.
    static double Pool(size_t bytes)
    {
        return bytes > CQZ_SmallBlockPool::kLargest ? Heap(bytes) : static_cast<double>(CQZ_SmallBlockPool::GetBlockSize(bytes));
    }

    // Each frame class's size by its kind, as the factory makes them.
    template <class... T>
    static std::map<int32_t, size_t> FrameSizes()
    {
        return {{T::kKind, sizeof(T)}...};
    }

    static size_t FrameSize(const CQZ_VFrame& frame)
    {
        static const std::map<int32_t, size_t> sizes =
            FrameSizes<CQZ_VFrame_S_Text, CQZ_VFrame_S_Box_S_PageFrame, CQZ_VFrame_S_Box_S_Page, CQZ_VFrame_S_Box_S_Block,
                       CQZ_VFrame_S_Box_S_Figure, CQZ_VFrame_S_Box_S_Table, CQZ_VFrame_S_Box_S_TableRow,
                       CQZ_VFrame_S_Box_S_TableCell, CQZ_VFrame_S_Box_S_TablePart, CQZ_VFrame_S_Element,
                       CQZ_VFrame_S_Element_S_HorizontalRule, CQZ_VFrame_S_Element_S_Applet, CQZ_VFrame_S_Element_S_Image,
                       CQZ_VFrame_S_Element_S_Select, CQZ_VFrame_S_Element_S_TextField, CQZ_VFrame_S_Element_S_Label,
                       CQZ_VFrame_S_Element_S_Icon, CQZ_VFrame_S_Element_S_Object, CQZ_VFrame_S_Placeholder>();
        const auto found = sizes.find(frame.GetKind());
        if (found != sizes.end())
            return found->second;
        return frame.IsBox() ? sizeof(CQZ_VFrame_S_Box) : sizeof(CQZ_VFrame);
    }

    // Each content class's size by its type code, as the factory makes them.
    static size_t ContentSize(const CQZ_Content& content)
    {
        static const std::map<int32_t, size_t> sizes = {
            {kTypeAddress, sizeof(CQZ_Content_S_Block_S_Address)},
            {kTypeBanner, sizeof(CQZ_Content_S_Block_S_Banner)},
            {kTypeBody, sizeof(CQZ_Content_S_Block_S_Body)},
            {kTypeBlockquote, sizeof(CQZ_Content_S_Block_S_Blockquote)},
            {kTypeCaption, sizeof(CQZ_Content_S_Block_S_Caption)},
            {kTypeCredit, sizeof(CQZ_Content_S_Block_S_Credit)},
            {kTypeFootnote, sizeof(CQZ_Content_S_Block_S_Footnote)},
            {kTypeMarquee, sizeof(CQZ_Content_S_Block_S_Marquee)},
            {kTypePreformatted, sizeof(CQZ_Content_S_Block_S_Preformatted)},
            {kTypeNumberedList, sizeof(CQZ_Content_S_Block_S_List_S_Numbered)},
            {kTypeBulletList, sizeof(CQZ_Content_S_Block_S_List_S_Bullet)},
            {kTypeDirectoryList, sizeof(CQZ_Content_S_Block_S_List_S_Directory)},
            {kTypeMenuList, sizeof(CQZ_Content_S_Block_S_List_S_Menu)},
            {kTypeDefinitionList, sizeof(CQZ_Content_S_Block_S_List_S_Definition)},
            {kTypeListItem, sizeof(CQZ_Content_S_Block_S_ListItem)},
            {kTypeDefinition, sizeof(CQZ_Content_S_Block_S_Definition)},
            {kTypeNote, sizeof(CQZ_Content_S_Block_S_Note)},
            {kTypeForm, sizeof(CQZ_Content_S_Block_S_Form)},
            {kTypeDiv, sizeof(CQZ_Content_S_Block_S_Div)},
            {kTypeFigure, sizeof(CQZ_Content_S_Block_S_Figure)},
            {kTypePlain, sizeof(CQZ_Content_S_Block_S_Plain)},
            {kTypeListing, sizeof(CQZ_Content_S_Block_S_Listing)},
            {kTypeTable, sizeof(CQZ_Content_S_Block_S_Table)},
            {kTypeTableRow, sizeof(CQZ_Content_S_Block_S_TableRow)},
            {kTypeTableCell, sizeof(CQZ_Content_S_Block_S_TableCell)},
            {kTypeTableBody, sizeof(CQZ_Content_S_Block_S_TablePart_S_Body)},
            {kTypeTableFooter, sizeof(CQZ_Content_S_Block_S_TablePart_S_Footer)},
            {kTypeTableHead, sizeof(CQZ_Content_S_Block_S_TablePart_S_Head)},
            {kTypeXmp, sizeof(CQZ_Content_S_Block_S_Xmp)},
            {kTypePrefix, sizeof(CQZ_Content_S_Block_S_Prefix)},
            {kTypeFeader, sizeof(CQZ_Content_S_Block_S_Feader)},
            {kTypeCenter, sizeof(CQZ_Content_S_Block_S_Center)},
            {kTypeRuler, sizeof(CQZ_Content_S_Element_S_Ruler)},
            {kTypeOverlay, sizeof(CQZ_Content_S_Element_S_Overlay)},
            {kTypeApplet, sizeof(CQZ_Content_S_Element_S_Applet)},
            {kTypeInput, sizeof(CQZ_Content_S_Element_S_FormField_S_Input)},
            {kTypeSelect, sizeof(CQZ_Content_S_Element_S_FormField_S_Select)},
            {kTypeTextArea, sizeof(CQZ_Content_S_Element_S_FormField_S_TextArea)},
            {kTypeHTab, sizeof(CQZ_Content_S_Element_S_HTab)},
            {kTypeSymbol, sizeof(CQZ_Content_S_Element_S_Symbol)},
            {kTypeImage, sizeof(CQZ_Content_S_Element_S_Image)},
            {kTypeUnknownChar, sizeof(CQZ_Content_S_Element_S_Unknown_S_Char)},
            {kTypeUnknownTag, sizeof(CQZ_Content_S_Element_S_Unknown_S_Tag)},
            {kTypeBreak, sizeof(CQZ_Content_S_Element_S_Break)},
            {kTypeVariable, sizeof(CQZ_Content_S_Element_S_Variable)},
            {kTypeObject, sizeof(CQZ_Content_S_Element_S_Object)},
            {kTypeScript, sizeof(CQZ_Content_S_Element_S_Script)},
        };
        const auto found = sizes.find(content.GetType());
        if (found != sizes.end())
            return found->second;
        return content.IsBlock() ? sizeof(CQZ_Content_S_Block) : sizeof(CQZ_Content_S_Element);
    }

    // The frames of one element share one path: a pool block, or nothing beyond the frame's own word.
    double PathBytes(const CQZ_VFrame& frame)
    {
        const CQZ_SharedPath& path = frame.GetSharedContentPath();
        const size_t bytes = path.GetBlockBytes();
        if (path.GetIdentity() == 0)
            return 0;
        if (bytes == 0) {
            ++mPathsInFrames;
            return 0;
        }
        if (!mPaths.insert(path.GetIdentity()).second)
            return 0;
        mPathBytes += Pool(bytes);
        return Pool(bytes);
    }

    static bool IsFeaderFlow(const CQZ_VFrame& frame)
    {
        return frame.IsPageFrame() && (frame.GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader ||
                                       frame.GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter);
    }

    void AddContent(ContentClass contentClass, double bytes)
    {
        Add(kContent, bytes, contentClass == kCascadeRecords || contentClass == kCascadeSides || contentClass == kParagraphRares ? 0 : 1);
        mClassBytes[contentClass] += bytes;
        ++mClassCounts[contentClass];
    }

    void Add(Kind kind, double bytes, double count = 1)
    {
        if (mInFeader && (kind == kFrames || kind == kAdvances || kind == kLines || kind == kRuns))
            kind = kFeaders;
        mBytes[kind] += bytes;
        mCounts[kind] += count;
    }

    // Computed records of every kind, complete declaration lists, styles and built style runs are
    // held once in the process's tables, whoever reads them.
    void CountSharedRecords()
    {
        int32_t records = 0;
        size_t bytes = 0;
        CQZ_CSSSharedDeclarations::CountShared(records, bytes);
        Add(kStyleRecords, static_cast<double>(bytes) + records * 16.0, records);
        CQZ_CSSSharedStyles::CountShared(records, bytes);
        Add(kStyleRecords, records > 0 ? Pooled(bytes / records) * records : 0, records);
        CQZ_CSSStyleRuns::CountHeld(records, bytes);
        Add(kStyleRecords, static_cast<double>(bytes), records);
        TQZ_CSSSharedRecords<CQZ_CSSComputedBox>::CountRecords(records, bytes);
        Add(kComputedRecords, static_cast<double>(bytes), records);
        TQZ_CSSSharedRecords<CQZ_CSSComputedTable>::CountRecords(records, bytes);
        Add(kComputedRecords, static_cast<double>(bytes), records);
        TQZ_CSSSharedRecords<CQZ_CSSComputedText>::CountRecords(records, bytes);
        Add(kComputedRecords, static_cast<double>(bytes), records);
        TQZ_CSSSharedRecords<CQZ_CSSComputedLayout>::CountRecords(records, bytes);
        Add(kComputedRecords, static_cast<double>(bytes), records);
        TQZ_CSSSharedRecords<CQZ_CSSComputedColor>::CountRecords(records, bytes);
        Add(kComputedRecords, static_cast<double>(bytes), records);
    }

    // An element's own computed style, made at its first cascade, and the side record of those that keep a
    // path (counted too), gathered lists or a list of their own.
    void CountCascade(CQZ_CSSElementStyle& style)
    {
        if (style.HasSideRecord())
            AddContent(kCascadeSides, Pool(style.GetSideRecordSize()));
        if (style.HasSelectorPath())
            Add(kContent, Pooled(sizeof(CQZ_CSSSelector)), 0);
        // A held style is the process's, counted once with its table.
        if (!style.HasComputedStyle() || style.IsComputedStyleHeld())
            return;
        AddContent(kCascadeRecords, Pool(sizeof(CQZ_CSSComputedStyle)));
        CountStyle(style.GetComputedStyle());
    }

    // The computed style's own list of borrowed declarations (a list the process shares is counted
    // once, with the tables; its computed records are all the tables'). Style runs read styles the
    // process shares, counted with the tables.
    void CountStyle(const CQZ_CSSComputedStyle& style)
    {
        if (style.GetProperties().GetSize() > 0 && !style.HasSharedDeclarations())
            Add(kStyleRecords, Pooled(style.GetProperties().GetCapacity() * sizeof(void*)));
    }

    void CountParagraph(CQZ_Content_S_Paragraph& paragraph, std::vector<CQZ_Content*>& pending)
    {
        AddContent(kParagraphs, Pool(sizeof(CQZ_Content_S_Paragraph)));
        Add(kText, Pool(paragraph.GetText().GetBlockBytes()), 0);
        Add(kAttributes, ListBytes(paragraph.GetAttributes().GetBlockBytes()), 0);
        if (const size_t rare = paragraph.GetRareBytes())
            AddContent(kParagraphRares, Pool(rare));
        for (int32_t i = 0; i < paragraph.GetAttributes().GetSize(); ++i) {
            const CQZ_Attribute& run = *paragraph.GetAttributeAt(i);
            const bool link = run.GetType() == CQZ_Attribute::kTypeLink;
            Add(kAttributes, Pool(link ? sizeof(CQZ_Attribute_S_Link) : sizeof(CQZ_Attribute)));
            CountTag(run.GetTagObject());
            // Runs spelt alike hold one style: each is counted once.
            if (run.HasElementStyle() && mRunStyles.insert(&run.GetElementStyle()).second)
                Add(kAttributes, Pool(CQZ_SharedRunStyle::GetBlockSize()), 0);
        }
        const CQZ_CSSStyleRuns* caches[] = {&paragraph.GetStyleRuns(), paragraph.GetFirstLineRuns()};
        for (const CQZ_CSSStyleRuns* runs : caches) {
            if (!runs)
                continue;
            if (runs->GetOwnBlockBytes() > 0)
                Add(kStyleRecords, Pooled(runs->GetOwnBlockBytes()), 0);
        }
        for (int32_t i = 0; i < paragraph.GetElementCount(); ++i)
            pending.push_back(paragraph.GetNthElement(i));
    }

    // A run's record and its display text; an inline object's or float's frame hangs off its run,
    // outside the children, and is walked as a frame.
    void CountRunRecord(const CQZ_VRunExtra& record, bool marker, std::vector<SPendingFrame>& pending)
    {
        Add(kRuns, Pooled(sizeof(CQZ_VRunExtra)));
        if (record.moDisplayText)
            Add(kRuns, Heap((std::wcslen(record.moDisplayText) + 1) * sizeof(wchar_t)), 0);
        if (record.moObject)
            pending.push_back({record.moObject, marker, mInFeader});
    }

    void CountLines(const CQZ_VFrame_S_Text& frame, bool marker, std::vector<SPendingFrame>& pending)
    {
        // A packed frame's runs, pairs and advances, and its lines unless an inline object keeps
        // them, are its block (reading them would unpack it); the block hands over its run records.
        struct SVisit
        {
            CQZ_BenchCensus* census;
            bool marker;
            std::vector<SPendingFrame>* pending;
        } visit{this, marker, &pending};
        auto countRecord = [](const CQZ_VRunExtra& record, void* data) {
            auto* on = static_cast<SVisit*>(data);
            on->census->CountRunRecord(record, on->marker, *on->pending);
        };
        if (frame.HoldsLinesPacked()) {
            Add(kRuns, Pooled(frame.GetPackedBytes()), 0);
            frame.VisitPackedRunRecords(countRecord, &visit);
            return;
        }
        const TQZ_ObjectArray<CQZ_VLine>& lines = frame.GetLines();
        // The array itself is made only for a frame that keeps lines.
        if (lines.GetSize() > 0)
            Add(kLines, Heap(sizeof(TQZ_ObjectArray<CQZ_VLine>)), 0);
        Add(kLines, SlotBytes(lines.GetCapacity()), 0);
        if (frame.IsPacked()) {
            Add(kRuns, Pooled(frame.GetPackedBytes()), 0);
            frame.VisitPackedRunRecords(countRecord, &visit);
            for (int32_t i = 0; i < lines.GetSize(); ++i)
                Add(kLines, Pooled(sizeof(CQZ_VLine)));
            return;
        }
        Add(kAdvances, Heap(static_cast<size_t>(frame.GetLastIndex() - frame.GetFirstIndex() + 1) * sizeof(float)), 0);
        for (int32_t i = 0; i < lines.GetSize(); ++i) {
            const CQZ_VLine& line = *lines.GetAt(i);
            // A filled line's arrays hold their records exactly.
            Add(kLines, Pooled(sizeof(CQZ_VLine)) + Pooled(line.GetMetricPairCount() * sizeof(CQZ_VMetricPair)));
            Add(kRuns, Pooled(line.GetRunCapacity() * sizeof(CQZ_VRun)), 0);
            for (int32_t r = 0; r < line.GetRunCount(); ++r) {
                if (const CQZ_VRunExtra* record = line.GetRun(r)->moExtra)
                    CountRunRecord(*record, marker, pending);
            }
        }
    }

    // A tag held in common counts once: its record, its attributes' block (at least: its room beyond them is
    // the tag's own), and once each the texts of its name and of its attributes' names and values, with the
    // value records of values with arguments (the tag holds a plain value as its text; the few plain values
    // held as objects for changes in place are left out).
    void CountTag(const CQZ_HTMLTag* tag)
    {
        if (!tag || !mTags.insert(tag).second)
            return;
        Add(kTags, Pool(sizeof(CQZ_HTMLTag)));
        Add(kTags, Pool(static_cast<size_t>(tag->GetAttributeCount()) * 2 * sizeof(void*)) + StringBytes(tag->GetName()), 0);
        for (int32_t i = 0; i < tag->GetAttributeCount(); ++i) {
            Add(kTags, StringBytes(tag->GetAttributeNameAt(i)) + StringBytes(tag->GetAttributeTextAt(i)), 0);
            if (tag->AttributeHasArgumentsAt(i)) {
                std::unique_ptr<CQZ_CSSValue> value(tag->CopyAttributeValueAt(i));
                CountValue(*value);
            }
        }
    }

    void CountValue(const CQZ_CSSValue& value)
    {
        Add(kTags, Pool(sizeof(CQZ_CSSValue)) + StringBytes(value.GetText()), 0);
        if (!value.HasArguments())
            return;
        Add(kTags, Pool(sizeof(TQZ_ObjectArray<CQZ_CSSValue>)) + SlotBytes(value.GetArgumentCount()), 0);
        for (int32_t i = 0; i < value.GetArgumentCount(); ++i)
            CountValue(*value.GetArgument(i));
    }

    // A text's block once, however many strings share it.
    double StringBytes(const CQZ_String& text)
    {
        if (text.IsSharedEmpty() || !mStrings.insert(text.GetText()).second)
            return 0;
        const auto* header =
            reinterpret_cast<const QZ_StringHeader*>(reinterpret_cast<const char*>(text.GetText()) - sizeof(QZ_StringHeader));
        return Pool(sizeof(QZ_StringHeader) + (static_cast<size_t>(header->mCapacity) + 1) * sizeof(wchar_t));
    }

    // Frames of each kind: how many, their bytes (with their auxiliary records) and how many have one.
    struct SClassTally
    {
        double count = 0;
        double bytes = 0;
        double auxiliaries = 0;
    };
    std::map<int32_t, SClassTally> mFrameClasses;
    double mBytes[kKindCount] = {};
    double mCounts[kKindCount] = {};
    double mClassBytes[kContentClassCount] = {};
    double mClassCounts[kContentClassCount] = {};
    double mMarkers = 0;
    double mMarkerDocument = 0;
    double mMarkerLayout = 0;
    std::unordered_set<uint64_t> mPaths;
    double mPathsInFrames = 0;
    std::unordered_set<const CQZ_CSSElementStyle*> mRunStyles;
    std::unordered_set<const CQZ_HTMLTag*> mTags;
    std::unordered_set<const wchar_t*> mStrings;
    double mPathBytes = 0;
    double mFurniture = 0;
    double mPages = 0;
    bool mInFeader = false;
};
