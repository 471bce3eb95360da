// Tests of the saved FTP accounts: the stored password form, the look-up rules and damaged stores.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "QZ_LoginInformation.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "TestSupport.h"

namespace {

// Must name the same section that the login store uses, or the helpers below would empty and read
// a different key.
constexpr wchar_t kSection[] = L"Login Information";

// The store's registry key as the test sees it, emptied before and after each test.
class LoginInformation : public ::testing::Test
{
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }

    // Saves a store that was never loaded and holds no values, which leaves the key empty.
    static void Empty()
    {
        CQZ_SettingsStore store;
        store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kSection);
        store.Save();
    }

    // Reads the raw text past the login store, so a test can see what was really written. A
    // missing value comes back as an empty string.
    static CQZ_String Stored(const wchar_t* value)
    {
        CQZ_SettingsStore store;
        store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kSection);
        store.Load();
        const wchar_t* text = store.Lookup(value);
        return text ? CQZ_String(text) : CQZ_String();
    }

    // Keeps only the named value of the key, with the text given.
    static void Replace(const wchar_t* value, const CQZ_String& text)
    {
        // There is no Load before the Save, and that is what drops the other values of the key.
        CQZ_SettingsStore store;
        store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kSection);
        store.SetValue(value, text);
        store.Save();
    }

    // The login travels inside the URL object and not in its text, so the address that is stored
    // and compared stays free of it.
    static CQZ_URL Account(const wchar_t* url, const wchar_t* user, const wchar_t* password, bool save)
    {
        CQZ_URL account(url, false);
        CQZ_Login& login = account.GetLogin();
        login.mUserName = user;
        login.mPassword = password;
        login.mSavePassword = save ? 1 : 0;
        return account;
    }

    static void Set(CQZ_LoginInformation& store, const CQZ_URL& account) { store.Set(account, account.GetLogin()); }
};

// Upper-case digits fail. An empty text passes, so the callers check the length separately.
bool IsLowerHex(const CQZ_String& text)
{
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (!((text[i] >= L'0' && text[i] <= L'9') || (text[i] >= L'a' && text[i] <= L'f')))
            return false;
    return true;
}

} // namespace

TEST_F(LoginInformation, PasswordsTakeWholeBlocksOfHexAndComeBack)
{
    struct Case
    {
        std::wstring password;
        // Eight digits come first, then 128 for each block begun: one character and 64 both give 8
        // + 128 = 136, while 65 give 8 + 256 = 264. An empty password has no block and keeps the
        // 8.
        int32_t digits;
    } cases[] = {
        {L"", 8},
        {L"p", 136},
        {std::wstring(64, L'x'), 136},
        {std::wstring(65, L'x'), 264},
        {L"p\x00E4sswoerd\x20AC", 136},
    };
    CQZ_LoginInformation store;
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.password.c_str()));
        CQZ_String scrambled;
        ASSERT_TRUE(store.ScramblePassword(c.password.c_str(), scrambled));
        EXPECT_EQ(c.digits, scrambled.GetLength());
        EXPECT_TRUE(IsLowerHex(scrambled));
        CQZ_String again;
        ASSERT_TRUE(store.ScramblePassword(c.password.c_str(), again));
        // The empty password is left out of this check, since its two forms may be equal.
        EXPECT_FALSE(c.password.size() > 0 && scrambled == again) << "random bytes make each form new";
        CQZ_String password;
        EXPECT_TRUE(store.UnscramblePassword(scrambled, password));
        EXPECT_EQ(c.password, std::wstring(password.GetText()));
    }
}

TEST_F(LoginInformation, AccountsSurviveAWriteAndARead)
{
    {
        // This store is gone before the second one reads, so the accounts found below can have
        // come only from the registry.
        CQZ_LoginInformation store;
        store.Read();
        Set(store, Account(L"ftp://example.org/pub/", L"joe", L"p\x00E4ssw\x00F6rd\x20AC", true));
        Set(store, Account(L"ftp://other.org/", L"ann", L"not kept", false));
    }
    const CQZ_String list = Stored(L"list");
    // Neither the password that was not to be saved nor a piece of the saved one may appear as
    // plain text in the stored list.
    EXPECT_EQ(nullptr, wcsstr(list.GetText(), L"not kept"));
    EXPECT_EQ(nullptr, wcsstr(list.GetText(), L"w\x00F6rd"));

    CQZ_LoginInformation store;
    store.Read();
    ASSERT_EQ(2, store.GetCount());
    CQZ_URL url;
    CQZ_Login login;
    store.GetAt(0, url, &login);
    EXPECT_EQ(std::wstring(L"ftp://example.org/pub/"), url.GetText().GetText());
    EXPECT_EQ(std::wstring(L"joe"), login.mUserName.GetText());
    EXPECT_EQ(std::wstring(L"p\x00E4ssw\x00F6rd\x20AC"), login.mPassword.GetText());
    EXPECT_EQ(1, login.mSavePassword);
    store.GetAt(1, url, &login);
    EXPECT_EQ(std::wstring(L"ann"), login.mUserName.GetText());
    // The account stays without its password, so the user name can still be offered.
    EXPECT_TRUE(login.mPassword.IsEmpty());
    EXPECT_EQ(0, login.mSavePassword);
}

