// The converter writer's element stack: push, pop, top and a case-blind search.
#include "QZ_ConverterElementStack.h"

#include "ICF_ConverterException.h"

namespace {

// Entries grow in blocks, as the writer opens and closes elements all the time.
constexpr size_t kEntryBlock = 10;

} // namespace

void CQZ_ConverterElementStack::Push(int32_t level, const CQZ_String& name)
{
    if (mEntries.size() == mEntries.capacity())
        mEntries.reserve(mEntries.size() + kEntryBlock);
    mEntries.push_back(SEntry{level, name});
}

void CQZ_ConverterElementStack::Pop(int32_t& level, CQZ_String& name)
{
    if (mEntries.empty()) {
        CQZ_String message;
        message.Format(L"Internal error: Stack underflow when popping %s", name.GetText());
        throw CICF_ConverterException(message);
    }
    level = mEntries.back().mLevel;
    name = mEntries.back().mName;
    mEntries.pop_back();
}

void CQZ_ConverterElementStack::ThrowIfEmptyOnTop() const
{
    if (mEntries.empty())
        throw CICF_ConverterException(L"Internal error: Stack underflow when examining top");
}

int32_t CQZ_ConverterElementStack::TopLevel() const
{
    ThrowIfEmptyOnTop();
    return mEntries.back().mLevel;
}

const CQZ_String& CQZ_ConverterElementStack::TopName() const
{
    ThrowIfEmptyOnTop();
    return mEntries.back().mName;
}

bool CQZ_ConverterElementStack::Contains(const wchar_t* name) const
{
    for (const SEntry& entry : mEntries) {
        if (entry.mName.EqualNoCase(name))
            return true;
    }
    return false;
}
