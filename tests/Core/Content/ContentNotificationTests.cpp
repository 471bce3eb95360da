// Tests of content notifications: visiting order, the done flag, cancellation and name collection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentTestTree.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSValue.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_StringList.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent.h"
#include "QZ_VThread.h"

namespace {

// A block that writes its label into the log for each notification and can answer one.
class CQZ_RecordingBlock : public CQZ_Content_S_Block
{
public:
    // Each block gets the row of type 20 and keeps a reference to the caller's log, so the log has
    // to outlive the block.
    CQZ_RecordingBlock(std::string& log, char label, bool answers = false)
        : CQZ_Content_S_Block(QZ_FindContentTypeRow(20)), mLog(log), mLabel(label), mAnswers(answers)
    {
    }

    // Replaces the block's own handling, which is not called, so a visit leaves behind just the
    // log entry and, where asked for, the done flag or a cancel request.
    void NotifySelf(CQZ_ContentNotification& notification) override
    {
        // Logged before answering or cancelling, so the block that ends a walk is in the log too:
        // when C stops it, the log reads ABC, not AB.
        mLog += mLabel;
        if (mAnswers)
            notification.SetDone();
        if (mCancelAfterVisit)
            mCancelAfterVisit->MarkCancelled(kWalkEventType);
    }

    // The cancel request names this code and CQZ_WalkEvent answers it from GetTypeCode; the two
    // have to agree for the request to reach the running walk.
    static constexpr int32_t kWalkEventType = 900;
    // Null by default, in which case a visit cancels nothing. The thread is not owned.
    CQZ_VThread* mCancelAfterVisit = nullptr;

private:
    std::string& mLog;
    char mLabel;
    bool mAnswers;
};

// root A holds B (holding C and D) and E.
struct SQZ_RecordingTree
{
    explicit SQZ_RecordingTree(bool answerAtC = false)
    {
        root.reset(new CQZ_RecordingBlock(log, 'A'));
        auto* b = new CQZ_RecordingBlock(log, 'B');
        c = new CQZ_RecordingBlock(log, 'C', answerAtC);
        b->AppendChild(c);
        b->AppendChild(new CQZ_RecordingBlock(log, 'D'));
        b->RenumberChildren();
        root->AppendChild(b);
        root->AppendChild(new CQZ_RecordingBlock(log, 'E'));
        root->RenumberChildren();
    }

    // Declared before root and therefore destroyed after it, since the blocks hold references to
    // this string.
    std::string log;
    std::unique_ptr<CQZ_RecordingBlock> root;
    // Points at a block inside the tree, for a test that has to arm C after construction; valid
    // while root lives.
    CQZ_RecordingBlock* c;
};

TEST(ContentNotificationTest, DefaultsOfANewRecord)
{
    CQZ_ContentNotification notification;
    EXPECT_EQ(notification.GetKind(), 0);
    EXPECT_EQ(notification.GetWalkFlags(), 0x03u);
    EXPECT_FALSE(notification.IsDone());
    for (int32_t i = 0; i < CQZ_ContentNotification::kSlotCount; ++i)
        EXPECT_EQ(notification.GetSlot(i), -1);
    EXPECT_TRUE(notification.GetResultPath().IsEmpty());
    EXPECT_FALSE(notification.IsCancelled()) << "no thread, no cancellation";
}

TEST(ContentNotificationTest, VisitsDepthFirstAndBackwardsForTheLastCaret)
{
    // The backward walk reverses the children but still visits a parent before them: A, then E
    // before B, then D before C. That is not the forward order read from its end, which would be
    // EDCBA.
    struct Case
    {
        int32_t kind;
        const char* order;
    } cases[] = {
        {CQZ_ContentNotification::kCollectClassNames, "ABCDE"},
        {CQZ_ContentNotification::kFirstCaretPosition, "ABCDE"},
        {CQZ_ContentNotification::kLastCaretPosition, "AEBDC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // A fresh tree for each kind, since a log keeps growing from one walk to the next.
        SQZ_RecordingTree tree;
        CQZ_ContentNotification notification(c.kind);
        tree.root->Notify(notification);
        EXPECT_EQ(tree.log, c.order);
        EXPECT_EQ(notification.GetCurrentContent(), nullptr) << "restored after the walk";
    }
}

TEST(ContentNotificationTest, WalkStopsWhenDone)
{
    SQZ_RecordingTree tree(true);
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectClassNames);
    tree.root->Notify(notification);
    // C answers, so neither its sibling D nor its parent's sibling E is visited: the done flag has
    // to end the walk on both levels.
    EXPECT_EQ(tree.log, "ABC");
    EXPECT_TRUE(notification.IsDone());
}

// A paragraph counts its characters and one more; with a limit the walk ends at the paragraph
// that reaches it, so the third is never counted.
TEST(ContentNotificationTest, CountingPositionsEndsAtItsLimit)
{
    // The paragraphs count 1, 3 and 5, so the running total goes 1, 4, 9. Limits 2 and 4 both end
    // at 4, since a paragraph is counted whole; limit 5 is reached by the last paragraph, giving 9
    // and done; limit 10 is not reached, so the walk ends without being done.
    struct Case
    {
        int32_t mLimit;
        int32_t mTotal;
        bool mDone;
    } cases[] = {{0, 9, false}, {1, 1, true}, {2, 4, true}, {4, 4, true}, {5, 9, true}, {10, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.mLimit));
        std::unique_ptr<CQZ_Content> block(
            QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L""), QZ_TestParagraph(L"ab"), QZ_TestParagraph(L"cdef")}));
        CQZ_ContentNotification count(CQZ_ContentNotification::kCountPositions);
        // The row with 0 leaves the limit unset, and its walk counts everything without being
        // marked done.
        if (c.mLimit > 0)
            count.SetTotalLimit(c.mLimit);
        block->Notify(count);
        EXPECT_EQ(c.mTotal, count.GetTotal());
        EXPECT_EQ(c.mDone, count.IsDone());
    }
}

