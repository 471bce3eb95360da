// The saved FTP accounts: reading and writing the property list, look-ups, and the stored password form.
#include "QZ_LoginInformation.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QZ_PropertyList.h"
#include "QZ_SettingsKeys.h"
#include "QZ_Stream.h"

namespace {

constexpr wchar_t kSection[] = L"Login Information";
constexpr wchar_t kListValue[] = L"list";
constexpr wchar_t kKeyValue[] = L"key";
constexpr wchar_t kURLEntry[] = L"url";
constexpr wchar_t kUserEntry[] = L"user";
constexpr wchar_t kPasswordEntry[] = L"password";
constexpr int32_t kDigestSize = 32;

const wchar_t* TextOf(const CQZ_PropertyDictionary& dictionary, const wchar_t* key)
{
    const CQZ_PropertyValue* value = dictionary.Lookup(key);
    return value && value->GetKind() == kQZ_PropertyText ? value->GetText().GetText() : nullptr;
}

int32_t HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

void AppendHex(const uint8_t* bytes, int32_t count, CQZ_String& text)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    for (int32_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
}

} // namespace

CQZ_LoginInformation::CQZ_LoginInformation() : mEntries(true), mSecret{}, mHasSecret(false)
{
    mStore.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kSection);
}

CQZ_LoginInformation::~CQZ_LoginInformation()
{
    std::memset(mSecret, 0, sizeof mSecret);
}

CQZ_LoginInformation& QZ_GetLoginInformation()
{
    static CQZ_LoginInformation* store = [] {
        auto* made = new CQZ_LoginInformation;
        made->Read();
        return made;
    }();
    return *store;
}

// Reading again forgets what the registry no longer holds.
void CQZ_LoginInformation::Read()
{
    mEntries.RemoveAll();
    mStore.RemoveAll();
    mStore.Load();
    const wchar_t* text = mStore.Lookup(kListValue);
    if (!text)
        return;
    CQZ_Stream stream;
    stream.OpenText(text);
    CQZ_PropertyDictionary dictionary;
    if (!dictionary.ReadFromText(stream))
        return;
    const CQZ_PropertyValue* list = dictionary.Lookup(kListValue);
    if (!list || list->GetKind() != kQZ_PropertyListValue || !list->GetList())
        return;
    for (int32_t i = 0; i < list->GetList()->GetCount(); ++i) {
        const CQZ_PropertyValue& item = list->GetList()->GetAt(i);
        if (item.GetKind() != kQZ_PropertyDictionaryValue || !item.GetDictionary())
            continue;
        const wchar_t* urlText = TextOf(*item.GetDictionary(), kURLEntry);
        const wchar_t* user = TextOf(*item.GetDictionary(), kUserEntry);
        if (!urlText || !user)
            continue;
        auto* url = new CQZ_URL;
        url->SetText(urlText);
        CQZ_Login& login = url->GetLogin();
        login.mUserName = user;
        login.mPassword.Empty();
        login.mSavePassword = 0;
        if (const wchar_t* scrambled = TextOf(*item.GetDictionary(), kPasswordEntry))
            login.mSavePassword = UnscramblePassword(scrambled, login.mPassword) ? 1 : 0;
        mEntries.Add(url);
    }
}

void CQZ_LoginInformation::Write()
{
    CQZ_PropertyList list;
    for (int32_t i = 0; i < mEntries.GetSize(); ++i) {
        const CQZ_URL& url = *mEntries.GetAt(i);
        CQZ_PropertyDictionary item;
        item.SetString(kURLEntry, url.GetText());
        item.SetString(kUserEntry, url.GetLogin().mUserName);
        CQZ_String scrambled;
        if (url.GetLogin().mSavePassword && ScramblePassword(url.GetLogin().mPassword, scrambled))
            item.SetString(kPasswordEntry, scrambled);
        list.AppendDictionary(item);
    }
    CQZ_PropertyDictionary dictionary;
    dictionary.SetList(kListValue, list);
    CQZ_Stream stream;
    stream.OpenMemory();
    dictionary.Write(stream);
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    mStore.SetValue(kListValue, text);
    mStore.Save();
}

void CQZ_LoginInformation::GetAt(int32_t index, CQZ_URL& url, CQZ_Login* login) const
{
    const CQZ_URL& entry = *mEntries.GetAt(index);
    url = entry;
    if (login && login != &url.GetLogin())
        *login = entry.GetLogin();
}

bool CQZ_LoginInformation::Find(const CQZ_URL& url, CQZ_Login& login) const
{
    for (int32_t i = 0; i < mEntries.GetSize(); ++i) {
        if (mEntries.GetAt(i)->GetHost().EqualNoCase(url.GetHost())) {
            login = mEntries.GetAt(i)->GetLogin();
            return true;
        }
    }
    return false;
}

