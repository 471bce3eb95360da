// CQZ_DPanel_S_Find: the Find dialog (203): the text to find and the options byte it exchanges with the view.
//
// A least form: it answers through the panels' test seam, and cancels without one, until the dialog is built.
#pragma once

#include <cstdint>

#include "QZ_FindReplace.h"
#include "QZ_String.h"

struct HWND__;

class CQZ_DPanel_S_Find
{
public:
    static constexpr int32_t kDialogID = 203;
    // Bits of the options byte.
    static constexpr uint8_t kForward = CQZ_FindReplace::kDialogForward;
    static constexpr uint8_t kMatchCase = CQZ_FindReplace::kDialogMatchCase;
    static constexpr uint8_t kUseRegExp = CQZ_FindReplace::kDialogUseRegExp;
    static constexpr uint8_t kUnixSyntax = CQZ_FindReplace::kDialogUnixSyntax;

    void SetText(const CQZ_String& text) { mText = text; }
    const CQZ_String& GetText() const { return mText; }
    void SetOptions(uint8_t options) { mOptions = options; }
    uint8_t GetOptions() const { return mOptions; }
    // Runs modally over the window: non-zero for OK.
    int32_t DoModal(HWND__* parent);

private:
    CQZ_String mText;
    uint8_t mOptions = kForward;
};
