// The entity table: lookup by name and number, and the HTML form in which each character is written.
#include "QZ_EntityTable.h"

#include <cstdlib>

#include "QP_APIShim.h"
#include "QZ_ExportContext.h"

namespace {

bool IsMarkupChar(wchar_t c)
{
    return c == L'"' || c == L'&' || c == L'<' || c == L'>';
}

// Below the no-break space, outside the Windows code page's own characters, and no markup.
bool IsWrittenAsItself(wchar_t c)
{
    return c < 160 && !(c >= 130 && c <= 159) && !IsMarkupChar(c);
}

void AppendNumeric(CQZ_String& out, int32_t code)
{
    CQZ_String reference;
    reference.Format(L"&#%d;", code);
    out.Append(reference);
}

// A numeric reference reads at most five characters after "#" the way atoi does. Only 1 to 0xFFFF
// name a character: zero would end the text early, and anything else is not one code unit.
int32_t ParseNumericReference(const wchar_t* digits)
{
    char narrow[6] = {};
    for (int32_t i = 0; i < 5 && digits[i] != 0; ++i) {
        if (digits[i] > 0xFF)
            break;
        narrow[i] = static_cast<char>(digits[i]);
    }
    int32_t value = std::atoi(narrow);
    return value >= 1 && value <= 0xFFFF ? value : -1;
}

} // namespace

CQZ_EntityTable::CQZ_EntityTable()
{
    Load();
}

void CQZ_EntityTable::Load()
{
    for (int32_t i = 0; i < kQZ_EntityRowCount; ++i) {
        const QZ_EntityRow& row = kQZ_EntityRows[i];
        AddEntry(row.mCode, row.mName, row.mKind, row.mReplacement);
    }
}

void CQZ_EntityTable::AddEntry(int32_t code, const wchar_t* name, int32_t kind, int32_t replacement)
{
    auto* entry = new Entry(code, name, kind, replacement);
    mCodeMap.SetAt(static_cast<uint16_t>(code), entry);
    mNameMap.SetAt(name, entry);
    if (replacement != 0)
        mReplacementMap.SetAt(static_cast<uint16_t>(replacement), entry);
}

const CQZ_EntityTable::Entry* CQZ_EntityTable::FindByCode(wchar_t c) const
{
    void* entry = nullptr;
    return mCodeMap.Lookup(static_cast<uint16_t>(c), entry) ? static_cast<const Entry*>(entry) : nullptr;
}

const CQZ_EntityTable::Entry* CQZ_EntityTable::FindByReplacement(wchar_t c) const
{
    void* entry = nullptr;
    return mReplacementMap.Lookup(static_cast<uint16_t>(c), entry) ? static_cast<const Entry*>(entry) : nullptr;
}

int32_t CQZ_EntityTable::LookupEntity(const CQZ_String& name) const
{
    if (name.IsEmpty())
        return -1;
    if (name[0] == L'#')
        return ParseNumericReference(name.GetText() + 1);
    void* entry = nullptr;
    return mNameMap.Lookup(name, entry) ? static_cast<const Entry*>(entry)->mCode : -1;
}

void CQZ_EntityTable::EscapeChar(wchar_t c, CQZ_ExportContext&, CQZ_String& out, bool keepMarkup) const
{
    if (IsWrittenAsItself(c)) {
        out.AppendChar(c);
        return;
    }
    if (c >= 129) {
        const Entry* windows = FindByReplacement(c);
        if (windows && windows->mKind == Entry::kWindowsChar) {
            AppendNumeric(out, windows->mCode);
            return;
        }
    }
    // References are read everywhere, so "&" is escaped even where markup is kept.
    if (keepMarkup && IsMarkupChar(c) && c != L'&') {
        out.AppendChar(c);
        return;
    }
    const Entry* entry = FindByCode(c);
    if (entry && entry->mKind == Entry::kWrittenByName) {
        out.AppendChar(L'&');
        out.Append(entry->mName);
        out.AppendChar(L';');
        return;
    }
    AppendNumeric(out, c);
}

void CQZ_EntityTable::WriteChar(wchar_t c, CQZ_ExportContext& context, bool keepMarkup) const
{
    const wchar_t high = context.TakeHighSurrogate();
    // Most of a page's characters are written as themselves: they need no text of their own.
    if (!high && IsWrittenAsItself(c) && !(context.IsPlainMarkup() && (c == L'*' || c == L'/'))) {
        context.WriteChar(c);
        return;
    }
    CQZ_String form;
    if (high && c >= 0xDC00 && c <= 0xDFFF) {
        AppendNumeric(form, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
        context.Write(form);
        return;
    }
    if (high)
        AppendNumeric(form, high);
    if (c >= 0xD800 && c <= 0xDBFF) {
        context.Write(form);
        context.HoldHighSurrogate(c);
        return;
    }
    if (context.IsPlainMarkup() && (c == L'*' || c == L'/'))
        AppendNumeric(form, c);
    else
        EscapeChar(c, context, form, keepMarkup);
    context.Write(form);
}

// Only the wide interface shows these Unicode characters; the narrow code page has its own.
wchar_t CQZ_EntityTable::MapWindowsChar(wchar_t c) const
{
    if (!QP_IsWideAPI() || c < 130 || c > 159)
        return c;
    const Entry* entry = FindByCode(c);
    if (entry && entry->mKind == Entry::kWindowsChar && entry->mReplacement != 0)
        return static_cast<wchar_t>(entry->mReplacement);
    return c;
}

void CQZ_EntityTable::MapWindowsText(const wchar_t* text, CQZ_String& out) const
{
    out.Empty();
    if (!text)
        return;
    for (const wchar_t* p = text; *p; ++p)
        out.AppendChar(MapWindowsChar(*p));
}

// Made on first use; the magic static makes two first callers on different threads share one table.
CQZ_EntityTable* QZ_GetEntityTable()
{
    static CQZ_EntityTable* const table = new CQZ_EntityTable;
    return table;
}
