// CQZ_TestEditViewFrame: a laid-out page shown in a text edit frame whose document view windows and editor views record what they are given.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent.h"
#include "QZ_VMenu.h"
#include "QZ_VTransferData.h"
#include "QZ_VView_S_Editor.h"
#include "TestFrameEditor.h"
#include "TestViewDocument.h"
#include "TestWindow.h"

// An editor view that records its input events, commands, context menus and drops.
class CQZ_TestRecordingView : public CQZ_VView_S_Editor
{
public:
    struct Input
    {
        std::string mKind;
        int32_t mCode; // the key code or the character
        uint8_t mModifiers;
        CQZ_Point mPosition;
        CQZ_Point mScreenPosition;
    };
    struct Command
    {
        int32_t mID;
        int32_t mReason;
        bool mArgument;
        std::wstring mLabel;
    };

    int32_t Do_KeyDown(CQZ_VEvent& event) override { return Record("key", event.GetKeyCode(), event); }
    int32_t Do_Character(CQZ_VEvent& event) override { return Record("char", event.GetCharacter(), event); }
    // The mouse runs its real gesture too: only a press the view tracks lets the moves through its adapter.
    int32_t Do_MouseDown(CQZ_VEvent& event) override
    {
        Record("down", 0, event);
        return CQZ_VView_S_Editor::Do_MouseDown(event);
    }
    int32_t Do_MouseMove(CQZ_VEvent& event) override
    {
        Record("move", 0, event);
        return CQZ_VView_S_Editor::Do_MouseMove(event);
    }
    int32_t Do_MouseUp(CQZ_VEvent& event) override
    {
        Record("up", 0, event);
        return CQZ_VView_S_Editor::Do_MouseUp(event);
    }
    int32_t UpdateCommand(CQZ_VCommandRecord& record) override
    {
        mUpdated.push_back(Command{record.mCommandID, record.mReason,
                                   (record.mArgumentFlags & CQZ_VCommandRecord::kLabelIsArgument) != 0,
                                   record.mLabel.GetText()});
        if (!mEnabled.count(record.mCommandID))
            return 0;
        record.SetEnabled(true);
        return 1;
    }
    int32_t DoCommand(CQZ_VCommandRecord& record) override
    {
        mDone.push_back(Command{record.mCommandID, record.mReason,
                                (record.mArgumentFlags & CQZ_VCommandRecord::kLabelIsArgument) != 0,
                                record.mLabel.GetText()});
        return mHandled.count(record.mCommandID) ? 1 : 0;
    }
    // The real right-click menu runs only when asked; its menus are recorded instead of tracked.
    void ShowContextMenu(const CQZ_Point& point, const CQZ_Point& screen) override
    {
        mMenus.push_back(point);
        if (mRealContextMenu)
            CQZ_VView_S_Editor::ShowContextMenu(point, screen);
    }
    void BuildHeaderFooterMenu(CQZ_VMenu& menu) override { menu.AppendItem(L"Header or footer", 1, true); }
    // What a gesture hands on.
    void ApplyStyleToSelection(const CQZ_String& style) override { mStyles.push_back(style.GetText()); }
    void ChangeTableColumnLayout(const CQZ_IntArray&, int32_t column, float, float, float width, CQZ_VFrame*) override
    {
        mColumnWidths.push_back({column, width});
    }
    void EditSelection() override { ++mEditSelections; }
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override
    {
        ++mLayoutUpdates;
        CQZ_VView_S_Editor::OnLayoutUpdated(update);
    }
    void DropFiles(CQZ_VTransferData& data) override
    {
        mDrops.push_back(data.mDocumentPoint);
        mDropStates.push_back(data.GetDropState());
    }

    std::vector<Input> mInputs;
    std::vector<Command> mUpdated;
    std::vector<Command> mDone;
    std::set<int32_t> mEnabled;
    std::set<int32_t> mHandled;
    std::vector<CQZ_Point> mMenus;
    std::vector<CQZ_Point> mDrops;
    std::vector<uint8_t> mDropStates;
    bool mRealContextMenu = false;
    std::vector<std::vector<std::wstring>> mTrackedMenus; // the labels of each menu the real one would track
    std::vector<std::wstring> mStyles;
    std::vector<std::pair<int32_t, float>> mColumnWidths; // column, new width
    int32_t mEditSelections = 0;
    int32_t mLayoutUpdates = 0;

protected:
    const CQZ_VMenuItem* TrackMenu(CQZ_VMenu& menu, const CQZ_Point&) override
    {
        std::vector<std::wstring> labels;
        for (int32_t i = 0; i < menu.GetItemCount(); ++i)
            labels.push_back(menu.GetItemAt(i)->GetLabel().GetText());
        mTrackedMenus.push_back(labels);
        return nullptr;
    }

private:
    int32_t Record(const char* kind, int32_t code, CQZ_VEvent& event)
    {
        const uint8_t modifiers = event.GetFlags() & (CQZ_VEvent::kShift | CQZ_VEvent::kControl);
        mInputs.push_back(Input{kind, code, modifiers, event.GetPosition(), event.GetScreenPosition()});
        return 1;
    }
};

