// CQZ_VPane_S_Frames: the Frames pane, the frame-set editor of a document whose body is a frame set.
//
// A least form: it keeps the selected frame's path; the window tree, the frame-set window and the frame
// editors it keeps come with the frame-set windows, so opening, rebuilding and detaching change nothing yet.
#pragma once

#include "QZ_IntArray.h"
#include "QZ_VPane.h"

class CQZ_DocumentContext;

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
    // Asks the frame editors to save their documents (closing: whether the editor may close); none refuses yet.
    bool AskFrameEditors(bool) { return true; }

    // The path of the selected frame item; empty selects the top frame set.
    const CQZ_IntArray& GetSelection() const { return mSelection; }
    void SetSelection(const CQZ_IntArray& path) { mSelection = path; }

private:
    CQZ_IntArray mSelection;
};
