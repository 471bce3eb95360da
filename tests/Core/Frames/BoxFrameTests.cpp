// Tests of the box frame's answers from its children: indices, fragments, baselines, visits and the order it draws them in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "TestSupport.h"

namespace {

// A frame that writes its name into a shared record when it is drawn or visited.
class CQZ_TestRecordingFrame : public CQZ_VFrame
{
public:
    CQZ_TestRecordingFrame(const char* name, std::vector<std::string>& record) : mName(name), mRecord(record) {}

    void Draw(CQZ_VFrameContext_S_Drawing&) override { mRecord.push_back(mName); }
    void VisitSubtree(void*) override { mRecord.push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>& mRecord;
};

// A frame of one flow layer (1 body, 2 header, 3 footer) showing an index range.
class CQZ_TestLayerFrame : public CQZ_VFrame
{
public:
    CQZ_TestLayerFrame(int32_t layer, int32_t first, int32_t last, bool valid) : mLayer(layer)
    {
        SetIndexRange(first, last);
        SetFlag(kValid, valid);
    }

    int32_t GetLayer() const override { return mLayer; }

private:
    int32_t mLayer;
};

CQZ_VFrame* SubFrame(int32_t layer, int32_t first, int32_t last, bool valid = true)
{
    return new CQZ_TestLayerFrame(layer, first, last, valid);
}

// A frame that counts its deletion.
class CQZ_TestCountedFrame : public CQZ_VFrame
{
public:
    CQZ_TestCountedFrame(int32_t index, int32_t& deleted) : mDeleted(deleted) { SetIndexRange(index, index); }
    ~CQZ_TestCountedFrame() override { ++mDeleted; }

private:
    int32_t& mDeleted;
};

// The children's indices in order, or -1 for a child the box does not find at its place.
std::vector<int32_t> ChildIndices(const CQZ_VFrame_S_Box& box)
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        indices.push_back(box.GetChildIndex(box.GetChild(i)) == i ? box.GetChild(i)->GetFirstIndex() : -1);
    return indices;
}

std::vector<int32_t> Counting(int32_t from, int32_t to)
{
    std::vector<int32_t> indices;
    for (int32_t i = from; i < to; ++i)
        indices.push_back(i);
    return indices;
}

} // namespace

TEST(BoxFrame, WithoutChildrenAnswersFromItself)
{
    CQZ_VFrame_S_Box_S_Block box;
    box.SetIndexRange(7, 9);
    box.SetRect(CQZ_Rect(0, 12, 100, 35));
    EXPECT_EQ(0, box.GetFirstIndex());
    EXPECT_EQ(7, box.GetLastIndex()) << "the stored first index";
    EXPECT_TRUE(box.ComputeIsLastFragment());
    EXPECT_FLOAT_EQ(35, box.GetBaseline());
    EXPECT_FLOAT_EQ(47, box.GetBaselineInParent());
}

// One child is kept in the list's word, two to four trimmed in a block of their own, more after a count:
// each form keeps the order, and the box deletes what it drops and, at its end, the rest.
TEST(BoxFrame, ChildrenKeepTheirOrderAndAreDeletedOnceInEveryFormOfTheList)
{
    for (int32_t count : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(count);
        int32_t deleted = 0;
        {
            CQZ_VFrame_S_Box_S_Block box;
            for (int32_t i = 0; i < count; ++i)
                box.AppendChild(new CQZ_TestCountedFrame(i, deleted));
            EXPECT_EQ(Counting(0, count), ChildIndices(box));
            box.TrimChildren();
            EXPECT_EQ(Counting(0, count), ChildIndices(box)) << "trimmed";
            const int32_t kept = count / 2;
            box.DeleteChildrenFrom(kept);
            EXPECT_EQ(count - kept, deleted);
            EXPECT_EQ(Counting(0, kept), ChildIndices(box)) << "after deleting the last ones";
            box.AppendChild(new CQZ_TestCountedFrame(kept, deleted));
            EXPECT_EQ(Counting(0, kept + 1), ChildIndices(box)) << "after appending again";
        }
        EXPECT_EQ(count + 1, deleted);
    }
}

