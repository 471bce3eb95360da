// CQZ_VEvent_S_NewEditor: the "new-editor" event, which opens a location in an editor from the application thread.
//
// A missing local file becomes a new document at its URL, not an error page.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_EventKind.h"

class CQZ_VEvent_S_NewEditor : public TQZ_EventKind<CQZ_VEvent_S_NewEditor, kQZ_EventNewEditor>
{
public:
    enum : uint8_t { kBrowserMode = 0x01, kAlwaysNewEditor = 0x02 };

    explicit CQZ_VEvent_S_NewEditor(const CQZ_Bookmark& location) : moLocation(location) {}

    // Opens the location through the application.
    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_Bookmark& GetLocation() const { return moLocation; }
    uint8_t GetOptions() const { return mOptions; }
    void SetOptions(uint8_t options) { mOptions = options; }

private:
    CQZ_Bookmark moLocation;
    uint8_t mOptions = kAlwaysNewEditor;
};
