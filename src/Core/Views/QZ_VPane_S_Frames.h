// CQZ_VPane_S_Frames: the Frames pane, the frame-set editor of a document whose body is a frame set.
//
// A least form: it keeps the selected frame's path; the window tree, the frame-set window and the frame
// editors it keeps come with the frame-set windows, so opening, rebuilding, detaching, the frame editors'
// requests, moving to a target, properties and split change nothing yet, and it keeps no frame editor.
#pragma once

#include "QZ_IntArray.h"
#include "QZ_VPane.h"

class CQZ_DocumentContext;
class CQZ_DocumentTarget;
class CQZ_FrameItem;
class CQZ_VEditor;

class CQZ_VPane_S_Frames : public CQZ_VPane
{
public:
    explicit CQZ_VPane_S_Frames(CQZ_VEditor_S_Document* editor) : CQZ_VPane(editor) {}

    int32_t GetKind() const override { return kFramesPane; }

    // Asks the editor's window manager for a frame-set frame.
    void CreateWindow() {}
    // Builds the window tree for the document's frame set.
    void Open() {}
    // Rebuilds the tree after the frame set changed; the locked form takes a document context of its own.
    void Rebuild(CQZ_DocumentContext&) {}
    void RebuildLocked();
    // The document no longer has a frame set: the frame editors close and the tree goes.
    void Detach(CQZ_DocumentContext&) {}
    // Asks the frame editors to save their documents (closing: whether the editor may close); false when one
    // refuses. None refuses yet.
    virtual bool AskFrameEditors(bool) { return true; }
    // Browser mode: an embedded editor for each frame, loading the frame's document; closing them again.
    void OpenFrameEditors() {}
    void CloseFrameEditors() {}
    // An embedded frame editor that goes away is forgotten.
    void ForgetEditor(CQZ_VEditor*) {}
    // The frame-set window drawn again.
    void Redraw() {}
    // Selects the frame a document target names.
    void MoveToTarget(const CQZ_DocumentTarget&) {}
    // The frame editor of a frame; none yet.
    CQZ_VEditor* FindFrameEditor(const CQZ_FrameItem*) const { return nullptr; }
    // The frame at the path: its properties dialog, or split in two.
    void EditFrameProperties() {}
    void SplitFrame() {}

    // The path of the selected frame item; empty selects the top frame set.
    const CQZ_IntArray& GetSelection() const { return mSelection; }
    void SetSelection(const CQZ_IntArray& path) { mSelection = path; }

private:
    CQZ_IntArray mSelection;
};
