// The update-source event: the source pane, where there is one, reads the stream from its start, under the stream's lock.
#include "QZ_VEvent_S_UpdateSource.h"

#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"

CQZ_VEvent_S_UpdateSource::CQZ_VEvent_S_UpdateSource(CQZ_Stream* stream)
{
    if (stream)
        SetStream(stream, true);
}

void CQZ_VEvent_S_UpdateSource::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->Trace(L"Loading new source.\n");
    CQZ_Stream* stream = GetStream();
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    // Without a pane the stream is left to a parse that may be reading it already.
    if (!stream || !editor || !editor->FindSourcePane())
        return;
    CQZ_VThreadLockHold hold(stream->GetLock());
    stream->Rewind();
    editor->SetSourceText(*stream);
}
