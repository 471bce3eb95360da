// CQZ_TestFrameEditor and CQZ_TestFrameSetUp: an editor double with its document frame that records the commands offered to it, and what frame tests set up.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QP_Windows.h"

#include "QP_Window.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_Dock.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QP_Window_S_Splitter.h"
#include "QP_Window_S_Statusbar.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "TestSupport.h"

// A child window's rectangle in its parent's client coordinates.
inline RECT QZ_TestChildRect(HWND child)
{
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Records each command it is asked about and answers those it is told to; closing it closes its windows.
class CQZ_TestFrameEditor : public CQZ_VEditor
{
public:
    void OnIdle() override {}
    bool Close() override
    {
        ++mCloses;
        mManager.reset();
        return true;
    }
    bool Destroy() override { return true; }
    bool CloseAsking() override { return true; }
    HWND__* GetWindowHandle() const override { return nullptr; }
    void UpdateWindowTitle() override {}
    void BringToTop() override {}
    void SetStatusText(const wchar_t*) override {}
    void SetProgress(const CQZ_VEventStatus&) override {}
    void UpdateCommandState(CQZ_VCommandRecord& record) override { mToolbarPasses.push_back(record.mReason); }
    bool RouteToToolbars(CQZ_VCommandRecord&) override { return false; }
    int32_t UpdateCommand(CQZ_VCommandRecord& record) override
    {
        mUpdated.push_back(record.mCommandID);
        mLastArgument = record.mLabel.GetText();
        mLastReason = record.mReason;
        if (!mAnswers.count(record.mCommandID))
            return 0;
        record.SetEnabled(true);
        return 1;
    }
    int32_t DoCommand(CQZ_VCommandRecord& record) override
    {
        mDone.push_back(record.mCommandID);
        return 1;
    }

    // The editor's document frame, made and shown through a window manager of its own; false without a window.
    bool OpenFrame()
    {
        mManager = std::make_unique<CQP_WindowManager>();
        mManager->SetOwner(this);
        return mManager->CreateDocumentFrame() && mManager->GetDocumentFrame();
    }
    CQP_Window_S_Frame_S_Document* GetFrame() const { return mManager ? mManager->GetDocumentFrame() : nullptr; }

    std::unique_ptr<CQP_WindowManager> mManager;
    std::set<int32_t> mAnswers;
    std::vector<int32_t> mUpdated;
    std::vector<int32_t> mDone;
    std::vector<int32_t> mToolbarPasses; // the source of each pass that reached the toolbars
    std::wstring mLastArgument;
    int32_t mLastReason = 0;
    int mCloses = 0;
};

// The window classes and common controls the frame uses, the registered defaults (the main settings put back
// afterwards), and the toolbar sections of
// both sets deleted before and after.
class CQZ_TestFrameSetUp
{
public:
    CQZ_TestFrameSetUp()
    {
        InitCommonControls();
        QP_RegisterWindowClasses();
        DeleteToolbarSections();
    }
    ~CQZ_TestFrameSetUp() { DeleteToolbarSections(); }
    CQZ_TestFrameSetUp(const CQZ_TestFrameSetUp&) = delete;
    CQZ_TestFrameSetUp& operator=(const CQZ_TestFrameSetUp&) = delete;

    static void DeleteToolbarSections()
    {
        for (const wchar_t* set : {CQP_Window_S_Frame_S_Document::kEditableSet, CQP_Window_S_Frame_S_Document::kReadOnlySet}) {
            std::wstring section = L"Toolbars - ";
            section += set;
            QZ_TestDeleteRegistryKey(QZ_TestRegistryPath(section.c_str()));
        }
    }

private:
    CQZ_TestDefaultSettings mSettings;
};