// A document view window that records the rectangles it draws into its back buffer.
class CQZ_TestRecordingViewWindow : public CQP_Window_S_EditView_S_Document
{
public:
    void RedrawBackBuffer(const CQZ_Rect& rect) override
    {
        mRedrawn.push_back(rect);
        CQP_Window_S_EditView_S_Document::RedrawBackBuffer(rect);
    }
    std::vector<CQZ_Rect> mRedrawn;
};

// A text frame whose views are recording windows.
class CQZ_TestRecordingTextFrame : public CQP_Window_S_EditFrame_S_Text
{
public:
    using CQP_Window_S_EditFrame_S_Text::CQP_Window_S_EditFrame_S_Text;
    CQP_Window_S_EditView_S_Document* MakeViewWindow() override { return new CQZ_TestRecordingViewWindow; }
};

// Makes recording views for the windows while it lives.
class CQZ_TestRecordingViews
{
public:
    CQZ_TestRecordingViews() : mPrevious(CQP_Window_S_EditView_S_Document::SetViewMaker(Make)) {}
    ~CQZ_TestRecordingViews() { CQP_Window_S_EditView_S_Document::SetViewMaker(mPrevious); }
    CQZ_TestRecordingViews(const CQZ_TestRecordingViews&) = delete;
    CQZ_TestRecordingViews& operator=(const CQZ_TestRecordingViews&) = delete;

private:
    static CQZ_VView_S_Editor* Make() { return new CQZ_TestRecordingView; }
    CQP_Window_S_EditView_S_Document::ViewMaker mPrevious;
};

// The page in a document editor with one body pane, shown in a plain text frame filling a shown test window
// (no rulers, no tag list), laid out at the view's size.
class CQZ_TestEditViewFrame
{
public:
    CQZ_TestEditViewFrame(const wchar_t* html, int width, int height, uint8_t settings = 0)
        : mDocument(html, settings), mParent(width, height)
    {
    }
    ~CQZ_TestEditViewFrame()
    {
        mFrame.reset();
        mDocument.mEditor.DeleteAllPanes();
    }

    // False when no window was made.
    bool Open()
    {
        if (!mParent.Get())
            return false;
        ShowWindow(mParent.Get(), SW_SHOWNOACTIVATE);
        mFrame = std::make_unique<CQZ_TestRecordingTextFrame>(mDocument.mPane);
        if (!mFrame->Create(mParent.Get()))
            return false;
        LayOut();
        UpdateWindow(mFrame->GetWindow());
        return true;
    }
    // A full layout at the view's size, then the view shows it; nothing while the pane has no controller.
    void LayOut()
    {
        if (!mDocument.mPane->GetLayout())
            return;
        mDocument.LayOut(Window().GetClientDocumentSize());
        Window().Refresh();
    }

    CQZ_TestRecordingViewWindow& Window() { return static_cast<CQZ_TestRecordingViewWindow&>(*mFrame->GetView(0)); }
    CQZ_TestRecordingView* View() { return static_cast<CQZ_TestRecordingView*>(Window().GetView()); }
    HWND Handle() { return Window().GetWindow(); }

    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestRecordingViews mViews;
    CQZ_TestViewDocument mDocument;
    CQZ_TestWindow mParent;
    std::unique_ptr<CQZ_TestRecordingTextFrame> mFrame;
};

// The client area of a window as 0xRRGGBB pixels, row by row, read from the screen.
inline std::vector<uint32_t> QZ_TestCapture(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint32_t> pixels;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* data = static_cast<const uint32_t*>(bits);
        for (LONG i = 0; i < client.right * client.bottom; ++i)
            pixels.push_back(data[i] & 0x00FFFFFFu);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}
