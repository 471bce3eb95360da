// The content type table: code, default tag name, display name, base and frame kind of each class.
#pragma once

#include <cstdint>

class CQZ_Content;

enum class EQZ_ContentBase : int32_t
{
    kRoot,
    kBlock,
    kList,
    kTablePart,
    kElement,
    kFormField,
    kUnknown,
};

struct SQZ_ContentTypeRow
{
    int32_t type;
    const wchar_t* tagName; // null: the root's default tag name
    const wchar_t* displayName;
    EQZ_ContentBase base;
    int32_t frameKind;
};

using QZ_ContentMaker = CQZ_Content* (*)();

int32_t QZ_GetContentTypeCount();
const SQZ_ContentTypeRow& QZ_GetContentTypeRowAt(int32_t index);
// The row of a type code, or null outside 1 to 48.
const SQZ_ContentTypeRow* QZ_FindContentTypeRow(int32_t type);

// Each built content class registers its maker here (QZ_ContentClasses.cpp); a code without one
// makes a least object of its base that answers the row's code, names and frame kind.
void QZ_RegisterContentClass(int32_t type, QZ_ContentMaker maker);
void QZ_RegisterContentClasses();
