// The frame context's reading of its editor: whether misspelt words are marked.
#include "QZ_VFrameContext.h"

#include "QZ_DocumentContext.h"
#include "QZ_VEditor.h"
#include "QZ_VThread.h"

bool CQZ_VFrameContext::EditorShowsSpellingMarks(const CQZ_DocumentContext* context)
{
    CQZ_VThread* thread = context ? context->GetThread() : nullptr;
    auto* editor = dynamic_cast<CQZ_VEditor*>(thread ? thread->GetOwner() : nullptr);
    return editor && editor->ShowsSpellingMarks();
}
