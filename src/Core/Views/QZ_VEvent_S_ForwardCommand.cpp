// The forward-command event: the parent editor's frames pane selects the embedded editor's frame.
#include "QZ_VEvent_S_ForwardCommand.h"

#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_Frames.h"

// The properties and split commands run on the selection once the frames pane handles command records.
void CQZ_VEvent_S_ForwardCommand::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    editor->RunForwardedFrameCommand(mCommand, moFramePath);
}
