// CQZ_VMenu and CQZ_VMenuItem: labels: mnemonics, number prefixes, accelerator texts and the text a pick hands on.
#include "QZ_VCommandKey.h"
#include "QZ_VMenu.h"

namespace {

// Numbered items get these prefixes: &1 to &9, 1&0, then &A to &F.
constexpr int32_t kLastDigitNumber = 8;
constexpr int32_t kTenNumber = 9;
constexpr int32_t kLastLetterNumber = 15;

// The label without its accelerator text, which SetLabel appends after a tab. A label without a
// tab comes back whole.
CQZ_String CutAtTab(const CQZ_String& label)
{
    const int32_t tab = label.Find(L'\t');
    return tab < 0 ? label : label.Left(tab);
}

// The character after the first "&" that does not start an "&&" (an ampersand shown), or 0.
wchar_t FindMnemonic(const CQZ_String& label)
{
    // The loop ends one character early because a mark needs a character after it, so a lone "&"
    // at the very end is no mnemonic.
    for (int32_t i = 0; i + 1 < label.GetLength(); ++i) {
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return label[i + 1];
        // Skips the second "&" of the pair, or it would be read as a mark: in "&&&x" the first two
        // are passed and x is the mnemonic.
        ++i;
    }
    return 0;
}

// Every mnemonic mark removed; "&&" stays, since Windows shows it as the ampersand it stands for.
CQZ_String RemoveMnemonicMarks(const CQZ_String& label)
{
    CQZ_String result;
    for (int32_t i = 0; i < label.GetLength(); ++i) {
        if (label[i] != L'&') {
            result += label[i];
        } else if (i + 1 < label.GetLength() && label[i + 1] == L'&') {
            result += L"&&";
            ++i;
        }
    }
    return result;
}

// A number outside 0 to 15 gets the text back without a prefix.
CQZ_String AddNumberPrefix(int32_t number, const CQZ_String& text)
{
    CQZ_String label;
    if (number >= 0 && number <= kLastDigitNumber)
        label.Format(L"&%d %s", number + 1, text.GetText());
    else if (number == kTenNumber)
        label.Format(L"1&0 %s", text.GetText());
    else if (number > kTenNumber && number <= kLastLetterNumber)
        label.Format(L"&%c %s", static_cast<wchar_t>(L'A' + number - kTenNumber - 1), text.GetText());
    else
        label = text;
    return label;
}

bool IsPassedOver(wchar_t c)
{
    return c == L' ' || c == L'"' || c == L'\'' || c == L'&';
}

} // namespace

// Appends the item's accelerator text after a tab, so the text passed in should have none of its
// own; callers here cut theirs off first.
void CQZ_VMenuItem::SetLabel(const wchar_t* text)
{
    mLabel = text;
    if (!mAcceleratorText.IsEmpty()) {
        mLabel += L'\t';
        mLabel += mAcceleratorText;
    }
}

void CQZ_VMenuItem::SetAcceleratorText(const wchar_t* text)
{
    // The old accelerator text has to go before the new one is appended: "Open\tCtrl+O" given "F3"
    // becomes "Open\tF3". An empty text leaves the label without a tab.
    const CQZ_String label = CutAtTab(mLabel);
    mAcceleratorText = text;
    SetLabel(label);
}

// The label as the user reads it: "Save && &Close\tF4" loses its tab part, then its single marks,
// then one "&" of each pair, giving "Save & Close".
CQZ_String CQZ_VMenuItem::StripMnemonics(const CQZ_String& label)
{
    const CQZ_String marked = RemoveMnemonicMarks(CutAtTab(label));
    CQZ_String plain;
    for (int32_t i = 0; i < marked.GetLength(); ++i) {
        plain += marked[i];
        if (marked[i] == L'&')
            ++i; // the second of "&&"
    }
    return plain;
}

// Doubles each ampersand so that none acts as a mnemonic mark: "R&D" becomes "R&&D", which
// StripMnemonics turns back. The text must not be null.
CQZ_String CQZ_VMenuItem::EscapeAmpersands(const wchar_t* text)
{
    CQZ_String escaped;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'&')
            escaped += L'&';
        escaped += *p;
    }
    return escaped;
}

CQZ_String CQZ_VMenuItem::GetPickArgument() const
{
    if (!mArgument.IsEmpty())
        return mArgument;
    CQZ_String label = CutAtTab(mLabel);
    // The prefix ends at the first blank, so "&3 Notes" hands on "Notes". Numbers beyond the last
    // letter got no prefix, and their first word must stay.
    if (HasFlags(kNumbered) && mNumber >= 0 && mNumber <= kLastLetterNumber) {
        const int32_t blank = label.Find(L' ');
        if (blank >= 0)
            label = label.MidFrom(blank + 1);
    }
    return StripMnemonics(label);
}

// Settles the label's one mnemonic: none in a menu without kMnemonics, the number prefix for a
// numbered item, else the label's own mark if it is free, else the first free character.
void CQZ_VMenu::AssignMnemonics(CQZ_VMenuItem& item) const
{
    CQZ_String label = CutAtTab(item.mLabel);
    if (!HasFlags(kMnemonics)) {
        item.SetLabel(RemoveMnemonicMarks(label));
        return;
    }
    if (item.HasFlags(CQZ_VMenuItem::kNumbered)) {
        item.SetLabel(AddNumberPrefix(item.mNumber, RemoveMnemonicMarks(label)));
        return;
    }
    // The mnemonics of the other items; this item is left out, or its own mark would count as
    // taken.
    CQZ_String used;
    mItems.ForEach([&used, &item](CQZ_VMenuItem* other) {
        if (other != &item && !other->IsSeparator())
            if (const wchar_t mnemonic = FindMnemonic(CutAtTab(other->mLabel)))
                used += mnemonic;
    });
    const wchar_t mnemonic = FindMnemonic(label);
    if (mnemonic && used.Find(mnemonic) < 0) {
        item.SetLabel(label);
        return;
    }
    label = RemoveMnemonicMarks(label);
    // With C taken, "Copy" becomes "C&opy". When no character is free, the label goes out without
    // a mark.
    for (int32_t i = 0; i < label.GetLength(); ++i) {
        if (label[i] == L'&') {
            ++i; // "&&" is an ampersand, never a mnemonic
            continue;
        }
        if (IsPassedOver(label[i]) || used.Find(label[i]) >= 0)
            continue;
        CQZ_String marked = label.Left(i);
        marked += L'&';
        marked += label.MidFrom(i);
        label = marked;
        break;
    }
    item.SetLabel(label);
}

void CQZ_VMenu::ApplyAcceleratorTexts(const CQZ_VCommandKeyTable& keys)
{
    mItems.ForEach([&keys](CQZ_VMenuItem* item) {
        if (item->moSubmenu) {
            item->moSubmenu->ApplyAcceleratorTexts(keys);
        } else if (!item->IsSeparator()) {
            // An item whose command has no key keeps the accelerator text it had.
            if (const CQZ_VCommandKey* key = keys.FindByCommand(item->mCommandID)) {
                CQZ_String text;
                key->AppendText(text);
                item->SetAcceleratorText(text);
            }
        }
    });
}
