// Frame sets: sizes shared out on changes, size parsing and its messages, unique frame files, names and export.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLTag.h"
#include "QZ_IntArray.h"
#include "QZ_NarrowString.h"
#include "QZ_ParserMessages.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"
#include "QZ_URLMap.h"
#include "QZ_VEditor_S_Document.h"
#include "TestExport.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

namespace {

// Null leaves the attribute out, which is not the same as setting it to empty text; the tests of
// unique file names use both. The caller owns the frame until it is added to a frameset.
CQZ_FrameItem_S_Frame* NewFrame(const wchar_t* name, const wchar_t* source)
{
    auto* frame = new CQZ_FrameItem_S_Frame;
    if (name)
        frame->GetTag()->SetAttributeText(L"name", name);
    if (source)
        frame->GetTag()->SetAttributeText(L"src", source);
    return frame;
}

// A frameset read from its tag's attributes, with one frame per size.
void FillFrameSet(CQZ_FrameItem_S_FrameSet& set, const wchar_t* attribute, const wchar_t* sizes)
{
    // AddChild leaves the sizes alone, unlike InsertChild. The loop depends on this, since it
    // reads the size count on each pass and would not end if every added child brought a size with
    // it.
    set.GetTag()->SetAttributeText(attribute, sizes);
    CQZ_ParserMessages quiet;
    set.ParseSizes(quiet);
    for (int32_t i = 0; i < set.GetSizeCount(); ++i)
        set.AddChild(NewFrame(nullptr, nullptr));
}

// One byte is enough, as just the existence of the file matters. The temporary stream is closed at
// the end of the statement, so the file is on disk when the function returns.
void CreateFile(const std::wstring& path)
{
    std::ofstream(QZ_TestNarrow(path.c_str())).put('x');
}

} // namespace

// An insert halves the size at its index, so 50%,50% with a child at 0 becomes 25%,25%,50%. A
// removal shares the freed size equally among the rest: taking 30% from 20%,30%,50% adds 15% to
// each neighbour, giving 35%,65%. Inserting behind the last size finds nothing to split, so the
// text stays while the number of children still grows.
TEST(FrameSetTest, SizesAreSharedOutOnInsertAndRemove)
{
    struct SCase
    {
        const wchar_t* mSizes;
        bool mInsert;
        int32_t mIndex;
        const wchar_t* mExpected;
    };
    const SCase cases[] = {
        {L"50%,50%", true, 0, L"25%,25%,50%"},
        {L"100,*", true, 0, L"50,50,*"},
        {L"50%,50%", true, 2, L"50%,50%"},
        {L"20%,30%,50%", false, 1, L"35%,65%"},
        {L"60%,40%", false, 0, L"100%"},
        {L"100, 200, 300", false, 2, L"250,350"},
        {L"100%", false, 0, L""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mSizes));
        CQZ_FrameItem_S_FrameSet set;
        FillFrameSet(set, L"rows", c.mSizes);
        // The count is taken before the change, so the check below covers the children separately
        // from the sizes, which need not change with them.
        int32_t children = set.GetChildCount();
        if (c.mInsert)
            set.InsertChild(c.mIndex, NewFrame(L"new", nullptr));
        else
            set.RemoveChild(c.mIndex);
        EXPECT_EQ(CQZ_String(c.mExpected), set.GetSizesText());
        EXPECT_EQ(children + (c.mInsert ? 1 : -1), set.GetChildCount());
        // Writing the new sizes must touch the attribute the set was read from and not bring in
        // the other one.
        EXPECT_FALSE(set.GetTag()->HasAttribute(L"cols"));
    }
}

// The second 50% is split, because the new child goes in at index 1, and the first size is left as
// it was. The child must also know its parent, since paths and the root are found by walking up.
TEST(FrameSetTest, InsertedChildGoesAtItsIndexWithItsParent)
{
    CQZ_FrameItem_S_FrameSet set;
    FillFrameSet(set, L"cols", L"50%,50%");
    CQZ_FrameItem_S_Frame* inserted = NewFrame(L"new", nullptr);
    set.InsertChild(1, inserted);
    EXPECT_EQ(1, set.IndexOf(inserted));
    EXPECT_EQ(&set, inserted->GetParent());
    EXPECT_EQ(CQZ_String(L"50%,25%,25%"), set.GetSizesText());
    EXPECT_FALSE(set.HasRows());
}

