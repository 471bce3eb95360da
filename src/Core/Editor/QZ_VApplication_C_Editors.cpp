// CQZ_VApplication: the list of editors, the active editor, making and removing editors, closing them all, and the registrations.
#include "QZ_VApplication.h"

#include <algorithm>

#include "QZ_VEditor_S_Document.h"

namespace {

// Both conditions count: an embedded editor of another kind is not meant here, so
// FindEditorForOpen and GetActiveEditor may still return it.
bool IsEmbeddedDocumentEditor(const CQZ_VEditor* editor)
{
    return editor->GetKind() == CQZ_VEditor::kDocumentEditor && editor->IsEmbedded();
}

} // namespace

void CQZ_VApplication::AddEditor(CQZ_VEditor* editor)
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    moEditors.Add(editor);
}

// The active editor is cleared under the same lock as the list change, so GetActiveEditor cannot
// hand out an editor that has already left the list. An editor that is not in the list is ignored.
void CQZ_VApplication::RemoveEditorFromList(CQZ_VEditor* editor)
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    if (moActiveEditor == editor)
        moActiveEditor = nullptr;
    const int32_t index = moEditors.Find(editor);
    if (index >= 0)
        moEditors.RemoveAt(index);
}

// The editor leaves the list at once but is deleted later by DeletePendingObjects, so code still
// running in it can finish. The count is taken after the removal, so removing the last editor
// quits the application; embedded editors count as well.
void CQZ_VApplication::RemoveEditor(CQZ_VEditor* editor)
{
    RemoveEditorFromList(editor);
    DeleteLater(editor);
    if (GetEditorCount() == 0)
        Quit(0);
}

int32_t CQZ_VApplication::GetEditorCount()
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    return moEditors.GetSize();
}

// An index outside the list gives null. The count may change between GetEditorCount and this call,
// so callers should test the result, as BringEditorToTop does.
CQZ_VEditor* CQZ_VApplication::GetEditorAt(int32_t index)
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    return index >= 0 && index < moEditors.GetSize() ? moEditors.GetAt(index) : nullptr;
}

// Walks from the end, so the editor added last wins when several show the same location, and
// embedded editors are included. FindEditorForOpen differs in both points: it starts at the front
// and skips embedded document editors.
CQZ_VEditor* CQZ_VApplication::FindEditorByURL(const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    for (int32_t i = moEditors.GetSize() - 1; i >= 0; --i)
        if (moEditors.GetAt(i)->GetURL().IsSameLocation(url))
            return moEditors.GetAt(i);
    return nullptr;
}

CQZ_VEditor* CQZ_VApplication::FindEditorForOpen(const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    for (int32_t i = 0; i < moEditors.GetSize(); ++i) {
        CQZ_VEditor* editor = moEditors.GetAt(i);
        if (!IsEmbeddedDocumentEditor(editor) && editor->GetURL().IsSameLocation(url))
            return editor;
    }
    return nullptr;
}

CQZ_VEditor* CQZ_VApplication::GetActiveEditor()
{
    CQZ_VThreadLockHold hold(mEditorsLock);
    if (moActiveEditor)
        return moActiveEditor;
    // With no active editor set, the one added last that is not an embedded document editor stands
    // in. It is not stored as the active one, so the next call searches again.
    for (int32_t i = moEditors.GetSize() - 1; i >= 0; --i)
        if (!IsEmbeddedDocumentEditor(moEditors.GetAt(i)))
            return moEditors.GetAt(i);
    return nullptr;
}

void CQZ_VApplication::BringEditorToTop(int32_t index)
{
    if (CQZ_VEditor* editor = GetEditorAt(index))
        editor->BringToTop();
}

// Each editor that closes leaves the list, so the walk goes over a copy and skips editors that an
// earlier close took with it (the embedded editors of a frame set).
bool CQZ_VApplication::CloseAll()
{
    TQZ_ObjectArray<CQZ_VEditor> editors(false);
    {
        CQZ_VThreadLockHold hold(mEditorsLock);
        for (int32_t i = 0; i < moEditors.GetSize(); ++i)
            editors.Add(moEditors.GetAt(i));
    }
    for (int32_t i = editors.GetSize() - 1; i >= 0; --i) {
        CQZ_VEditor* editor = editors.GetAt(i);
        {
            // The lock covers just the lookup and is released before CloseAsking, which may wait
            // for an answer and leads to changes in the list.
            CQZ_VThreadLockHold hold(mEditorsLock);
            if (moEditors.Find(editor) < 0)
                continue;
        }
        // A refusal stops the walk, but editors closed before it stay closed. With A, B and C in
        // the list, C closes first; if B then refuses, A is not asked and the result is false.
        if (!editor->CloseAsking())
            return false;
    }
    return true;
}

