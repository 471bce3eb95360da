// The save-stream event, and the locked save it shares with the source pane's save.
#include "QZ_VEvent_S_SaveStream.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URLSaver.h"
#include "QZ_VThreadLock.h"

bool CQZ_VEvent_S_SaveStream::SaveUnderLock(CQZ_DocumentContext& context, const CQZ_URL& target, CQZ_Stream& stream,
                                            bool keepBackup, const wchar_t* label)
{
    // The target's text names the lock, so saves to the same text wait for each other. It is held
    // until the return, and so covers opening, writing and closing.
    CQZ_VThreadNamedLock lock(target.GetText());
    lock.LockWithUI(context, label);
    CQZ_URLSaver saver;
    saver.SetKeepBackupFiles(keepBackup);
    if (!saver.Connect(context, target))
        return false;
    // The stream may stand anywhere after earlier use; the save must begin at its start.
    stream.Rewind();
    const bool saved = saver.SaveStream(context, target, stream);
    saver.Close(context);
    return saved;
}

void CQZ_VEvent_S_SaveStream::ProcessEvent(CQZ_DocumentContext& context)
{
    // Without a stream the && stops at once: the result is false and no lock is taken.
    SetResult(GetStream() && SaveUnderLock(context, moURL, *GetStream(), QZ_GetBoolSetting(kQZ_KeyKeepBackupFiles),
                                           L"CQZ_VEvent_S_SaveStream::ProcessEvent"),
              0);
}