TEST(BoxFrame, SubFrameChildrenLeaveHeadersFootersAndInvalidFramesOut)
{
    CQZ_VFrame_S_Box_S_Block box;
    box.SetBoxFlag(CQZ_VFrame_S_Box::kSubFrameChildren, true);
    box.AppendChild(SubFrame(2, 100, 101));
    box.AppendChild(SubFrame(1, 1, 2, false));
    box.AppendChild(SubFrame(1, 5, 8));
    box.AppendChild(SubFrame(1, 9, 12));
    box.AppendChild(SubFrame(1, 20, 30, false));
    box.AppendChild(SubFrame(3, 200, 201));
    EXPECT_EQ(5, box.GetFirstIndex());
    EXPECT_EQ(12, box.GetLastIndex());

    box.GetChild(3)->SetFlag(CQZ_VFrame::kLastFragment, true);
    EXPECT_TRUE(box.ComputeIsLastFragment()) << "the last valid body frame decides";
    box.GetChild(3)->SetFlag(CQZ_VFrame::kLastFragment, false);
    box.GetChild(5)->SetFlag(CQZ_VFrame::kLastFragment, true);
    EXPECT_FALSE(box.ComputeIsLastFragment()) << "not the footer";
}

TEST(BoxFrame, TablesDoNotPassVisitsOn)
{
    for (bool table : {false, true}) {
        SCOPED_TRACE(table);
        std::vector<std::string> record;
        std::unique_ptr<CQZ_VFrame_S_Box> box(table ? static_cast<CQZ_VFrame_S_Box*>(new CQZ_VFrame_S_Box_S_Table)
                                                    : new CQZ_VFrame_S_Box_S_Block);
        box->AppendChild(new CQZ_TestRecordingFrame("a", record));
        box->AppendChild(new CQZ_TestRecordingFrame("b", record));
        box->VisitSubtree(nullptr);
        EXPECT_EQ((table ? std::vector<std::string>{} : std::vector<std::string>{"a", "b"}), record);
    }
}

// Children in layout order: a float first, in-flow frames, and absolute frames of several
// z-indices; the box draws those behind, the flow, the floats, then those in front, lowest first.
TEST(BoxFrame, DrawsBehindThenFlowThenFloatsThenFrontByZIndex)
{
    CQZ_TestLayoutContext layout;
    struct Child
    {
        const char* mName;
        const wchar_t* mZIndex; // null: in flow
        bool mFloating;
    } children[] = {
        {"float", nullptr, true}, {"z5", L"5", false},  {"flow1", nullptr, false}, {"z-1", L"-1", false},
        {"z2", L"2", false},      {"z0", L"0", false},  {"flow2", nullptr, false}, {"z-3", L"-3", false},
    };
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(kTypeBody));
    std::vector<std::string> record;
    CQZ_VFrame_S_Box_S_Block box;
    for (const Child& c : children) {
        CQZ_Content* element = QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"position", L"absolute"}, {L"z-index", c.mZIndex ? c.mZIndex : L"0"}});
        body->AppendChild(element);
        auto* frame = QZ_FrameOn(new CQZ_TestRecordingFrame(c.mName, record), element);
        frame->SetFlag(CQZ_VFrame::kAbsolute, c.mZIndex != nullptr);
        frame->SetFlag(CQZ_VFrame::kFloating, c.mFloating);
        box.AppendChild(frame);
    }
    body->RenumberChildren();
    box.SortOutOfFlowChildren(layout.mContext);
    ASSERT_EQ(2, box.GetBackList().GetSize());
    ASSERT_EQ(3, box.GetFrontList().GetSize());

    CQZ_VFrameContext_S_Drawing drawing(&layout.mDocumentContext);
    drawing.SetPrinting(true);
    box.Draw(drawing);
    EXPECT_EQ((std::vector<std::string>{"z-3", "z-1", "flow1", "flow2", "float", "z0", "z2", "z5"}), record);
}

TEST(BoxFrame, EqualZIndicesKeepTheirOrder)
{
    CQZ_TestLayoutContext layout;
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(kTypeBody));
    std::vector<std::string> record;
    CQZ_VFrame_S_Box_S_Block box;
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    const wchar_t* z[] = {L"1", L"0", L"1", L"0", L"1", L"0"};
    for (int32_t i = 0; i < 6; ++i) {
        CQZ_Content* element = QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"position", L"absolute"}, {L"z-index", z[i]}});
        body->AppendChild(element);
        auto* frame = QZ_FrameOn(new CQZ_TestRecordingFrame(names[i], record), element);
        frame->SetFlag(CQZ_VFrame::kAbsolute, true);
        box.AppendChild(frame);
    }
    body->RenumberChildren();
    box.SortOutOfFlowChildren(layout.mContext);
    CQZ_VFrameContext_S_Drawing drawing(&layout.mDocumentContext);
    drawing.SetPrinting(true);
    box.Draw(drawing);
    EXPECT_EQ((std::vector<std::string>{"b", "d", "f", "a", "c", "e"}), record);
}

