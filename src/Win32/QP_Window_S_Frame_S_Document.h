// CQP_Window_S_Frame_S_Document: the top-level frame of one document editor, made by its window manager.
//
// So far a sized, titled top-level window without menu or toolbars. Closing it asks its editor to close, which
// destroys the editor's windows (this one with them) unless the user keeps the editor open. It does not own the
// manager; it tells the manager when it goes.
#pragma once

#include "QP_Window.h"

class CQP_WindowManager;
class CQZ_VEditor;

inline constexpr wchar_t kQP_DocumentFrameClassName[] = L"QP_Window_S_Frame_S_Document";

class CQP_Window_S_Frame_S_Document : public CQP_Window
{
public:
    // The size a missing or unusable "EditorSize" width gives.
    static constexpr int32_t kDefaultWidth = 660;

    CQP_Window_S_Frame_S_Document() = default;
    ~CQP_Window_S_Frame_S_Document() override;

    // Remembers the manager and makes the window, hidden, sized from "EditorSize" within the screen and
    // titled with the product name; false when Windows made none.
    bool CreateFrameWindow(CQP_WindowManager* manager);
    CQP_WindowManager* GetManager() const { return moManager; }
    void ForgetManager() { moManager = nullptr; }
    // The manager's owner, or null.
    CQZ_VEditor* GetEditor() const;
    static const wchar_t* GetSizeSettingKey() { return L"EditorSize"; }

    void OnClose() override;

private:
    CQP_WindowManager* moManager = nullptr;
};

// Registers the frame's window class (frame procedure, the program's icon, button-face background).
bool QP_RegisterDocumentFrameClass();
