// The shim's registry calls; on the narrow path text data is converted on its way in and out.
#include <cstring>
#include <string>

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"
#include "QZ_String.h"

namespace {

bool IsTextType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The wide size of narrow text data of `narrowSize` bytes, terminator included, at most.
DWORD WideSizeBound(DWORD narrowSize)
{
    return (narrowSize + 1) * sizeof(wchar_t);
}

// Narrow text data, with or without its terminator, as wide data with its terminator when it fits.
LONG WidenData(const char* narrow, DWORD narrowSize, BYTE* data, DWORD* dataSize, DWORD capacity)
{
    CQZ_String wide;
    wide.AssignNarrow(std::string(narrow, narrowSize).c_str());
    DWORD needed = static_cast<DWORD>(wide.GetLength() + 1) * sizeof(wchar_t);
    *dataSize = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (needed > capacity)
        return ERROR_MORE_DATA;
    std::memcpy(data, wide.GetText(), needed);
    return ERROR_SUCCESS;
}

// Wide text data of `size` bytes, cut at its first zero, as narrow text.
CQZ_NarrowString NarrowData(const BYTE* data, DWORD size)
{
    CQZ_String wide(reinterpret_cast<const wchar_t*>(data), static_cast<int32_t>(size / sizeof(wchar_t)));
    return CQZ_NarrowString(wide.GetText());
}

LONG NarrowQueryValue(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize)
{
    CQP_NarrowArgument narrowName(name);
    DWORD valueType = REG_NONE;
    DWORD narrowSize = 0;
    LONG result = RegQueryValueExA(key, narrowName, reserved, &valueType, nullptr, &narrowSize);
    if (type)
        *type = valueType;
    if (result != ERROR_SUCCESS)
        return result;
    if (!IsTextType(valueType))
        return RegQueryValueExA(key, narrowName, reserved, nullptr, data, dataSize);
    std::unique_ptr<char[]> narrow(new char[narrowSize + 1]());
    result = RegQueryValueExA(key, narrowName, reserved, nullptr, reinterpret_cast<BYTE*>(narrow.get()), &narrowSize);
    if (result != ERROR_SUCCESS || !dataSize)
        return result;
    return WidenData(narrow.get(), narrowSize, data, dataSize, *dataSize);
}

LONG NarrowEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                     BYTE* data, DWORD* dataSize)
{
    DWORD nameCapacity = *nameSize;
    std::unique_ptr<char[]> narrowName(new char[nameCapacity + 1]());
    DWORD narrowNameSize = nameCapacity;
    DWORD capacity = dataSize ? *dataSize : 0;
    std::unique_ptr<char[]> narrowData(new char[capacity + 1]());
    DWORD narrowDataSize = capacity;
    DWORD valueType = REG_NONE;
    LONG result = RegEnumValueA(key, index, narrowName.get(), &narrowNameSize, reserved, &valueType,
                                data ? reinterpret_cast<BYTE*>(narrowData.get()) : nullptr,
                                dataSize ? &narrowDataSize : nullptr);
    if (type)
        *type = valueType;
    if (result == ERROR_MORE_DATA && dataSize)
        *dataSize = IsTextType(valueType) ? WideSizeBound(narrowDataSize) : narrowDataSize;
    if (result != ERROR_SUCCESS)
        return result;
    *nameSize = static_cast<DWORD>(QP_WidenInto(narrowName.get(), name, static_cast<int32_t>(nameCapacity)));
    if (!dataSize)
        return result;
    if (IsTextType(valueType))
        return WidenData(narrowData.get(), narrowDataSize, data, dataSize, capacity);
    if (data)
        std::memcpy(data, narrowData.get(), narrowDataSize);
    *dataSize = narrowDataSize;
    return result;
}

} // namespace

LONG QP_RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, HKEY* result)
{
    if (QP_IsWideAPI())
        return RegOpenKeyExW(key, subKey, options, access, result);
    return RegOpenKeyExA(key, CQP_NarrowArgument(subKey), options, access, result);
}

LONG QP_RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass, DWORD options,
                       REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition)
{
    if (QP_IsWideAPI())
        return RegCreateKeyExW(key, subKey, reserved, keyClass, options, access, security, result, disposition);
    CQP_NarrowArgument narrowClass(keyClass);
    return RegCreateKeyExA(key, CQP_NarrowArgument(subKey), reserved, narrowClass.GetWritable(), options, access,
                           security, result, disposition);
}

LONG QP_RegDeleteValue(HKEY key, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return RegDeleteValueW(key, name);
    return RegDeleteValueA(key, CQP_NarrowArgument(name));
}

LONG QP_RegQueryValueEx(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (QP_IsWideAPI())
        return RegQueryValueExW(key, name, reserved, type, data, dataSize);
    return NarrowQueryValue(key, name, reserved, type, data, dataSize);
}

LONG QP_RegSetValue(HKEY key, const wchar_t* subKey, DWORD type, const wchar_t* data, DWORD dataSize)
{
    if (QP_IsWideAPI())
        return RegSetValueW(key, subKey, type, data, dataSize);
    CQZ_NarrowString narrow(data);
    return RegSetValueA(key, CQP_NarrowArgument(subKey), type, narrow.GetText(),
                        static_cast<DWORD>(narrow.GetLength() + 1));
}

LONG QP_RegSetValueEx(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (QP_IsWideAPI())
        return RegSetValueExW(key, name, reserved, type, data, dataSize);
    if (!IsTextType(type) || !data)
        return RegSetValueExA(key, CQP_NarrowArgument(name), reserved, type, data, dataSize);
    CQZ_NarrowString narrow = NarrowData(data, dataSize);
    return RegSetValueExA(key, CQP_NarrowArgument(name), reserved, type,
                          reinterpret_cast<const BYTE*>(narrow.GetText()), static_cast<DWORD>(narrow.GetLength() + 1));
}

LONG QP_RegQueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                        DWORD* longestSubKey, DWORD* longestClass, DWORD* values, DWORD* longestValueName,
                        DWORD* longestValueData, DWORD* securityDescriptorSize, FILETIME* lastWrite)
{
    if (QP_IsWideAPI())
        return RegQueryInfoKeyW(key, keyClass, classSize, reserved, subKeys, longestSubKey, longestClass, values,
                                longestValueName, longestValueData, securityDescriptorSize, lastWrite);
    return RegQueryInfoKeyA(key, nullptr, nullptr, reserved, subKeys, longestSubKey, longestClass, values,
                            longestValueName, longestValueData, securityDescriptorSize, lastWrite);
}

LONG QP_RegEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                     BYTE* data, DWORD* dataSize)
{
    if (QP_IsWideAPI())
        return RegEnumValueW(key, index, name, nameSize, reserved, type, data, dataSize);
    return NarrowEnumValue(key, index, name, nameSize, reserved, type, data, dataSize);
}
