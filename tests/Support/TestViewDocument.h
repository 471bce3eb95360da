// CQZ_TestViewDocument: a parsed page in a document editor with one body pane, laid out for the tests of document views.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "ContentTestTree.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_IntArray.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"
#include "TestFixedGlyphs.h"
#include "TestRecordingDelegate.h"

// Also counts the beeps it is asked for.
class CQZ_TestBeepingDelegate : public CQZ_RecordingDelegate
{
public:
    void Beep() override { ++mBeeps; }

    int32_t mBeeps = 0;
};

// The page is the editor's document (lent); the editor owns the pane and its controller. Views are the
// test's and go before the fixture. Tests that record what reaches the editor or the pane give their own
// classes of both.
template <class TEditor, class TPane>
class TQZ_TestViewDocument
{
public:
    explicit TQZ_TestViewDocument(const wchar_t* html, uint8_t settings = 0)
        : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(html, mDocument);
        mEditor.SetDocument(&mDocument);
        mContext.SetDocument(&mDocument);
        mEditor.SetViewSettings(settings);
        mPane = new TPane(&mEditor, mDocument.GetContentAt(0), nullptr);
        mEditor.AddPane(mPane);
    }
    ~TQZ_TestViewDocument()
    {
        WaitForLayouts();
        mEditor.DeleteAllPanes();
        mEditor.SetDocument(nullptr);
    }

    // A full layout that a command asked for runs on a thread of its own: it ends before the views go.
    void WaitForLayouts() { mEditor.GetThread().WaitForChildThreads(); }
    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    // A view without a window that shows `visible` (points), attached as a window would attach it.
    void Show(CQZ_VView& view, const CQZ_Rect& visible)
    {
        view.SetVisibleRect(visible);
        Layout().AddView(&view);
        view.AttachLayout(&Layout());
        LayOut(visible);
    }
    // A full layout for views of that size, under the document lock.
    void LayOut(const CQZ_Rect& visible)
    {
        Layout().SetViewSize(CQZ_Point(visible.GetWidth(), visible.GetHeight()));
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&mContext);
        CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
        Layout().Update(update);
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_TestBeepingDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    TEditor mEditor;
    CQZ_DocumentContext mContext;
    TPane* mPane = nullptr;
};

using CQZ_TestViewDocument = TQZ_TestViewDocument<CQZ_VEditor_S_Document, CQZ_VPane_S_Body>;

inline CQZ_ContentRange QZ_TestRange(std::initializer_list<int32_t> anchor, std::initializer_list<int32_t> focus)
{
    return CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(anchor), QZ_TestPath(focus));
}

// A main-store setting given a text, or taken away for null, and put back as it was at the end.
class CQZ_TestSettingValue
{
public:
    CQZ_TestSettingValue(const wchar_t* key, const wchar_t* text) : mKey(key)
    {
        const wchar_t* old = QZ_GetSettingsStore().Lookup(key);
        mHad = old != nullptr;
        if (old)
            mOld = old;
        Set(text);
    }
    ~CQZ_TestSettingValue() { Set(mHad ? mOld.GetText() : nullptr); }
    CQZ_TestSettingValue(const CQZ_TestSettingValue&) = delete;
    CQZ_TestSettingValue& operator=(const CQZ_TestSettingValue&) = delete;

    void Set(const wchar_t* text)
    {
        if (text)
            QZ_GetSettingsStore().SetValue(mKey, text);
        else
            QZ_GetSettingsStore().RemoveValue(mKey);
    }

private:
    const wchar_t* mKey;
    bool mHad = false;
    CQZ_String mOld;
};
