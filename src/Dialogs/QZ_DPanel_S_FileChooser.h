// CQZ_DPanel_S_FileChooser: the file chooser over the common open and save dialogs.
//
// A least form: the common dialogs without the panel base's hook, so no dialog template or OK check of a
// caller takes part yet. A chooser serves one run: the run cuts its filter text at the separators.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"

struct HWND__;

class CQZ_DPanel_S_FileChooser
{
public:
    // Runs the save dialog: a local file URL that is not a document template proposes its path and name. Non-zero
    // when a file was chosen, which moURL then names.
    int32_t ChooseSave(HWND__* owner);
    // Runs the open dialog in the folder of moURL's path, with the read-only box from mReadOnly bit 0 (which takes
    // the box's state back); non-zero when a file was chosen.
    int32_t ChooseOpen(HWND__* owner);

    CQZ_URL moURL;
    TQZ_ObjectArray<CQZ_URL> moURLs{true};
    uint8_t mReadOnly = 0;
    // Labels and patterns, each followed by the separator that is the text's last character.
    CQZ_String moFilter;
    CQZ_String moTitle;

private:
    int32_t Run(HWND__* owner, bool save);
};
