// The highlight and update contexts: what they collect is moved by the origin and cut to the clip, and nothing without a clip.
#include <gtest/gtest.h>

#include <functional>

#include "QZ_Rect.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VHighlight.h"

namespace {

// Adds one rectangle through one of the four collecting calls and answers what was collected.
using Collect = std::function<CQZ_Rect(const CQZ_Rect* clip, const CQZ_Rect& rect)>;

template <typename Context>
void Prepare(Context& context, const CQZ_Rect* clip)
{
    context.SetOrigin(CQZ_Point(10, 20));
    if (clip)
        context.SetClipRect(*clip);
}

CQZ_Rect FirstOf(const CQZ_VHighlight& highlight)
{
    return highlight.GetRectCount() ? highlight.GetRect(0) : CQZ_Rect();
}

} // namespace

TEST(CollectingContextTest, OnlyTheInsideOfTheClipIsCollected)
{
    struct Way
    {
        const char* name;
        Collect collect;
    };
    const Way ways[] = {
        {"highlight rectangles",
         [](const CQZ_Rect* clip, const CQZ_Rect& rect) {
             CQZ_VHighlight target;
             CQZ_VFrameContext_S_Highlight context(nullptr);
             context.SetTarget(&target);
             Prepare(context, clip);
             context.AddRect(rect);
             return FirstOf(target);
         }},
        {"highlight bounds",
         [](const CQZ_Rect* clip, const CQZ_Rect& rect) {
             CQZ_VHighlight target;
             CQZ_VFrameContext_S_Highlight context(nullptr);
             context.SetTarget(&target);
             Prepare(context, clip);
             context.AddToBounds(rect);
             EXPECT_EQ(!target.GetAccumulatedBounds().IsEmpty(), target.IsBoundsValid());
             return target.GetAccumulatedBounds();
         }},
        {"update rectangles",
         [](const CQZ_Rect* clip, const CQZ_Rect& rect) {
             CQZ_VHighlight target;
             CQZ_VFrameContext_S_Update context(nullptr, CQZ_VFrameContext_S_Update::kBlink);
             context.SetTarget(&target);
             Prepare(context, clip);
             context.AddRect(rect);
             return FirstOf(target);
         }},
        {"update union",
         [](const CQZ_Rect* clip, const CQZ_Rect& rect) {
             CQZ_VFrameContext_S_Update context(nullptr, CQZ_VFrameContext_S_Update::kResizedPictures);
             Prepare(context, clip);
             context.AddToUnion(rect);
             context.AddToUnion(CQZ_Rect(-500, -500, 1, 1));
             return context.GetUnionRect();
         }},
    };
    const CQZ_Rect clip(0, 0, 100, 100);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        EXPECT_TRUE(way.collect(nullptr, CQZ_Rect(0, 0, 10, 10)).IsEmpty()) << "the clip was never set";
        EXPECT_TRUE(way.collect(&clip, CQZ_Rect(100, 0, 10, 10)).IsEmpty()) << "wholly outside";
        EXPECT_TRUE(way.collect(&clip, CQZ_Rect(80, 70, 40, 5)).Equals(CQZ_Rect(90, 90, 10, 5)))
            << "straddling the clip's right edge";
        EXPECT_TRUE(way.collect(&clip, CQZ_Rect(5, 5, 10, 10)).Equals(CQZ_Rect(15, 25, 10, 10))) << "inside";
    }
}

TEST(CollectingContextTest, ContextsAnswerTheirKindsAndKeepTheirState)
{
    CQZ_VFrameContext_S_Highlight highlight(nullptr);
    EXPECT_EQ(kFrameContextHighlight, highlight.GetKind());
    EXPECT_TRUE(highlight.HasFlag(CQZ_VFrameContext::kConstructionFlag));
    highlight.AddRect(CQZ_Rect(0, 0, 1, 1)); // no target: nothing to add to

    CQZ_VFrameContext_S_Update update(nullptr, CQZ_VFrameContext_S_Update::kAnimation);
    EXPECT_EQ(kFrameContextUpdate, update.GetKind());
    EXPECT_EQ(CQZ_VFrameContext_S_Update::kAnimation, update.GetMode());
    EXPECT_FALSE(update.IsDone());
    update.AddRect(CQZ_Rect(0, 0, 1, 1));
    EXPECT_TRUE(update.GetPositionPath().IsEmpty());
}
