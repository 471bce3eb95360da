// CQZ_DEditor_S_Options: the Options designer, which edits the main settings.
//
// A least form: until its pages exist it answers "cancelled" at once.
#pragma once

struct HWND__;
class CQZ_DocumentContext;

class CQZ_DEditor_S_Options
{
public:
    // True when the user confirmed the sheet.
    bool Open(CQZ_DocumentContext& context, HWND__* parent);
};