namespace {

// The plain answers of a box's walks over its children, each child alone: the children whose saved
// extents the drawing's clip reaches, and the union of the valid children's saved extents.
std::vector<std::string> ChildrenInSight(const CQZ_VFrame_S_Box& box, const CQZ_VFrameContext& context)
{
    std::vector<std::string> names;
    for (bool absolute : {false, true})
        for (int32_t i = 0; i < box.GetChildCount(); ++i)
            if (box.GetChild(i)->IsAbsolute() == absolute && context.IsRectVisible(box.GetChild(i)->GetPreviousRect()))
                names.push_back(std::to_string(i));
    return names;
}

CQZ_Rect UnionOfValidChildren(const CQZ_VFrame_S_Box& box)
{
    CQZ_Rect joined;
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        if (box.GetChild(i)->HasFlag(CQZ_VFrame::kValid))
            joined.Union(box.GetChild(i)->GetPreviousRect());
    return joined;
}

} // namespace

// A box of many children keeps summaries of their runs and passes the runs out of sight when it draws.
// Children out of their order (one moved far up, one empty, one invalid, some placed absolutely),
// children moved after the summaries were made, added and removed: the box draws the flow and then its
// absolute children in front as a test of each child alone finds them in sight, and its extent joins
// the valid children's saved extents.
TEST(BoxFrame, ManyChildrenAreDrawnAndJoinedAsEachOneAloneWouldBe)
{
    CQZ_TestLayoutContext layout;
    std::vector<std::string> record;
    CQZ_VFrame_S_Box_S_Block box;
    auto append = [&](float y, float height) {
        const int32_t index = box.GetChildCount();
        auto* child = new CQZ_TestRecordingFrame(std::to_string(index).c_str(), record);
        child->SetFlag(CQZ_VFrame::kValid, true);
        box.AppendChild(child);
        child->SetRect(CQZ_Rect(0, y, 100, height));
        child->SaveExtent(layout.mContext);
    };
    for (int32_t i = 0; i < 200; ++i)
        append(20.0f * i, 20);
    auto move = [&](int32_t index, float y, float height) {
        box.GetChild(index)->SetRect(CQZ_Rect(0, y, 100, height));
        box.GetChild(index)->SaveExtent(layout.mContext);
    };
    move(150, -50, 20);
    move(70, 700, 0);
    box.GetChild(30)->SetFlag(CQZ_VFrame::kValid, false);
    auto placeAbsolutely = [&](int32_t index, float y) {
        box.GetChild(index)->SetFlag(CQZ_VFrame::kAbsolute, true);
        move(index, y, 10);
    };
    placeAbsolutely(40, 2005);
    placeAbsolutely(170, 0);
    const struct Band
    {
        float mTop;
        float mHeight;
    } bands[] = {{-60, 30}, {0, 1}, {630, 50}, {1990, 10}, {2000, 1}, {3970, 200}, {5000, 10}, {-1e6f, 2e6f}};
    auto expectLikeEachChildAlone = [&](const char* step) {
        SCOPED_TRACE(step);
        box.SortOutOfFlowChildren(layout.mContext);
        for (const Band& band : bands) {
            SCOPED_TRACE(band.mTop);
            CQZ_VFrameContext_S_Drawing drawing(&layout.mDocumentContext);
            drawing.SetClipRect(CQZ_Rect(-10, band.mTop, 200, band.mHeight));
            record.clear();
            box.DrawContent(drawing);
            EXPECT_EQ(ChildrenInSight(box, drawing), record);
        }
        CQZ_Rect extent;
        box.GetExtent(layout.mContext, extent);
        CQZ_Rect own;
        box.CQZ_VFrame::GetExtent(layout.mContext, own);
        own.Union(UnionOfValidChildren(box));
        EXPECT_TRUE(own.Equals(extent)) << extent.GetY() << " " << extent.GetHeight();
    };
    expectLikeEachChildAlone("laid out");
    move(10, 3980, 30);
    move(199, 10, 5);
    move(31, -200, 10);
    placeAbsolutely(100, 1000);
    expectLikeEachChildAlone("moved");
    box.DeleteChildrenFrom(190);
    append(635, 10);
    expectLikeEachChildAlone("cut and grown");
}
