// CQZ_VEvent_S_ForwardCommand: the "forward-command" event that carries an embedded frame editor's frame command to its parent editor.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_IntArray.h"

class CQZ_VEvent_S_ForwardCommand : public TQZ_EventKind<CQZ_VEvent_S_ForwardCommand, kQZ_EventForwardCommand>
{
public:
    // mCommand.
    enum : int32_t
    {
        kEditFrameProperties = 1,
        kSplitFrame = 2,
    };

    CQZ_VEvent_S_ForwardCommand(int32_t command, const CQZ_IntArray& framePath)
        : mCommand(command), moFramePath(framePath)
    {
    }

    // The parent's frames pane, made when missing, selects the frame and runs the command on it.
    void ProcessEvent(CQZ_DocumentContext& context) override;

    int32_t GetCommand() const { return mCommand; }
    const CQZ_IntArray& GetFramePath() const { return moFramePath; }

private:
    int32_t mCommand;
    CQZ_IntArray moFramePath;
};
