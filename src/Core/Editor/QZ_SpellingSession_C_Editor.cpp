// CQZ_SpellingSession on the checker of the document editor that owns the working thread.
#include "QZ_SpellingSession.h"

#include "QZ_VEditor_S_Document.h"

CQZ_SpellingSession::CQZ_SpellingSession(CQZ_DocumentContext* context)
    : CQZ_SpellingSession(EditorChecker(context), context)
{
}

CQZ_SpellChecker* CQZ_SpellingSession::EditorChecker(CQZ_DocumentContext* context)
{
    CQZ_VEditor_S_Document* editor = context ? CQZ_VEditor_S_Document::FromContext(*context) : nullptr;
    return editor ? editor->GetSpellChecker() : nullptr;
}