TEST_F(LoginInformation, FindFindHostUserAndSetFollowTheirRules)
{
    CQZ_LoginInformation store;
    Set(store, Account(L"ftp://Example.org/a/", L"joe", L"1", true));
    Set(store, Account(L"ftp://example.org/b/", L"JOE", L"2", true));
    ASSERT_EQ(2, store.GetCount()) << "a user name differing in case is another account";
    // Set ignores case in the host but heeds it in the user name, so this replaces joe's entry and
    // leaves JOE's alone.
    Set(store, Account(L"ftp://EXAMPLE.org/c/", L"joe", L"3", true));
    ASSERT_EQ(2, store.GetCount()) << "the same host and user replace the entry in place";

    CQZ_Login login;
    // Find looks at the host alone and gives the first entry: joe's, with the new password 3,
    // ahead of JOE's with 2.
    ASSERT_TRUE(store.Find(CQZ_URL(L"ftp://example.ORG/", false), login));
    EXPECT_EQ(std::wstring(L"3"), login.mPassword.GetText());
    EXPECT_FALSE(store.Find(CQZ_URL(L"ftp://nowhere.org/", false), login));

    CQZ_URL found;
    // Unlike Set, this look-up ignores case in the user name too, so Joe matches. The path /c/
    // shows that the replacement took over the URL as well as the login.
    ASSERT_TRUE(store.FindHostUser(L"EXAMPLE.ORG", L"Joe", found));
    EXPECT_EQ(std::wstring(L"ftp://EXAMPLE.org/c/"), found.GetText().GetText());
    EXPECT_FALSE(store.FindHostUser(L"example.org", L"ann", found));
}

TEST_F(LoginInformation, WhatCannotBeUnmaskedReadsAsNoPassword)
{
    {
        CQZ_LoginInformation store;
        Set(store, Account(L"ftp://example.org/", L"joe", L"secret", true));
    }
    const CQZ_String list = Stored(L"list");
    // Writing the list back by itself removes the key's other values, while the list stays exactly
    // as it was.
    Replace(L"list", list); // the per-user secret is gone
    CQZ_LoginInformation withoutKey;
    withoutKey.Read();
    ASSERT_EQ(1, withoutKey.GetCount());
    CQZ_URL url;
    CQZ_Login login;
    withoutKey.GetAt(0, url, &login);
    EXPECT_TRUE(login.mPassword.IsEmpty());
    // The save mark falls together with the password, but the account itself is still listed.
    EXPECT_EQ(0, login.mSavePassword);

    CQZ_LoginInformation store;
    CQZ_String scrambled;
    ASSERT_TRUE(store.ScramblePassword(L"secret", scrambled));
    CQZ_String badDigits(L"zz");
    // Swaps the first two digits for letters that are not hex and keeps the length, so the digits
    // alone are the reason to refuse it.
    badDigits += scrambled.MidFrom(2);
    // The full form of this password has 136 digits, so 134 cut the last block short. An empty
    // text is refused as well, because even an empty password has a form of 8 digits.
    for (const CQZ_String& bad : {scrambled.Left(134), badDigits, CQZ_String(L"")}) {
        SCOPED_TRACE(QZ_TestNarrow(bad.GetText()));
        // Filled beforehand to show that a failure empties the result and does not leave the
        // caller an old password.
        CQZ_String password(L"left over");
        EXPECT_FALSE(store.UnscramblePassword(bad, password));
        EXPECT_TRUE(password.IsEmpty());
    }
}

TEST_F(LoginInformation, AMalformedListIsAnEmptyStore)
{
    // Each text goes wrong one level deeper: no property list at all, a list value that is plain
    // text, and a list whose item is plain text where an account belongs.
    for (const wchar_t* text : {L"not a property list", L"<dl><dt>list</dt><dd>text</dd></dl>",
                                L"<dl><dt>list</dt><dd><ol><li>plain</li></ol></dd></dl>"}) {
        SCOPED_TRACE(QZ_TestNarrow(text));
        Replace(L"list", text);
        CQZ_LoginInformation store;
        store.Read();
        EXPECT_EQ(0, store.GetCount());
    }
}
