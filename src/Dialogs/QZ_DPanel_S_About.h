// CQZ_DPanel_S_About: the about box, which shows the product's version line, build stamp and edition.
//
// A least form: an information box with the three texts; the demo list comes with the box's own dialog.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HWND__;

class CQZ_DPanel_S_About
{
public:
    void SetTexts(const CQZ_String& versionLine, const CQZ_String& buildStamp, const CQZ_String& editionText);
    // Runs modally over the window (none for null); the box's result.
    int32_t DoModal(HWND__* parent);
    // Whether the user asked to open the checked demo documents; never without a demo list.
    bool WantsDemos() const { return mOpenDemos; }
    void OpenCheckedDemos() {}

    // The box's text: the three texts, a line each.
    CQZ_String GetText() const;

private:
    CQZ_String mVersionLine;
    CQZ_String mBuildStamp;
    CQZ_String mEditionText;
    bool mOpenDemos = false;
};
