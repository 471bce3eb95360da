// Tests of the new-document commands: which template each opens, what it queues, and the standard templates themselves.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_DPanel_S_NewDocument.h"
#include "QZ_FrameItem.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_OpeningEvents.h"
#include "QZ_VCommandRecord.h"
#include "TestExport.h"
#include "TestSaveFixture.h"
#include "TestShimRecorders.h"

namespace {

// Runs the editor's new-document commands and checks their queued events, their loads and the
// documents they install. CGalleryAnswer replaces the user in the template gallery: an empty
// mChoice answers 0, which the tests treat as a cancel, and any other text becomes the chosen
// template. QueuedBy runs a command on another thread and reads the waiting events as text, while
// MakeNew runs it on the test's thread and pumps until a new document is in place. The template
// settings are shared state, so the tests that rely on the default paths remove those keys first.
class CGalleryAnswer : public CQZ_DPanelTestAnswer
{
public:
    int32_t Answer(CQZ_DPanel_S_NewDocument& gallery) override
    {
        ++mRuns;
        if (mChoice.empty())
            return 0;
        gallery.moTemplate = mChoice.c_str();
        return 1;
    }
    std::wstring mChoice;
    int mRuns = 0;
};

// An editor whose loads are recorded as "URL|flags" instead of being fetched.
class CLoadRecorder : public CQZ_VEditor_S_Document
{
public:
    using CQZ_VEditor_S_Document::CQZ_VEditor_S_Document;
    void OpenLocation(const CQZ_Bookmark& request, bool) override
    {
        mLoads.push_back(QZ_TestText(request.GetURL().GetText()) + L"|" + std::to_wstring(request.GetFlags()));
    }
    std::vector<std::wstring> mLoads;
};

// The body as exported markup, so tests can look for tags as well as for text.
std::wstring Body(CQZ_HTMLDocument* document)
{
    CQZ_TestExportContext context;
    document->ExportBody(context);
    return QZ_TestText(context.GetText());
}

class TemplateCommands : public CQZ_TestSaveFixture
{
public:
    void SetUp() override
    {
        // The base fixture is set up before the gallery answer is installed. The answer is a
        // member, so the installed pointer stays valid for the whole test body.
        CQZ_TestSaveFixture::SetUp();
        CQZ_DPanelTestAnswer::Install(&mGallery);
    }

    // The command run from another thread, so that what it queues waits: "kind:URL|flags|title" per event, in the
    // order they run; the queue is emptied.
    std::wstring QueuedBy(int32_t commandID)
    {
        // The join guarantees that the command has finished queueing before the queue is read
        // below, and this thread pumps nothing in the meantime.
        std::thread([this, commandID] { mEditor.NewFromStandardTemplate(commandID); }).join();
        std::wstring queued;
        // PeekEvent leaves the event in the queue, so the loop only advances because each pass
        // removes what it has just described.
        while (CQZ_VEvent* event = mEditor.GetThread().PeekEvent()) {
            const int32_t type = event->GetTypeCode();
            const CQZ_Bookmark* location = nullptr;
            std::wstring kind;
            if (type == kQZ_EventPrepareDocumentFetch) {
                kind = L"prepare";
                location = &static_cast<CQZ_VEvent_S_PrepareDocumentFetch*>(event)->GetLocation();
            } else if (type == kQZ_EventNewHTMLDocument) {
                kind = event->HasFlag(CQZ_VEvent::kRunInOwnThread) ? L"new(own thread)" : L"new";
                location = &static_cast<CQZ_VEvent_S_NewHTMLDocument*>(event)->GetLocation();
            }
            queued += (queued.empty() ? L"" : L" / ") + kind;
            if (location)
                queued += L":" + QZ_TestText(location->GetURL().GetText()) + L"|" +
                          std::to_wstring(location->GetFlags()) + L"|" + QZ_TestText(location->GetTitle());
            // Removal goes by type code and must come last, because location points into the
            // event. One entry reads like "prepare:URL|4|Letter".
            mEditor.GetThread().RemoveEvents(type);
        }
        return queued;
    }

