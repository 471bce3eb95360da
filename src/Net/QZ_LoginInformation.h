// CQZ_LoginInformation: the saved FTP accounts, each a URL with its login, kept in the registry.
//
// Saved passwords are masked by a SHA-256 keystream over a per-user secret that the user's data protection
// (CryptProtectData) guards, stored as the value "key" beside the list; without it a saved password reads as
// none.
#pragma once

#include <cstdint>
#include <string>

#include "QZ_Login.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SettingsStore.h"
#include "QZ_URL.h"

// The value "list" of the key "Login Information" holds the accounts as a property list. A saved
// password is stored as lower-case hex of 4 random bytes and its UTF-8 bytes, a zero and random
// bytes up to a multiple of 64, all but the first 4 masked by a SHA-256 keystream over a per-user
// secret, the 4 bytes and a block counter. The secret is the value "key": hex of a blob that only
// this user's data protection opens. What cannot be unmasked reads as no password. Used from the
// UI thread only: no lock.
class CQZ_LoginInformation : public CQZ_Exportable
{
public:
    static constexpr int32_t kSecretSize = 32;
    static constexpr int32_t kNonceSize = 4;
    static constexpr int32_t kPasswordBlock = 64;

    CQZ_LoginInformation();
    ~CQZ_LoginInformation() override;
    CQZ_LoginInformation(const CQZ_LoginInformation&) = delete;
    CQZ_LoginInformation& operator=(const CQZ_LoginInformation&) = delete;

    void Read();
    void Write();

    int32_t GetCount() const { return mEntries.GetSize(); }
    void GetAt(int32_t index, CQZ_URL& url, CQZ_Login* login) const;
    // The first entry for the URL's host (ignoring case).
    bool Find(const CQZ_URL& url, CQZ_Login& login) const;
    // The first entry whose host and user name equal the texts ignoring case.
    bool FindHostUser(const wchar_t* host, const wchar_t* user, CQZ_URL& url) const;
    // Replaces the first entry with the URL's host (ignoring case) and exactly the login's user,
    // or appends; then writes.
    void Set(const CQZ_URL& url, const CQZ_Login& login);

    // False (and nothing to store) when no secret could be made.
    bool ScramblePassword(const CQZ_String& password, CQZ_String& text);
    // False, with an empty password, for text this user's secret cannot unmask.
    bool UnscramblePassword(const CQZ_String& text, CQZ_String& password);

private:
    bool GetSecret(bool create);
    void ApplyKeystream(uint8_t* bytes, int32_t count) const;

    // QZ_LoginInformation_CP_Win32.cpp.
    static bool MakeRandom(uint8_t* bytes, int32_t count);
    static bool HashSHA256(const uint8_t* bytes, int32_t count, uint8_t digest[32]);
    static bool ProtectSecret(const uint8_t* secret, CQZ_String& hex);
    static bool UnprotectSecret(const CQZ_String& hex, uint8_t* secret);
    // Text with a NUL or a lone surrogate has no UTF-8 form here.
    static bool ToUTF8(const CQZ_String& text, std::string& bytes);
    static bool FromUTF8(const uint8_t* bytes, int32_t count, CQZ_String& text);

    TQZ_ObjectArray<CQZ_URL> mEntries; // owning
    CQZ_SettingsStore mStore;
    uint8_t mSecret[kSecretSize];
    bool mHasSecret;
};

// The process-wide store, made and read on the first call, never deleted.
CQZ_LoginInformation& QZ_GetLoginInformation();