// ROWS wins over COLS when both are present, but an empty ROWS falls back to COLS: with rows empty
// and cols 1,2 both messages appear and the set still ends up with two columns. A tag with neither
// attribute is accepted silently and has no sizes.
TEST(FrameSetTest, ParsingSizesReportsConflictsAndEmptyDefinitions)
{
    struct SCase
    {
        const wchar_t* mRows;
        const wchar_t* mCols;
        std::vector<const wchar_t*> mMessages;
        bool mRowsFlag;
        int32_t mSizeCount;
    };
    const SCase cases[] = {
        {L"10%,90%", L"*,*,*",
         {L"Found <FRAMESET> on line 5 with both a ROWS= and a COLS= definition.\n"}, true, 2},
        {L"", nullptr, {L"Found <FRAMESET> on line 5 with empty ROWS= definition.\n"}, false, 0},
        {nullptr, L"", {L"Found <FRAMESET> on line 5 with empty COLS= definition.\n"}, false, 0},
        {L"", L"1,2",
         {L"Found <FRAMESET> on line 5 with both a ROWS= and a COLS= definition.\n",
          L"Found <FRAMESET> on line 5 with empty ROWS= definition.\n"},
         false, 2},
        {nullptr, L"*, 2*", {}, false, 2},
        {nullptr, nullptr, {}, false, 0},
    };
    for (const SCase& c : cases) {
        // A null attribute cannot be narrowed to text, so the trace uses a placeholder for it.
        // That also keeps a missing attribute apart from an empty one.
        SCOPED_TRACE(QZ_TestNarrow(c.mRows ? c.mRows : L"(no rows)") + " / " +
                     QZ_TestNarrow(c.mCols ? c.mCols : L"(no cols)"));
        CQZ_TestMessageDelegate delegate;
        CQZ_DocumentContext context(nullptr, &delegate);
        CQZ_ParserMessages messages;
        messages.mContext = &context;
        messages.mLine = 4;
        CQZ_FrameItem_S_FrameSet set;
        if (c.mRows)
            set.GetTag()->SetAttributeText(L"rows", c.mRows);
        if (c.mCols)
            set.GetTag()->SetAttributeText(L"cols", c.mCols);
        set.ParseSizes(messages);
        // This has to be an ASSERT, because the loop below indexes the delegate's messages by the
        // expected count.
        ASSERT_EQ(c.mMessages.size(), delegate.mMessages.size());
        for (size_t i = 0; i < c.mMessages.size(); ++i)
            EXPECT_EQ(CQZ_String(c.mMessages[i]), delegate.mMessages[i]);
        EXPECT_EQ(c.mRowsFlag, set.HasRows());
        EXPECT_EQ(c.mSizeCount, set.GetSizeCount());
    }
}

// The set was parsed from rows, so new text goes to rows and the cols attribute put on the tag
// afterwards is removed. The text is kept as given, with the space after the comma, while the
// parsed size is trimmed to 70%.
TEST(FrameSetTest, SettingSizesTextReplacesTheOtherAttribute)
{
    CQZ_FrameItem_S_FrameSet set;
    FillFrameSet(set, L"rows", L"1,2");
    set.GetTag()->SetAttributeText(L"cols", L"3,4");
    set.SetSizesText(L"30%, 70%");
    EXPECT_FALSE(set.GetTag()->HasAttribute(L"cols"));
    EXPECT_EQ(CQZ_String(L"30%, 70%"), set.GetSizesText());
    ASSERT_EQ(2, set.GetSizeCount());
    EXPECT_EQ(CQZ_String(L"70%"), set.GetSize(1)->GetText());
}