    // Runs the command on the test's thread and pumps until its document is installed.
    bool MakeNew(int32_t commandID)
    {
        // The old document is noted before the command runs, since the wait recognises the new one
        // by its differing from this pointer.
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        mEditor.NewFromStandardTemplate(commandID);
        return RunUntilInstalled(old);
    }

    // The relative path is appended to the folder's URL as it is, so it must not begin with a
    // slash. Going through CQZ_URL gives the expected text the same form as the URLs it is
    // compared with.
    static std::wstring Standard(const wchar_t* relative)
    {
        CQZ_URL url = CQZ_VApplication::GetApplicationFolder();
        url.SetText(QZ_ConcatStringWide(url.GetText(), relative).GetText());
        return QZ_TestText(url.GetText());
    }

    CGalleryAnswer mGallery;
};

} // namespace

TEST_F(TemplateCommands, EachCommandQueuesItsTemplateAsAnUntitledLocationFromTheStandardFolderOrItsSetting)
{
    struct Case
    {
        int32_t id;
        const wchar_t* key;
        const wchar_t* setting; // null: absent
        std::wstring url;
        // The template's file name without folder and extension: "Standard/Frameset Document.htt"
        // gives "Frameset Document".
        const wchar_t* title;
    } cases[] = {
        {QZ_MENU_FILE_NEW_DOCUMENT, kQZ_KeyDefaultDocumentTemplate, nullptr,
         Standard(L"Templates/Documents/Standard/Document.htt"), L"Document"},
        {QZ_MENU_FILE_NEW_FRAMES, kQZ_KeyDefaultFramesetDocumentTemplate, nullptr,
         Standard(L"Templates/Documents/Standard/Frameset Document.htt"), L"Frameset Document"},
        {QZ_MENU_FILE_NEW_STYLE_SHEET, kQZ_KeyDefaultStyleSheetTemplate, nullptr,
         Standard(L"Templates/StyleSheets/Standard/StyleSheet.csst"), L"StyleSheet"},
        {QZ_MENU_FILE_NEW_DOCUMENT, kQZ_KeyDefaultDocumentTemplate, L"app:/Templates/Documents/Mine/Letter.htt",
         Standard(L"Templates/Documents/Mine/Letter.htt"), L"Letter"},
        {QZ_MENU_FILE_NEW_FRAMES, kQZ_KeyDefaultFramesetDocumentTemplate, L"app:/Templates/Documents/Mine/Two.htt",
         Standard(L"Templates/Documents/Mine/Two.htt"), L"Two"},
        {QZ_MENU_FILE_NEW_STYLE_SHEET, kQZ_KeyDefaultStyleSheetTemplate, L"app:/Templates/StyleSheets/Mine/Plain.csst",
         Standard(L"Templates/StyleSheets/Mine/Plain.csst"), L"Plain"},
        {QZ_MENU_FILE_NEW_DOCUMENT, kQZ_KeyDefaultDocumentTemplate, L"file://C:/nowhere/Letter.htt",
         L"file://C:/nowhere/Letter.htt", L"Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestText(CQZ_String(c.url.c_str())));
        // Several rows share a key, so a setting left by an earlier row would otherwise replace
        // the default that a null row expects.
        QZ_GetSettingsStore().RemoveValue(c.key);
        if (c.setting)
            QZ_SetStringSetting(c.key, c.setting);
        // Both events must carry the same location, so one text serves for the two halves of the
        // expectation.
        const std::wstring location = c.url + L"|4|" + c.title;
        EXPECT_EQ(QueuedBy(c.id), L"prepare:" + location + L" / new(own thread):" + location);
    }
}

TEST_F(TemplateCommands, NewAsksTheGalleryAndLoadsTheChosenTemplateAfterTheSaveQuestion)
{
    // A separate editor is used instead of the fixture's mEditor, because only this class records
    // OpenLocation.
    CLoadRecorder editor{&mDelegate};
    editor.CreateDocument();
    CQZ_VCommandRecord record;
    record.mCommandID = QZ_MENU_FILE_NEW_FROM_TEMPLATE;
    // The command counts as handled, with 1, even when the gallery is cancelled; the empty load
    // list is what shows the cancel.
    EXPECT_EQ(editor.DoCommand(record), 1);
    EXPECT_EQ(mGallery.mRuns, 1);
    EXPECT_TRUE(editor.mLoads.empty()) << "a cancelled gallery opens nothing";

    mGallery.mChoice = L"C:\\Templates\\Letter.htt";
    editor.NewFromGallery();
    // The backslash path has become a file URL with forward slashes. Its flags are 0, whereas the
    // standard templates are queued with 4.
    EXPECT_EQ(editor.mLoads, std::vector<std::wstring>{L"file://C:/Templates/Letter.htt|0"});
}

TEST_F(TemplateCommands, TheStandardTemplatesMakeAnEmptyNormalParagraphAFrameSetOfTwoAndASheetWithItsSample)
{
    for (const wchar_t* key :
         {kQZ_KeyDefaultDocumentTemplate, kQZ_KeyDefaultFramesetDocumentTemplate, kQZ_KeyDefaultStyleSheetTemplate})
        QZ_GetSettingsStore().RemoveValue(key);

    ASSERT_TRUE(MakeNew(QZ_MENU_FILE_NEW_DOCUMENT));
    CQZ_String title;
    // The title is read from the editor and from the document, which must agree. It is "Untitled"
    // here, although the queued location for this template carries the title "Document".
    mEditor.GetTitle(title);
    EXPECT_EQ(QZ_TestText(title), L"Untitled");
    EXPECT_EQ(QZ_TestText(mEditor.GetDocument()->GetTitle()), L"Untitled");
    const std::wstring page = Body(mEditor.GetDocument());
    EXPECT_TRUE(QZ_TestContains(page, L"<P class=Normal>")) << page;
    EXPECT_EQ(mEditor.GetDocument()->GetContentCount(), 1);
    EXPECT_NE(mEditor.GetDocument()->GetStyleSheet()->GetRuleCount(), 0);

    ASSERT_TRUE(MakeNew(QZ_MENU_FILE_NEW_FRAMES));
    // The frame set belongs to the current document, so this pointer may only be used before the
    // next MakeNew replaces that document.
    const CQZ_FrameItem_S_FrameSet* frames = mEditor.GetDocument()->GetFrameSet();
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->GetChildCount(), 2);

    ASSERT_TRUE(MakeNew(QZ_MENU_FILE_NEW_STYLE_SHEET));
    mEditor.GetTitle(title);
    EXPECT_EQ(QZ_TestText(title), L"Untitled Style Sheet");
    const std::wstring sample = Body(mEditor.GetDocument());
    EXPECT_TRUE(QZ_TestContains(sample, L"A paragraph of the Normal style")) << sample;
}

