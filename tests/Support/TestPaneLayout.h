// CQZ_TestPaneLayout: a body of given blocks laid out by a pane's controller with fixed glyphs, and its updates.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "QZ_ContentRange.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VLayoutDump.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

// Keeps the dirty rectangle of the last update it was told of.
class CQZ_TestDirtyView : public CQZ_VView
{
public:
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override { mDirty = update.GetDirtyRect(); }

    CQZ_Rect mDirty;
};

// Continuous unless the settings say otherwise; pages are 600 points wide. The layout runs once
// in full when made.
class CQZ_TestPaneLayout
{
public:
    CQZ_TestPaneLayout(std::initializer_list<CQZ_Content*> blocks, uint8_t settings)
        : mEditor(&mDelegate), mBody(QZ_TestBlock(kTypeBody, blocks)), mDocumentContext(nullptr, &mDelegate)
    {
        mEditor.SetViewSettings(settings);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, mBody.get(), &mView));
        Layout().SetViewSize(CQZ_Point(615, 815));
        Run(CQZ_LayoutUpdate::kFullLayout);
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    void Run(int32_t code, const CQZ_ContentRange& range = CQZ_ContentRange())
    {
        CQZ_LayoutUpdate update;
        update.SetCode(code);
        update.SetDocumentContext(&mDocumentContext);
        update.GetStartPosition().Reset(range);
        Layout().Update(update);
    }
    CQZ_VFrame_S_Box& BodyFrame(int32_t page = 0)
    {
        return static_cast<CQZ_VFrame_S_Box&>(*Layout().GetPage(page)->GetChild(0));
    }
    // The body's child, and a child of that.
    CQZ_VFrame& Block(int32_t index) { return *BodyFrame().GetChild(index); }
    CQZ_VFrame& Inner(int32_t index, int32_t child = 0)
    {
        return *static_cast<CQZ_VFrame_S_Box&>(Block(index)).GetChild(child);
    }
    // The layout's dump against tests/data/<path>.expected.
    void ExpectDump(const std::string& path)
    {
        CQZ_TestExportContext out;
        QZ_DumpLayout(Layout(), out);
        const std::string file = path + ".expected";
        QZ_ExpectDumpMatches({path, L"", QZ_TestDataPath(std::wstring(file.begin(), file.end()).c_str())}, out.GetText());
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_DocumentContext mDocumentContext;
    CQZ_TestDirtyView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
};
