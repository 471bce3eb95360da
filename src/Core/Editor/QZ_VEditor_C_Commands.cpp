// CQZ_VEditor: the commands every editor shares, and its menu bar and shortcut table, built on first use.
#include "QZ_MenuCommandIDs.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"

namespace {

// A command of every editor: when it is offered and what it does.
struct SQZ_EditorCommand
{
    int32_t mID;
    bool (*mCanRun)(CQZ_VEditor& editor);
    void (*mRun)(CQZ_VEditor& editor);
};

const SQZ_EditorCommand kEditorCommands[] = {
    {QZ_MENU_EDIT_UNDO, [](CQZ_VEditor& editor) { return editor.CanUndo(); },
     [](CQZ_VEditor& editor) { editor.Undo(); }},
    {QZ_MENU_EDIT_REDO, [](CQZ_VEditor& editor) { return editor.CanRedo(); },
     [](CQZ_VEditor& editor) { editor.Redo(); }},
};

const SQZ_EditorCommand* FindEditorCommand(int32_t id)
{
    for (const SQZ_EditorCommand& command : kEditorCommands)
        if (command.mID == id)
            return &command;
    return nullptr;
}

} // namespace

int32_t CQZ_VEditor::DoCommand(CQZ_VCommandRecord& record)
{
    const SQZ_EditorCommand* command = FindEditorCommand(record.mCommandID);
    if (!command) {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        return application ? application->DoCommand(record) : 0;
    }
    command->mRun(*this);
    return 1;
}

int32_t CQZ_VEditor::UpdateCommand(CQZ_VCommandRecord& record)
{
    const SQZ_EditorCommand* command = FindEditorCommand(record.mCommandID);
    if (!command) {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        return application ? application->UpdateCommand(record) : 0;
    }
    record.SetEnabled(command->mCanRun(*this));
    return 1;
}

CQZ_VCommandKeyTable& CQZ_VEditor::GetCommandKeys()
{
    if (mCommandKeys.GetCount() == 0)
        BuildCommandKeys();
    return mCommandKeys;
}

CQZ_VMenu& CQZ_VEditor::GetMenuBar()
{
    if (mMenuBar.GetItemCount() == 0) {
        BuildMenuBar();
        mMenuBar.ApplyAcceleratorTexts(GetCommandKeys());
    }
    return mMenuBar;
}
