// TQZ_EventKind: the answers every event class takes from its row of the event kind table, and the table's rows.
#pragma once

#include <cstdint>

#include "QZ_VEvent.h"

// What an event's GetStatus reports for the editor's status line.
enum class EQZ_EventStatusKind : uint8_t
{
    kNone,            // the record stays untouched
    kBusy,            // shown and busy, without a total
    kBusyWithNumbers, // shown and busy, with the event's progress numbers
    kOwn,             // the class reports its own (the transfer sessions)
};

// One row of the event kind table: the facts of one event class.
struct QZ_EventKindRow
{
    int32_t mCode;
    const wchar_t* mName;
    bool mWaitWhenCancelled;
    bool mAbortsEditorWork;
    EQZ_EventStatusKind mStatusKind;
};

// The rows in the catalogue's order, the base class's first.
const QZ_EventKindRow* QZ_GetEventKindRows(int32_t* count);
// The row of a code; the base class's for a code without one.
const QZ_EventKindRow& QZ_FindEventKindRow(int32_t code);

// An event class answers from its row and adds only its members and ProcessEvent; Clone copies
// the most derived class. Base names a class between, which constructors are taken from.
template <class TDerived, int32_t kCode, class TBase = CQZ_VEvent>
class TQZ_EventKind : public TBase
{
public:
    using TBase::TBase;

    CQZ_VEvent* Clone() const override { return new TDerived(static_cast<const TDerived&>(*this)); }
    const wchar_t* GetName() const override { return Row().mName; }
    int32_t GetTypeCode() const override { return kCode; }
    bool WaitWhenCancelled() const override { return Row().mWaitWhenCancelled; }
    bool AbortsEditorWork() const override { return Row().mAbortsEditorWork; }
    void GetStatus(CQZ_VEventStatus& status) override
    {
        if (Row().mStatusKind == EQZ_EventStatusKind::kBusy)
            CQZ_VEvent::ReportBusy(status);
        else if (Row().mStatusKind == EQZ_EventStatusKind::kBusyWithNumbers)
            CQZ_VEvent::ReportProgress(status);
    }

private:
    static const QZ_EventKindRow& Row()
    {
        static const QZ_EventKindRow& row = QZ_FindEventKindRow(kCode);
        return row;
    }
};
