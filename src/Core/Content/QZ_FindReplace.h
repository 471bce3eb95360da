// CQZ_FindReplace: the find and replace request: pattern, replacement, options, direction, the last match and a count.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_ContentWalker.h"
#include "QZ_String.h"

class CQZ_Regexp;

// A copy takes the strings, the range, the direction, the options but the loaded mark, and the
// count; it gets a matcher of its own and reloads its strings at its first LoadSettings.
class CQZ_FindReplace
{
public:
    // Option bits.
    static constexpr uint8_t kMatchCase = 0x01;
    static constexpr uint8_t kUseRegExp = 0x02;
    static constexpr uint8_t kUnixSyntax = 0x04;
    static constexpr uint8_t kStringsLoaded = 0x08;
    static constexpr uint8_t kWrapAround = 0x10;
    static constexpr uint8_t kReplaceIsHTML = 0x20;
    // Bits of the options byte the Find dialog exchanges.
    static constexpr uint8_t kDialogForward = 0x01;
    static constexpr uint8_t kDialogMatchCase = 0x02;
    static constexpr uint8_t kDialogUseRegExp = 0x04;
    static constexpr uint8_t kDialogUnixSyntax = 0x08;

    CQZ_FindReplace();
    CQZ_FindReplace(const CQZ_FindReplace& other);
    CQZ_FindReplace& operator=(const CQZ_FindReplace& other);
    ~CQZ_FindReplace();

    // The strings once per state (a missing value leaves a string as it is), the options every time.
    void LoadSettings();
    void SaveSettings() const;
    void SetSearchRange(const CQZ_ContentRange& range) { mWalker.SetRange(range); }
    const CQZ_ContentRange& GetSearchRange() const { return mWalker.GetRange(); }

    CQZ_ContentWalker& GetWalker() { return mWalker; }
    bool IsBackward() const { return mWalker.IsBackward(); }
    void SetBackward(bool backward) { mWalker.SetBackward(backward); }
    CQZ_ContentRange& GetFoundRange() { return mFoundRange; }
    const CQZ_ContentRange& GetFoundRange() const { return mFoundRange; }
    CQZ_Regexp& GetMatcher() { return *moMatcher; }
    // A fresh, empty matcher in place of the old one.
    void RenewMatcher();
    const CQZ_String& GetFindString() const { return mFindString; }
    void SetFindString(const CQZ_String& text) { mFindString = text; }
    const CQZ_String& GetReplaceString() const { return mReplaceString; }
    void SetReplaceString(const CQZ_String& text) { mReplaceString = text; }
    uint8_t GetOptions() const { return mOptions; }
    bool HasOption(uint8_t bit) const { return (mOptions & bit) != 0; }
    void SetOption(uint8_t bit, bool on);
    // The direction and the match-case, regular-expression and UNIX bits as the Find dialog's byte.
    uint8_t GetDialogOptions() const;
    void SetDialogOptions(uint8_t options);
    int32_t GetReplacementCount() const { return mReplacementCount; }
    void SetReplacementCount(int32_t count) { mReplacementCount = count; }

private:
    bool GetFlag(uint8_t bit) const;
    void SetFlag(uint8_t bit, bool on);

    CQZ_ContentWalker mWalker;
    CQZ_ContentRange mFoundRange;
    CQZ_Regexp* moMatcher;
    CQZ_String mFindString;
    uint8_t mOptions = kMatchCase;
    CQZ_String mReplaceString;
    int32_t mReplacementCount = 0;
};