CQZ_VEditor_S_Document* CQZ_VApplication::CreateDocumentEditor(const CQZ_Bookmark& request)
{
    CQZ_VEditor_S_Document* editor = MakeDocumentEditor(request);
    editor->CreateWindowManager();
    return editor;
}

// The delegate is the editor's last before anything is queued: workers read it from their own threads.
CQZ_VEditor_S_Document* CQZ_VApplication::MakeDocumentEditor(const CQZ_Bookmark& request)
{
    auto* editor = new CQZ_VEditor_S_Document;
    editor->CreateDocument();
    // The flags are separate bits and may be combined, so they are tested one by one.
    const uint8_t flags = request.GetFlags();
    if (flags & kQZ_OpenWithoutSaveQuestion)
        editor->SetAskToSave(false);
    if (flags & kQZ_OpenReadOnly)
        editor->SetReadOnly(true);
    // Read-only is set before the view settings are loaded, browser mode after. Keep this order,
    // since the loading can depend on the first and affect the second.
    editor->LoadViewSettings();
    if (flags & kQZ_OpenInBrowserMode)
        editor->SetBrowserMode(true);
    // The editor joins the list before FinishCreation gets the request, so searches already find
    // it while its creation is being finished.
    AddEditor(editor);
    editor->FinishCreation(request);
    return editor;
}

// Null is ignored, and an object already waiting is not added again, because a second entry would
// lead to a second delete.
void CQZ_VApplication::DeleteLater(CQZ_Object* object)
{
    if (object && mPendingDeletions.Find(object) < 0)
        mPendingDeletions.Add(object);
}

// Deleting may close more windows and so add to the list: it is emptied until nothing is left.
void CQZ_VApplication::DeletePendingObjects()
{
    while (mPendingDeletions.GetSize() > 0) {
        CQZ_Object* object = mPendingDeletions.GetAt(0);
        // Taken out before the delete, so the list no longer holds the object while its destructor
        // runs and may add others.
        mPendingDeletions.RemoveAt(0);
        delete object;
    }
}

void CQZ_VApplication::ReloadRecentList(bool readOnly)
{
    if (readOnly)
        mRecentHelp.Refresh(CQZ_RecentFileList::kHelpPages);
    else
        mRecentDocuments.Refresh(CQZ_RecentFileList::kDocuments);
}

// Unlike AddIdlePanel this does not look for an existing entry, and RemoveDesigner erases one
// match per call, so additions and removals must be paired.
void CQZ_VApplication::AddDesigner(CQZ_VIdleClient* designer)
{
    moDesigners.push_back(designer);
}

void CQZ_VApplication::RemoveDesigner(CQZ_VIdleClient* designer)
{
    auto found = std::find(moDesigners.begin(), moDesigners.end(), designer);
    if (found != moDesigners.end())
        moDesigners.erase(found);
}

void CQZ_VApplication::AddIdlePanel(CQZ_VIdleClient* panel)
{
    if (std::find(moIdlePanels.begin(), moIdlePanels.end(), panel) == moIdlePanels.end())
        moIdlePanels.push_back(panel);
}

void CQZ_VApplication::RemoveIdlePanel(CQZ_VIdleClient* panel)
{
    auto found = std::find(moIdlePanels.begin(), moIdlePanels.end(), panel);
    if (found != moIdlePanels.end())
        moIdlePanels.erase(found);
}

// View and pane exclude each other: setting one clears the other, here and in SetSelectionPane, so
// at most one of them is set.
void CQZ_VApplication::SetSelectionView(CQZ_VView* view)
{
    moSelectionView = view;
    moSelectionPane = nullptr;
}

void CQZ_VApplication::SetSelectionPane(CQZ_Object* pane)
{
    moSelectionPane = pane;
    moSelectionView = nullptr;
}

// Clears the pointers that still refer to this view and leaves those to other views alone. It must
// run before the view is destroyed, or they would dangle.
void CQZ_VApplication::ForgetView(CQZ_VView* view)
{
    if (moFocusedView == view)
        moFocusedView = nullptr;
    if (moSelectionView == view)
        moSelectionView = nullptr;
}

void CQZ_VApplication::ForgetPane(CQZ_Object* pane)
{
    if (moSelectionPane == pane)
        moSelectionPane = nullptr;
}