// The file name comes from the frame's name with the characters that can't stand in a plain file
// name dropped: "a*b" gives ab.htm and "../../x" gives x.htm. If nothing is left, the name is a
// reserved device name such as con, or the file exists, it falls back to Frame1, Frame2 and so on.
// The frame's own name is filled in only when it is missing or empty.
TEST(FrameSetTest, NewFramesGetPlainUniqueFilesInTheDocumentFolder)
{
    struct SCase
    {
        const wchar_t* mName;
        std::vector<const wchar_t*> mExisting;
        const wchar_t* mSource;
        const wchar_t* mNameAfter;
    };
    const SCase cases[] = {
        {nullptr, {}, L"Frame1.htm", L"Frame1"},
        {nullptr, {L"Frame1.htm"}, L"Frame2.htm", L"Frame2"},
        {L"main", {}, L"main.htm", L"main"},
        {L"main", {L"main.htm", L"Frame1.htm"}, L"Frame2.htm", L"main"},
        {L"../../x", {}, L"x.htm", L"../../x"},
        {L"C:\\x", {}, L"Cx.htm", L"C:\\x"},
        {L"a*b", {}, L"ab.htm", L"a*b"},
        {L"..\\..", {}, L"Frame1.htm", L"..\\.."},
        {L"con", {}, L"Frame1.htm", L"con"},
        {L"", {}, L"Frame1.htm", L"Frame1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName ? c.mName : L"(no name)"));
        CQZ_TestTempFolder folder;
        for (const wchar_t* existing : c.mExisting)
            CreateFile(folder.PathOf(existing));
        CQZ_DocumentContext context;
        // The backslash at the end marks the base as a folder. Without it the last segment would
        // count as a file name and sources would resolve next to the folder.
        context.SetBaseURL(CQZ_URL((folder.GetPath() + L"\\").c_str(), true));
        std::unique_ptr<CQZ_FrameItem_S_Frame> frame(NewFrame(c.mName, nullptr));
        frame->MakeUniqueSrc(context);
        EXPECT_EQ(CQZ_String(c.mSource), CQZ_String(frame->GetTag()->GetAttributeText(L"src")));
        EXPECT_EQ(CQZ_String(c.mNameAfter), CQZ_String(frame->GetTag()->GetAttributeText(L"name")));
        // Comparing the source text alone would not show where the file ends up. Resolving it and
        // cutting off the last segment must lead back to the base folder, which proves that names
        // with .. or a drive letter stay inside it.
        CQZ_URL source, resolved;
        frame->GetSrcURL(source);
        context.ResolveURL(source, resolved);
        CQZ_URL parent(resolved);
        parent.RemoveLastSegment();
        EXPECT_TRUE(parent.IsSameLocation(context.GetBaseURL()));
    }
}

// No file is created here, so Frame1.htm is free on disk. It is skipped because a frame of the
// open document already shows that location, which the context finds through the editor's thread.
TEST(FrameSetTest, UniqueFilesSkipLocationsFramesOfTheDocumentShow)
{
    CQZ_TestTempFolder folder;
    CQZ_TestMessageDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    editor.SetURL(CQZ_URL((folder.GetPath() + L"\\").c_str(), true));
    editor.SetBaseURL(editor.GetURL());
    CQZ_FrameItem_S_FrameSet root;
    FillFrameSet(root, L"rows", L"50%,50%");
    static_cast<CQZ_FrameItem_S_Frame*>(root.GetChild(0))->GetTag()->SetAttributeText(L"src", L"Frame1.htm");
    editor.SetFrameSetRoot(&root);

    CQZ_DocumentContext context(&editor.GetThread(), &delegate);
    CQZ_FrameItem_S_Frame frame;
    frame.MakeUniqueSrc(context);
    EXPECT_EQ(CQZ_String(L"Frame2.htm"), CQZ_String(frame.GetTag()->GetAttributeText(L"src")));
    // The frame holds the relative source Frame1.htm, while the search uses a full path, so the
    // lookup must resolve sources before it compares them.
    EXPECT_EQ(root.GetChild(0), editor.FindFrameForURL(CQZ_URL(folder.PathOf(L"Frame1.htm").c_str(), true)));
}

// Names are collected depth first in document order, so the names of the inner set come between
// those of its neighbours. The frame with a source but no name adds nothing, not even an empty
// entry.
TEST(FrameSetTest, KindNineteenCollectsEveryFrameName)
{
    CQZ_FrameItem_S_FrameSet root;
    root.AddChild(NewFrame(L"top", nullptr));
    auto* inner = new CQZ_FrameItem_S_FrameSet;
    inner->AddChild(NewFrame(L"left", nullptr));
    inner->AddChild(NewFrame(nullptr, L"x.htm"));
    inner->AddChild(NewFrame(L"right", nullptr));
    root.AddChild(inner);
    CQZ_StringList names;
    root.NotifyKind19(names);
    CQZ_String joined;
    names.Join(joined, L';');
    EXPECT_EQ(CQZ_String(L"top;left;right"), joined);
}

// A path lists child indexes from the root downwards: the second child of the first child is 0, 1.
// FirstFrame descends into nested sets until it meets a real frame, so it returns "deep" and not
// the inner set.
TEST(FrameSetTest, PathsRootsFirstFramesAndClones)
{
    CQZ_FrameItem_S_FrameSet root;
    auto* inner = new CQZ_FrameItem_S_FrameSet;
    CQZ_FrameItem_S_Frame* deep = NewFrame(L"deep", nullptr);
    inner->AddChild(deep);
    inner->AddChild(NewFrame(L"second", nullptr));
    root.AddChild(inner);
    root.AddChild(NewFrame(L"last", nullptr));

    CQZ_IntArray path;
    inner->GetChild(1)->GetPath(path);
    ASSERT_EQ(2, path.GetSize());
    EXPECT_EQ(0, path[0]);
    EXPECT_EQ(1, path[1]);
    CQZ_ContentPathCursor cursor(path);
    EXPECT_EQ(inner->GetChild(1), root.FindAtPath(cursor));
    EXPECT_EQ(&root, deep->GetRoot());
    EXPECT_EQ(deep, root.FirstFrame());

    // The inner set has children 0 and 1, so index 2 lies one past its end. FindInsertionPoint
    // answers with the last child there, while FindAtPath accepts no such index and returns null.
    // Each lookup gets a fresh cursor.
    CQZ_IntArray beyond;
    beyond.Append(0);
    beyond.Append(2);
    CQZ_ContentPathCursor atEnd(beyond);
    EXPECT_EQ(inner->GetChild(1), root.FindInsertionPoint(atEnd));
    CQZ_ContentPathCursor outside(beyond);
    EXPECT_EQ(nullptr, root.FindAtPath(outside));

    CQZ_FrameItem_S_Frame* replacement = NewFrame(L"replacement", nullptr);
    root.ReplaceChild(1, replacement);
    EXPECT_EQ(replacement, root.GetChild(1));
    EXPECT_EQ(&root, replacement->GetParent());

    // The copy must be deep: the inner set is a new object whose parent is the copied root. If it
    // kept the old parent, walking up from a copied frame would end in the original tree.
    std::unique_ptr<CQZ_FrameItem_S_FrameSet> copy(root.Clone());
    ASSERT_EQ(2, copy->GetChildCount());
    auto* copiedInner = static_cast<CQZ_FrameItem_S_FrameSet*>(copy->GetChild(0));
    EXPECT_NE(inner, copiedInner);
    EXPECT_EQ(copy.get(), copiedInner->GetParent());
    EXPECT_EQ(CQZ_String(L"deep"), CQZ_String(copiedInner->GetChild(0)->GetTag()->GetAttributeText(L"name")));
}

// Each level is indented by one tab, lines end in CR LF, and nothing follows the last end tag.
// Attribute values are quoted only where their characters call for it, so "20%,80%" and "a b.htm"
// get quotes while top.htm does not.
TEST(FrameSetTest, ExportWritesNestedFrameSetsIndented)
{
    CQZ_FrameItem_S_FrameSet root;
    root.GetTag()->SetAttributeText(L"rows", L"20%,80%");
    root.AddChild(NewFrame(L"top", L"top.htm"));
    auto* inner = new CQZ_FrameItem_S_FrameSet;
    inner->GetTag()->SetAttributeText(L"cols", L"*,*");
    inner->AddChild(NewFrame(L"left", L"a b.htm"));
    inner->AddChild(NewFrame(L"right", L"r.htm"));
    root.AddChild(inner);
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    root.Export(context);
    EXPECT_EQ(CQZ_String(L"<frameset rows=\"20%,80%\">\r\n"
                         L"\t<frame name=top src=top.htm>\r\n"
                         L"\t<frameset cols=\"*,*\">\r\n"
                         L"\t\t<frame name=left src=\"a b.htm\">\r\n"
                         L"\t\t<frame name=right src=r.htm>\r\n"
                         L"\t</frameset>\r\n"
                         L"</frameset>"),
              context.GetText());
    // The context tracks the item being written, and this must be back to null when the outermost
    // export returns.
    EXPECT_EQ(nullptr, context.GetCurrentFrameItem());
}

TEST(FrameSetTest, SavingWritesSourceByTheLinkMode)
{
    CQZ_DocumentContext document;
    document.SetBaseURL(CQZ_URL(L"http://example.test/docs/", false));
    CQZ_SaveContext save;
    save.SetDocumentContext(&document);
    CQZ_FrameItem_S_Frame frame;
    frame.GetTag()->SetAttributeText(L"src", L"sub/a.htm");
    frame.GetTag()->SetAttributeText(L"save-method", L"compute-relative");

    CQZ_TestExportContext preview;
    preview.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    preview.SetSaveContext(&save);
    frame.Export(preview);
    EXPECT_EQ(CQZ_String(L"<frame src=\"sub/a.htm\" save-method=compute-relative>"), preview.GetText());

    CQZ_TestExportContext saving;
    saving.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    saving.SetFlag(CQZ_ExportContext::kSaving, true);
    saving.SetSaveContext(&save);
    saving.SetBaseURL(CQZ_URL(L"http://example.test/other/", false));
    frame.Export(saving);
    EXPECT_EQ(CQZ_String(L"<frame src=\"../docs/sub/a.htm\" save-method=compute-relative>"), saving.GetText());
    // The frame was exported twice with the same save context, but a link is recorded just once,
    // as the preview must not add to what is saved.
    EXPECT_EQ(1, save.GetLinkCount());
}

// The save method is taken over as an attribute only when the setting exists. With an empty store
// the tag stays without it, rather than getting an empty value.
TEST(FrameSetTest, DefaultSaveMethodComesFromTheSettingWhenPresent)
{
    CQZ_TestMainSettings keep;
    QZ_GetSettingsStore().SetValue(kQZ_KeyDefaultSaveMethodForFrameSets, L"compute-absolute");
    CQZ_FrameItem_S_Frame frame;
    frame.SetDefaultSaveMethod();
    EXPECT_EQ(CQZ_String(L"compute-absolute"), CQZ_String(frame.GetTag()->GetAttributeText(L"save-method")));

    QZ_GetSettingsStore().RemoveAll();
    CQZ_FrameItem_S_Frame plain;
    plain.SetDefaultSaveMethod();
    EXPECT_FALSE(plain.GetTag()->HasAttribute(L"save-method"));
}

TEST(FrameSetTest, ASaveMovesSourcesToTheirNewLocations)
{
    CQZ_DocumentContext document;
    document.SetBaseURL(CQZ_URL(L"http://example.test/docs/", false));
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetDocumentContext(&document);
    save.SetURLMap(&map);
    CQZ_URL moved(L"http://example.test/docs/moved.htm", false);
    // The frame's source moved.htm resolves against the base to this location, which is how the
    // entry is found. The relative form given last, site/m.htm, is what ends up in the tag.
    save.AddNewURL(CQZ_SaveLocation(moved, CQZ_URL(L"moved.htm", false), CQZ_URL(L"file://C:/site/m.htm", false),
                                    CQZ_URL(L"site/m.htm", false)),
                   moved);
    CQZ_FrameItem_S_FrameSet root;
    root.AddChild(NewFrame(L"a", L"moved.htm"));
    root.AddChild(NewFrame(L"b", L"stays.htm"));
    root.AddChild(NewFrame(L"c", L"own.htm"));
    // This entry belongs to the frame item itself and not to its location, so the third frame gets
    // c.htm although own.htm was never registered as moved.
    save.AddURLData(CQZ_URL(L"c.htm", false), root.GetChild(2));

    CQZ_ContentNotification notification(CQZ_ContentNotification::kResolveURLs);
    notification.SetDocumentContext(&document);
    notification.SetSaveContext(&save);
    // Notifying the root is enough to reach the three frames. The second has no entry of either
    // kind, so its source must come through unchanged.
    root.Notify(notification);
    EXPECT_EQ(CQZ_String(L"site/m.htm"), CQZ_String(root.GetChild(0)->GetTag()->GetAttributeText(L"src")));
    EXPECT_EQ(CQZ_String(L"stays.htm"), CQZ_String(root.GetChild(1)->GetTag()->GetAttributeText(L"src")));
    EXPECT_EQ(CQZ_String(L"c.htm"), CQZ_String(root.GetChild(2)->GetTag()->GetAttributeText(L"src")));
}
