// CQZ_Variable, CQZ_VariableTable, CQZ_VariableFormatList and CQZ_VariableFormatter: a document's live values and their formats.
//
// Variables format with their own roman and alphabetic tables; a format the format engine refuses shows the plain
// number or the unchanged text, never a stale buffer.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"
#include "QZ_StringToPointerMap.h"

class CQZ_StringList;

// The number a prefix's template shows for its list item.
constexpr const wchar_t* kQZ_BlockIndexVariable = L"block-index";

// A number or a text shown through a named format.
class CQZ_Variable : public CQZ_Exportable
{
public:
    enum Kind : int32_t
    {
        kKindNone = 0,
        kKindNumber = 1,
        kKindText = 2,
    };

    CQZ_Variable() = default;
    explicit CQZ_Variable(const wchar_t* text);
    explicit CQZ_Variable(double number);
    CQZ_Variable(const CQZ_Variable& other) = default;
    CQZ_Variable& operator=(const CQZ_Variable&) = delete;
    ~CQZ_Variable() override = default;
    CQZ_Variable* Clone() const { return new CQZ_Variable(*this); }

    int32_t GetKind() const { return mKind; }
    double GetNumber() const { return mNumber; }
    void GetText(CQZ_String& out) const;
    void SetFromText(const wchar_t* text);
    // Leaves the out string alone for a variable of no kind.
    void Format(CQZ_String& out, const wchar_t* format, const wchar_t* name) const;

private:
    void FormatNumber(CQZ_String& out, const wchar_t* format, const wchar_t* name) const;
    void FormatText(CQZ_String& out, const wchar_t* format) const;

    CQZ_String mText;
    double mNumber = 0;
    int32_t mKind = kKindNone;
};

// Owns its variables under their lower-cased names, so names match ignoring case.
class CQZ_VariableTable : public CQZ_Exportable
{
public:
    CQZ_VariableTable();
    CQZ_VariableTable(const CQZ_VariableTable&) = delete;
    CQZ_VariableTable& operator=(const CQZ_VariableTable&) = delete;
    ~CQZ_VariableTable() override;

    CQZ_Variable* Find(const wchar_t* name) const;
    void Define(double number, const wchar_t* name);
    void DefineText(const wchar_t* text, const wchar_t* name);
    void Remove(const wchar_t* name);
    void RemoveAll();
    // Replaces this table's variables by clones of the other's; variables only here stay.
    void Assign(const CQZ_VariableTable& other);
    int32_t GetCount() const { return mVariables.GetCount(); }

private:
    void Store(const wchar_t* name, CQZ_Variable* variable);

    CQZ_StringToPointerMap mVariables;
};

// The per-variable format lists of the settings section "Formats", over built-in lists; the whole
// section is written back when the object goes.
class CQZ_VariableFormatList : public CQZ_Exportable
{
public:
    static constexpr const wchar_t* kSection = L"Formats";

    CQZ_VariableFormatList() = default;
    CQZ_VariableFormatList(const CQZ_VariableFormatList&) = delete;
    CQZ_VariableFormatList& operator=(const CQZ_VariableFormatList&) = delete;
    ~CQZ_VariableFormatList() override = default;

    void Init();
    void GetFormatList(const wchar_t* key, CQZ_StringList& list) const;
    void SetFormatList(const wchar_t* key, const CQZ_StringList& list);

private:
    CQZ_SettingsStore mStore;
};

// Carried by the notifications that announce changed variables; layout reads the flag.
class CQZ_VariableFormatter : public CQZ_Object
{
public:
    explicit CQZ_VariableFormatter(CQZ_VariableTable* table) : moTable(table) {}

    uint32_t GetFlags() const { return mFlags; }
    void SetFlags(uint32_t flags) { mFlags = flags; }
    CQZ_VariableTable* GetTable() const { return moTable; }

private:
    uint32_t mFlags = 0;
    CQZ_VariableTable* moTable;
};

// One row of the built-in format lists: a variable's name and its formats joined with ";".
struct SQZ_VariableFormatRow
{
    const wchar_t* key;
    const wchar_t* formats;
};

int32_t QZ_GetVariableFormatRowCount();
const SQZ_VariableFormatRow& QZ_GetVariableFormatRowAt(int32_t index);