TEST_F(TemplateCommands, AMissingTemplateIsReportedAndACancelledSaveQuestionLeavesTheDocument)
{
    QZ_SetStringSetting(kQZ_KeyDefaultDocumentTemplate, L"file://C:/nowhere/Missing.htt");
    // A missing template still installs a document, so MakeNew succeeds; the page's text then
    // names the file that was not found.
    ASSERT_TRUE(MakeNew(QZ_MENU_FILE_NEW_DOCUMENT));
    const std::wstring page = Body(mEditor.GetDocument());
    EXPECT_TRUE(QZ_TestContains(page, L"Missing.htt")) << page;

    CQZ_TestMessageBoxRecorder boxes; // its OK is no answer to the save question: cancel
    // Only a modified document brings up the save question, so the mark is set before the commands
    // run.
    mEditor.GetDocument()->SetModified(true);
    const CQZ_HTMLDocument* kept = mEditor.GetDocument();
    for (const int32_t id : {QZ_MENU_FILE_NEW_DOCUMENT, QZ_MENU_FILE_NEW_FRAMES, QZ_MENU_FILE_NEW_STYLE_SHEET})
        EXPECT_EQ(QueuedBy(id), L"");
    EXPECT_EQ(mEditor.GetDocument(), kept);
    // One question for each of the three commands: a cancel answers only the command that asked.
    EXPECT_EQ(boxes.sBoxes.size(), 3u);
}
