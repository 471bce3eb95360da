// CQZ_FindReplace: construction, the copy rule and the settings the find and replace options persist in.
#include "QZ_FindReplace.h"

#include "QZ_Regexp.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

// A flag the direction stands for in the table: the walker's backward bit, not an option bit.
constexpr uint8_t kBackwardFlag = 0x80;
// Options a copy takes: all but the mark that its strings were loaded.
constexpr uint8_t kCopiedOptions = CQZ_FindReplace::kMatchCase | CQZ_FindReplace::kUseRegExp |
                                   CQZ_FindReplace::kUnixSyntax | CQZ_FindReplace::kWrapAround |
                                   CQZ_FindReplace::kReplaceIsHTML;

// Holds the state of a find and replace request and moves it to and from the settings store and
// the Find dialog's options byte. Tables pair each settings key with a flag or a string member, so
// loading and saving are loops over rows. The direction lives in the walker, not in the option
// bits, and GetFlag and SetFlag hide that difference from the loops.
struct SBooleanSetting
{
    const wchar_t* mKey;
    uint8_t mFlag;
};

// In the order SaveSettings writes them.
constexpr SBooleanSetting kBooleanSettings[] = {
    {kQZ_KeyFindMatchCase, CQZ_FindReplace::kMatchCase},
    {kQZ_KeyFindUnixStyle, CQZ_FindReplace::kUnixSyntax},
    {kQZ_KeyFindUseRegExp, CQZ_FindReplace::kUseRegExp},
    {kQZ_KeyFindBackward, kBackwardFlag},
    {kQZ_KeyFindReplaceStringIsHTML, CQZ_FindReplace::kReplaceIsHTML},
};

struct SStringSetting
{
    const wchar_t* mKey;
    CQZ_String CQZ_FindReplace::*mField;
};

} // namespace

CQZ_FindReplace::CQZ_FindReplace() : moMatcher(new CQZ_Regexp) {}

// The matcher is created before the assignment runs, because RenewMatcher deletes the one already
// held.
CQZ_FindReplace::CQZ_FindReplace(const CQZ_FindReplace& other) : moMatcher(new CQZ_Regexp)
{
    *this = other;
}

CQZ_FindReplace& CQZ_FindReplace::operator=(const CQZ_FindReplace& other)
{
    // Without this test, assigning an object to itself would clear its loaded mark and discard its
    // matcher.
    if (this == &other)
        return *this;
    mWalker.SetRange(other.mWalker.GetRange());
    mWalker.SetBackward(other.mWalker.IsBackward());
    mFindString = other.mFindString;
    mReplaceString = other.mReplaceString;
    // Drops the loaded mark: options 0x09, match case and strings loaded, are copied as 0x01.
    mOptions = other.mOptions & kCopiedOptions;
    mReplacementCount = other.mReplacementCount;
    RenewMatcher();
    return *this;
}

CQZ_FindReplace::~CQZ_FindReplace()
{
    delete moMatcher;
}

// References obtained earlier from GetMatcher are dangling after this call.
void CQZ_FindReplace::RenewMatcher()
{
    delete moMatcher;
    moMatcher = new CQZ_Regexp;
}

void CQZ_FindReplace::SetOption(uint8_t bit, bool on)
{
    // The operators work on int, so the result is cast back to a byte: clearing 0x02 in 0x03
    // leaves 0x01.
    mOptions = on ? static_cast<uint8_t>(mOptions | bit) : static_cast<uint8_t>(mOptions & ~bit);
}

uint8_t CQZ_FindReplace::GetDialogOptions() const
{
    // The dialog's bits differ from the option bits and its direction bit means forward, the
    // reverse of IsBackward. A forward search with match case gives 0x01 | 0x02 = 0x03.
    uint8_t options = IsBackward() ? 0 : kDialogForward;
    if (HasOption(kMatchCase))
        options |= kDialogMatchCase;
    if (HasOption(kUseRegExp))
        options |= kDialogUseRegExp;
    if (HasOption(kUnixSyntax))
        options |= kDialogUnixSyntax;
    return options;
}

// Replaces the direction and three options and leaves the other option bits alone. The byte 0x06
// turns on match case and regular expressions, turns off the UNIX syntax and, lacking the forward
// bit, searches backward.
void CQZ_FindReplace::SetDialogOptions(uint8_t options)
{
    SetOption(kMatchCase, (options & kDialogMatchCase) != 0);
    SetOption(kUseRegExp, (options & kDialogUseRegExp) != 0);
    SetOption(kUnixSyntax, (options & kDialogUnixSyntax) != 0);
    SetBackward((options & kDialogForward) == 0);
}

bool CQZ_FindReplace::GetFlag(uint8_t bit) const
{
    return bit == kBackwardFlag ? IsBackward() : HasOption(bit);
}

void CQZ_FindReplace::SetFlag(uint8_t bit, bool on)
{
    if (bit == kBackwardFlag)
        SetBackward(on);
    else
        SetOption(bit, on);
}

void CQZ_FindReplace::LoadSettings()
{
    // The table stands inside the method because it names private members.
    static const SStringSetting kStrings[] = {
        {kQZ_KeyFindString, &CQZ_FindReplace::mFindString},
        {kQZ_KeyFindReplaceString, &CQZ_FindReplace::mReplaceString},
    };
    if (!HasOption(kStringsLoaded)) {
        for (const SStringSetting& row : kStrings) {
            if (const wchar_t* text = QZ_GetStringSetting(row.mKey))
                this->*row.mField = CQZ_String(text);
        }
        // Set even when a string was missing, so later calls do not overwrite strings changed
        // since.
        SetOption(kStringsLoaded, true);
    }
    for (const SBooleanSetting& row : kBooleanSettings)
        SetFlag(row.mFlag, QZ_GetBoolSetting(row.mKey));
}

void CQZ_FindReplace::SaveSettings() const
{
    for (const SBooleanSetting& row : kBooleanSettings)
        QZ_SetBoolSetting(row.mKey, GetFlag(row.mFlag));
    QZ_SetStringSetting(kQZ_KeyFindString, mFindString);
    QZ_SetStringSetting(kQZ_KeyFindReplaceString, mReplaceString);
}
