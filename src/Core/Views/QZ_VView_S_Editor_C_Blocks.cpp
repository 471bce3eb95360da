// CQZ_VView_S_Editor: the insert operations that queue pastes: HTML texts and streams, one typed character, and the automatic correction of a word.
#include "QZ_VView_S_Editor.h"

#include "QZ_Content_S_Paragraph.h"
#include "QZ_Misspelling.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_Stream.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VThread.h"

void CQZ_VView_S_Editor::InsertHTML(const wchar_t* text, bool select)
{
    if (!text)
        return;
    ResetStatus();
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteText(text);
    stream->Rewind();
    PasteHTML(stream, select);
}

// Takes a reference to the stream.
void CQZ_VView_S_Editor::PasteHTML(CQZ_Stream* stream, bool select)
{
    auto* paste = new CQZ_Operation_S_Paste;
    paste->SetKind(CQZ_Operation_S_Paste::kPasteHTML);
    paste->SetSelection(GetSelection());
    paste->SetSource(stream);
    paste->SetSelectsPasted(select);
    Issue(paste);
}

void CQZ_VView_S_Editor::PasteCharacter(int32_t code)
{
    auto* paste = new CQZ_Operation_S_Paste;
    paste->SetKind(CQZ_Operation_S_Paste::kInsertCharacters);
    paste->SetSelection(GetSelection());
    paste->SetTypingRun(GetInputCount());
    paste->AppendCharacter(static_cast<wchar_t>(code));
    Issue(paste);
}

// The word before the caret is selected and replaced by the engine's correction, pasted as text.
void CQZ_VView_S_Editor::AutoCorrect()
{
    CQZ_Misspelling* misspelling = FindCorrectableWord();
    if (!misspelling || misspelling->GetSuggestionCount() == 0)
        return;
    const CQZ_String correction(misspelling->GetSuggestionAt(0));
    CQZ_IntArray start(GetSelection().GetStart());
    CQZ_IntArray end(start);
    start[start.GetSize() - 1] = misspelling->GetStart();
    end[end.GetSize() - 1] = misspelling->GetEnd() + 1;
    SetSelection(CQZ_ContentRange::ConstructFromPaths(start, end));
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteStringAsHTML(correction);
    stream->Rewind();
    PasteHTML(stream, false);
}

// Issued by this view and run at once: the editor's thread is the one the view runs on.
void CQZ_VView_S_Editor::Issue(CQZ_Operation* operation)
{
    operation->SetOriginator(reinterpret_cast<uintptr_t>(this));
    operation->PostCreate();
    CQZ_VThread* thread = GetThread();
    if (!thread) {
        delete operation;
        return;
    }
    thread->QueueEditorEvent(new CQZ_VEvent_S_PerformOperation(operation), true);
}
