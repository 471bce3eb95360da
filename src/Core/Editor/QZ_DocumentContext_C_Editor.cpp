// CQZ_DocumentContext: what it reaches through the editor that owns the working thread.
#include "QZ_DocumentContext.h"

#include "QZ_Bookmark.h"
#include "QZ_VEditor_S_Document.h"

namespace {

// Finds the editor behind a piece of work by going from the working thread to the thread's owner,
// and answers from that editor. The look-ups give null when the thread, the editor or the wanted
// kind of editor is missing, so callers must check.
constexpr const wchar_t* kImageFetchKind = L"image";

} // namespace

CQZ_VEditor* CQZ_DocumentContext::GetEditor() const
{
    return moThread ? dynamic_cast<CQZ_VEditor*>(moThread->GetOwner()) : nullptr;
}

CQZ_VEditor_S_Document* CQZ_DocumentContext::GetDocumentEditor() const
{
    CQZ_VEditor* editor = GetEditor();
    // The kind is checked before the static_cast, which makes no check of its own.
    return editor && editor->GetKind() == CQZ_VEditor::kDocumentEditor ? static_cast<CQZ_VEditor_S_Document*>(editor) : nullptr;
}

CQZ_VThread* CQZ_DocumentContext::GetEditorThread() const
{
    CQZ_VEditor* editor = GetEditor();
    return editor ? &editor->GetThread() : nullptr;
}

CQZ_UndoChain* CQZ_DocumentContext::GetUndoChain() const
{
    CQZ_VEditor* editor = GetEditor();
    return editor ? editor->GetUndoChain() : nullptr;
}

CQZ_HTMLDocument* CQZ_DocumentContext::GetDocument() const
{
    // A document set on the context itself goes before the one the editor shows.
    if (moDocument)
        return moDocument;
    CQZ_VEditor_S_Document* editor = GetDocumentEditor();
    return editor ? editor->GetDocument() : nullptr;
}

CQZ_Resource* CQZ_DocumentContext::RequestImageFetch(const CQZ_URL& url) const
{
    if (CQZ_VEditor* editor = GetEditor()) {
        CQZ_Bookmark request(url);
        request.SetKindText(kImageFetchKind);
        editor->QueueResourceFetch(request);
    }
    // Null in either case: the fetch is only queued here, so there is no resource to hand back
    // yet.
    return nullptr;
}
