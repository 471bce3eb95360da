// CQP_Window_S_Frame_S_Document: the main frame of one document editor, made by its window manager.
//
// It knows its editor through the manager, takes the editor's accelerator table and shows the editor's menu bar,
// sizes itself from "EditorSize", keeps its shape, log-splitter share and status bar in the document's head, and
// installs the built-in toolbar set of its editor's kind: "Document 1.0-001 [ReadOnly]" for a read-only editor,
// else "Document 1.0-002". Closing it asks its editor to close, which destroys the editor's windows (this one with
// them) unless the user keeps the editor open. It does not own the manager; it tells the manager when it goes.
#pragma once

#include "QP_Window_S_Frame.h"

class CQP_WindowManager;
class CQZ_HTMLDocument;
class CQZ_VToolbarSpecificationManager;

inline constexpr wchar_t kQP_DocumentFrameClassName[] = L"QP_Window_S_Frame_S_Document";

class CQP_Window_S_Frame_S_Document : public CQP_Window_S_Frame
{
public:
    // The width a missing or unusable "EditorSize" width gives.
    static constexpr int32_t kDefaultWidth = 660;
    // The toolbar sets and their sections' names.
    static constexpr wchar_t kEditableSet[] = L"Document 1.0-002";
    static constexpr wchar_t kReadOnlySet[] = L"Document 1.0-001 [ReadOnly]";

    CQP_Window_S_Frame_S_Document() = default;
    ~CQP_Window_S_Frame_S_Document() override;

    // Remembers the manager, takes the editor's accelerator table and makes the window with the editor's menu bar,
    // hidden, sized from "EditorSize" within the screen and titled with the product name; false when Windows made
    // none.
    bool CreateFrameWindow(CQP_WindowManager* manager);
    CQP_WindowManager* GetManager() const { return moManager; }
    void ForgetManager() { moManager = nullptr; }

    // Into the head's editor properties, which are cleared first: "shape", "horizontal-splitter2",
    // "show-statusbar".
    void SaveFrameViewSettings(CQZ_HTMLDocument& document);
    // Each of the three that the head holds, then a layout. A shape is brought onto the screen and to at least
    // the smallest size the system lets a window have.
    void LoadFrameViewSettings(const CQZ_HTMLDocument& document);

    void OnClose() override;
    void OnSysColorChange() override;
    void OnSettingChange(WPARAM flag, const CQZ_String& section) override;
    // The manager's owner, or null.
    CQZ_VEditor* GetEditor() override;
    void InstallDefaultToolbars() override;
    const wchar_t* GetSizeSettingKey() override;

private:
    CQP_WindowManager* moManager = nullptr;
};

// Writes the built-in toolbar descriptions of the set into the store in memory, with its "ToolbarNames".
void QP_WriteDefaultToolbars(CQZ_VToolbarSpecificationManager& store, bool readOnly);
// Registers the frame's window class (frame procedure, the program's icon 1, button-face background).
bool QP_RegisterDocumentFrameClass();
