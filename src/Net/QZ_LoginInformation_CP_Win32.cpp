// The login store's Windows parts: random bytes, SHA-256, the user's data protection, UTF-8.
#include "QP_Windows.h"

#include <cstring>

#include "QP_DeferredModule.h"
#include "QZ_LoginInformation.h"

namespace {

// Loaded when a login is first kept or read: the crypto modules (and what they load) cost megabytes.
CQP_DeferredModule gPrimitives(L"bcrypt.dll");
CQP_DeferredModule gProtection(L"crypt32.dll");

// The hash functions, found together or not at all.
struct SHashFunctions
{
    decltype(&BCryptOpenAlgorithmProvider) mOpen = QP_DEFERRED_FUNCTION(gPrimitives, BCryptOpenAlgorithmProvider);
    decltype(&BCryptCreateHash) mCreate = QP_DEFERRED_FUNCTION(gPrimitives, BCryptCreateHash);
    decltype(&BCryptHashData) mHashData = QP_DEFERRED_FUNCTION(gPrimitives, BCryptHashData);
    decltype(&BCryptFinishHash) mFinish = QP_DEFERRED_FUNCTION(gPrimitives, BCryptFinishHash);
    decltype(&BCryptDestroyHash) mDestroy = QP_DEFERRED_FUNCTION(gPrimitives, BCryptDestroyHash);
    decltype(&BCryptCloseAlgorithmProvider) mClose = QP_DEFERRED_FUNCTION(gPrimitives, BCryptCloseAlgorithmProvider);

    bool IsComplete() const { return mOpen && mCreate && mHashData && mFinish && mDestroy && mClose; }
};

bool IsHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

uint8_t HexValue(wchar_t c)
{
    return static_cast<uint8_t>(c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10);
}

} // namespace

bool CQZ_LoginInformation::MakeRandom(uint8_t* bytes, int32_t count)
{
    static const auto generate = QP_DEFERRED_FUNCTION(gPrimitives, BCryptGenRandom);
    return generate &&
        BCRYPT_SUCCESS(generate(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool CQZ_LoginInformation::HashSHA256(const uint8_t* bytes, int32_t count, uint8_t digest[32])
{
    static const SHashFunctions functions;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!functions.IsComplete() ||
        !BCRYPT_SUCCESS(functions.mOpen(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool done = BCRYPT_SUCCESS(functions.mCreate(algorithm, &hash, nullptr, 0, nullptr, 0, 0)) &&
        BCRYPT_SUCCESS(functions.mHashData(hash, const_cast<PUCHAR>(bytes), static_cast<ULONG>(count), 0)) &&
        BCRYPT_SUCCESS(functions.mFinish(hash, digest, 32, 0));
    if (hash)
        functions.mDestroy(hash);
    functions.mClose(algorithm, 0);
    return done;
}

bool CQZ_LoginInformation::ProtectSecret(const uint8_t* secret, CQZ_String& hex)
{
    DATA_BLOB input = {kSecretSize, const_cast<BYTE*>(secret)};
    DATA_BLOB output = {0, nullptr};
    static const auto protect = QP_DEFERRED_FUNCTION(gProtection, CryptProtectData);
    if (!protect || !protect(&input, L"Tessel", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return false;
    static const wchar_t kDigits[] = L"0123456789abcdef";
    hex.Empty();
    for (DWORD i = 0; i < output.cbData; ++i) {
        hex += kDigits[output.pbData[i] >> 4];
        hex += kDigits[output.pbData[i] & 0x0F];
    }
    LocalFree(output.pbData);
    return true;
}

bool CQZ_LoginInformation::UnprotectSecret(const CQZ_String& hex, uint8_t* secret)
{
    const int32_t count = hex.GetLength() / 2;
    if (hex.GetLength() % 2 != 0 || count == 0)
        return false;
    BYTE* blob = new BYTE[count];
    bool valid = true;
    for (int32_t i = 0; i < count && valid; ++i) {
        valid = IsHexDigit(hex[2 * i]) && IsHexDigit(hex[2 * i + 1]);
        if (valid)
            blob[i] = static_cast<BYTE>(HexValue(hex[2 * i]) << 4 | HexValue(hex[2 * i + 1]));
    }
    DATA_BLOB input = {static_cast<DWORD>(count), blob};
    DATA_BLOB output = {0, nullptr};
    static const auto unprotect = QP_DEFERRED_FUNCTION(gProtection, CryptUnprotectData);
    valid = valid && unprotect && unprotect(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output);
    delete[] blob;
    if (!valid)
        return false;
    const bool sized = output.cbData == static_cast<DWORD>(kSecretSize);
    if (sized)
        std::memcpy(secret, output.pbData, kSecretSize);
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return sized;
}

bool CQZ_LoginInformation::ToUTF8(const CQZ_String& text, std::string& bytes)
{
    bytes.clear();
    const int32_t length = text.GetLength();
    for (int32_t i = 0; i < length; ++i)
        if (text[i] == 0)
            return false;
    if (length == 0)
        return true;
    int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, &bytes[0], size, nullptr, nullptr) == size;
}

bool CQZ_LoginInformation::FromUTF8(const uint8_t* bytes, int32_t count, CQZ_String& text)
{
    text.Empty();
    if (count == 0)
        return true;
    const char* narrow = reinterpret_cast<const char*>(bytes);
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, narrow, count, nullptr, 0);
    if (size <= 0)
        return false;
    wchar_t* wide = new wchar_t[static_cast<size_t>(size) + 1];
    bool converted = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, narrow, count, wide, size) == size;
    wide[converted ? size : 0] = 0;
    text = CQZ_String(wide, converted ? size : 0);
    SecureZeroMemory(wide, (static_cast<size_t>(size) + 1) * sizeof(wchar_t));
    delete[] wide;
    return converted;
}