// Runs the walk inside an event of the thread, so that cancelling reaches the running work.
class CQZ_WalkEvent : public CQZ_VEvent
{
public:
    CQZ_WalkEvent(CQZ_Content& root, bool& sawCancel) : mRoot(root), mSawCancel(sawCancel) {}

    int32_t GetTypeCode() const override { return CQZ_RecordingBlock::kWalkEventType; }
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectClassNames);
        // The walk learns of a cancelled thread through the document context; a notification
        // without one answers that it is not cancelled, as the test of the defaults shows.
        notification.SetDocumentContext(&context);
        mRoot.Notify(notification);
        // Read while the event is still running, and passed out by reference because the test does
        // not look at the event again after queueing it.
        mSawCancel = context.GetThread()->HasSeenCancel();
    }

private:
    CQZ_Content& mRoot;
    bool& mSawCancel;
};

TEST(ContentNotificationTest, WalkStopsWhenItsThreadIsCancelled)
{
    CQZ_VThread thread;
    // Has to come before QueueEvent: the log is checked straight after that call, so the walk must
    // have run by the time it returns.
    thread.RunHere();
    SQZ_RecordingTree tree;
    // The request is made in the middle of the walk, from C's visit, so the walk has to notice it
    // before going on to D.
    tree.c->mCancelAfterVisit = &thread;
    bool sawCancel = false;
    thread.QueueEvent(new CQZ_WalkEvent(*tree.root, sawCancel), false);
    EXPECT_EQ(tree.log, "ABC");
    EXPECT_TRUE(sawCancel);
    // Shut down while the tree and sawCancel still exist: both are declared after the thread and
    // so are destroyed before it, and the event refers to them.
    thread.Shutdown();
}

TEST(ContentNotificationTest, CollectsClassNamesAndIdsOnce)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    // The walk meets Normal, Note and Normal again; the list keeps a name at its first place and
    // drops the repeat, so the result follows document order.
    QZ_TestAt(*body, {0})->GetTag().SetAttributeText(L"class", L"Normal");
    QZ_TestAt(*body, {1})->GetTag().SetAttributeText(L"class", L"Note");
    QZ_TestAt(*body, {1, 0})->GetTag().SetAttributeText(L"class", L"Normal");
    QZ_TestAt(*body, {1, 0})->GetTag().SetAttributeText(L"id", L"first");
    CQZ_StringList names;
    CQZ_ContentNotification classes(CQZ_ContentNotification::kCollectClassNames);
    classes.SetNameList(&names);
    body->Notify(classes);
    CQZ_String joined;
    names.Join(joined, L',');
    EXPECT_EQ(joined, CQZ_String(L"Normal,Note,Cell")) << "the empty cells got paragraphs of class Cell";
    CQZ_StringList ids;
    CQZ_ContentNotification idList(CQZ_ContentNotification::kCollectIds);
    idList.SetNameList(&ids);
    body->Notify(idList);
    // Join replaces what the string held: the class names of the first walk are not in this
    // result.
    ids.Join(joined, L',');
    EXPECT_EQ(joined, CQZ_String(L"first"));
}

