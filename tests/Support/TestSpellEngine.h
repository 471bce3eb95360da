// CQZ_TestSpellEngine: a spelling engine answer that rejects the words of its list.
#pragma once

#include <initializer_list>
#include <set>
#include <string>

#include "QZ_SpellChecker.h"
#include "QZ_String.h"

class CQZ_TestSpellEngine : public CQZ_SpellEngineAnswer
{
public:
    explicit CQZ_TestSpellEngine(std::initializer_list<const wchar_t*> words)
    {
        for (const wchar_t* word : words)
            mRejected.insert(word);
    }

    int32_t CheckWord(const CQZ_String& word, CQZ_String&) override
    {
        return mRejected.count(word.GetText()) ? CQZ_SpellChecker::kEngineMisspelled : 0;
    }

private:
    std::set<std::wstring> mRejected;
};
