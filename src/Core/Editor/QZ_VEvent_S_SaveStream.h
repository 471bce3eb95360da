// CQZ_VEvent_S_SaveStream: the "save-stream" event, which saves a prepared stream to a URL.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

// The stream is the base's, not counted; its result tells whether the target holds it.
class CQZ_VEvent_S_SaveStream : public TQZ_EventKind<CQZ_VEvent_S_SaveStream, kQZ_EventSaveStream>
{
public:
    explicit CQZ_VEvent_S_SaveStream(const CQZ_URL& target = CQZ_URL()) : moURL(target) {}
    CQZ_VEvent_S_SaveStream(const CQZ_VEvent_S_SaveStream& other) : TQZ_EventKind(other), moURL(other.moURL) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_URL& GetURL() const { return moURL; }

    // Saves the stream to the target under the target's named lock, taken with the label: true when the saver
    // could open the target and write it.
    static bool SaveUnderLock(CQZ_DocumentContext& context, const CQZ_URL& target, CQZ_Stream& stream,
                              bool keepBackup, const wchar_t* label);

private:
    CQZ_URL moURL;
};