bool CQZ_LoginInformation::FindHostUser(const wchar_t* host, const wchar_t* user, CQZ_URL& url) const
{
    for (int32_t i = 0; i < mEntries.GetSize(); ++i) {
        const CQZ_URL& entry = *mEntries.GetAt(i);
        if (entry.GetHost().EqualNoCase(host) && entry.GetLogin().mUserName.EqualNoCase(user)) {
            url = entry;
            return true;
        }
    }
    return false;
}

void CQZ_LoginInformation::Set(const CQZ_URL& url, const CQZ_Login& login)
{
    auto* replacement = new CQZ_URL(url);
    replacement->SetLogin(login);
    int32_t i = 0;
    while (i < mEntries.GetSize() && !(mEntries.GetAt(i)->GetHost().EqualNoCase(url.GetHost()) &&
                                       mEntries.GetAt(i)->GetLogin().mUserName == login.mUserName))
        ++i;
    if (i < mEntries.GetSize()) {
        delete mEntries.GetAt(i);
        mEntries.SetAt(i, replacement);
    } else {
        mEntries.Add(replacement);
    }
    Write();
}

// The secret is made once per user and kept protected in the registry beside the list.
bool CQZ_LoginInformation::GetSecret(bool create)
{
    if (mHasSecret)
        return true;
    if (const wchar_t* stored = mStore.Lookup(kKeyValue)) {
        mHasSecret = UnprotectSecret(stored, mSecret);
        return mHasSecret;
    }
    if (!create)
        return false;
    CQZ_String hex;
    if (!MakeRandom(mSecret, kSecretSize) || !ProtectSecret(mSecret, hex))
        return false;
    mStore.SetValue(kKeyValue, hex);
    mHasSecret = true;
    return true;
}

// Bytes from the 5th on are masked with SHA-256(secret, nonce, block counter) blocks.
void CQZ_LoginInformation::ApplyKeystream(uint8_t* bytes, int32_t count) const
{
    uint8_t input[kSecretSize + kNonceSize + 4];
    std::memcpy(input, mSecret, kSecretSize);
    std::memcpy(input + kSecretSize, bytes, kNonceSize);
    uint8_t block[kDigestSize];
    for (int32_t offset = kNonceSize, counter = 0; offset < count; offset += kDigestSize, ++counter) {
        for (int32_t i = 0; i < 4; ++i)
            input[kSecretSize + kNonceSize + i] = static_cast<uint8_t>(counter >> (8 * i));
        HashSHA256(input, static_cast<int32_t>(sizeof input), block);
        for (int32_t i = 0; i < kDigestSize && offset + i < count; ++i)
            bytes[offset + i] ^= block[i];
    }
    std::memset(input, 0, sizeof input);
    std::memset(block, 0, sizeof block);
}

bool CQZ_LoginInformation::ScramblePassword(const CQZ_String& password, CQZ_String& text)
{
    text.Empty();
    std::string utf8;
    if (!ToUTF8(password, utf8) || !GetSecret(true))
        return false;
    const int32_t length = static_cast<int32_t>(utf8.size());
    const int32_t total = kNonceSize + (length + kPasswordBlock - 1) / kPasswordBlock * kPasswordBlock;
    uint8_t* bytes = new uint8_t[total];
    bool made = MakeRandom(bytes, total);
    for (int32_t i = 0; i < length; ++i)
        bytes[kNonceSize + i] = static_cast<uint8_t>(utf8[i]);
    if (kNonceSize + length < total)
        bytes[kNonceSize + length] = 0;
    if (made) {
        ApplyKeystream(bytes, total);
        AppendHex(bytes, total, text);
    }
    std::memset(bytes, 0, static_cast<size_t>(total));
    delete[] bytes;
    std::fill(utf8.begin(), utf8.end(), '\0');
    return made;
}

bool CQZ_LoginInformation::UnscramblePassword(const CQZ_String& text, CQZ_String& password)
{
    password.Empty();
    const int32_t total = text.GetLength() / 2;
    if (text.GetLength() % 2 != 0 || total < kNonceSize || (total - kNonceSize) % kPasswordBlock != 0 ||
        !GetSecret(false))
        return false;
    uint8_t* bytes = new uint8_t[total];
    bool valid = true;
    for (int32_t i = 0; i < total && valid; ++i) {
        const int32_t high = HexDigit(text[2 * i]);
        const int32_t low = HexDigit(text[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    if (valid) {
        ApplyKeystream(bytes, total);
        int32_t length = 0;
        while (kNonceSize + length < total && bytes[kNonceSize + length] != 0)
            ++length;
        valid = FromUTF8(bytes + kNonceSize, length, password);
    }
    std::memset(bytes, 0, static_cast<size_t>(total));
    delete[] bytes;
    if (!valid)
        password.Empty();
    return valid;
}