TEST(ContentNotificationTest, RenameClassMatchesTheClassAndTheElementName)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    QZ_TestAt(*body, {0})->GetTag().SetAttributeText(L"class", L"old");
    // Differs from the old name in case alone. The second walk renames it, so classes match
    // without regard to case, and what holds it back in the first walk is the element name.
    QZ_TestAt(*body, {1})->GetTag().SetAttributeText(L"class", L"OLD");
    CQZ_ContentNotification rename(CQZ_ContentNotification::kRenameClass);
    rename.GetOldClassName() = L"old";
    rename.GetNewClassName() = L"fresh";
    rename.GetElementName() = L"p";
    body->Notify(rename);
    EXPECT_EQ(CQZ_String(QZ_TestAt(*body, {0})->GetTag().GetAttributeText(L"class")), CQZ_String(L"fresh"));
    EXPECT_EQ(CQZ_String(QZ_TestAt(*body, {1})->GetTag().GetAttributeText(L"class")), CQZ_String(L"OLD"))
        << "a div is not a p";
    // An empty element name lifts the restriction to one element. The paragraph is already fresh
    // by now, so this walk is about the div.
    rename.GetElementName() = L"";
    body->Notify(rename);
    EXPECT_EQ(CQZ_String(QZ_TestAt(*body, {1})->GetTag().GetAttributeText(L"class")), CQZ_String(L"fresh"));
}

// A background image of an absolute URL that the failed-URL registry holds until it is flushed.
CQZ_CSSProperty* FailedBackgroundImage(const CQZ_URL& url)
{
    // The same URL goes into the registry and into the value below, so a flush that reaches this
    // declaration can be recognized by the registry entry being gone.
    QZ_AddFailedURL(new CQZ_FailedURL(url, L"not found"), url);
    auto* declaration = new CQZ_CSSProperty_S_BackgroundImage;
    auto* value = new CQZ_CSSValue(L"url");
    value->AddArgumentText(url.GetText());
    declaration->AddValue(value);
    return declaration;
}

TEST(ContentNotificationTest, FlushingCachesFlushesTheDocumentsAndTheElementsDeclarations)
{
    // Two URLs, one for the document's body declarations and one for the paragraph's style, so the
    // registry tells which of the two places a flush reached.
    const CQZ_URL bodyImage(L"file://C:/flush/body.gif", false);
    const CQZ_URL elementImage(L"file://C:/flush/element.gif", false);
    CQZ_HTMLDocument document;
    CQZ_ParserMessages messages;
    auto* body = static_cast<CQZ_Content_S_Block*>(document.AddChapter(nullptr, messages));
    body->AppendChild(QZ_TestParagraph(L"Hello"));
    body->RenumberChildren();
    document.GetBodyDeclarations().AddProperty(FailedBackgroundImage(bodyImage));
    body->GetChildAt(0)->GetElementStyle().AddProperty(FailedBackgroundImage(elementImage));
    CQZ_DocumentContext context;
    CQZ_FlushContext flush(context);

    CQZ_ContentNotification answered(CQZ_ContentNotification::kFlushCaches);
    answered.SetFlushContext(&flush);
    // Marked done before the walk starts, not by a visit during it, so the flag has to be looked
    // at on entry too.
    answered.SetDone();
    body->Notify(answered);
    EXPECT_TRUE(QZ_FindFailedURL(elementImage)) << "a notification marked done flushes nothing";

    CQZ_ContentNotification notification(CQZ_ContentNotification::kFlushCaches);
    // Added to the default flags instead of replacing them, so what the defaults switch on stays
    // on.
    notification.SetWalkFlags(notification.GetWalkFlags() | CQZ_ContentNotification::kWalkContent);
    notification.SetFlushContext(&flush);
    // Starts at the document, because the body declarations were added to it and not to the body
    // content; from there the walk has to reach the paragraph as well.
    document.Notify(notification);
    EXPECT_EQ(nullptr, QZ_FindFailedURL(bodyImage));
    EXPECT_EQ(nullptr, QZ_FindFailedURL(elementImage));
}

} // namespace
