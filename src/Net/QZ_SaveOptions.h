// CQZ_SaveOptions: what a save command asks for: target, operation, format and what to leave out.
#pragma once

#include <cstdint>

#include "QZ_StringList.h"
#include "QZ_URL.h"

// Made by the save commands, which fill the fields after construction; construction reads only
// "KeepBackupFiles". The counter is the command's own and starts again at 0 on assignment.
class CQZ_SaveOptions
{
public:
    static constexpr int32_t kOperationSaveInPlace = 1;
    static constexpr int32_t kOperationSaveCopy = 2;
    static constexpr int32_t kFormatCodedSource = 1;
    static constexpr int32_t kFormatDeep = 3;
    static constexpr int32_t kFormatHTML = 4;
    static constexpr int32_t kCodeLanguageC = 1;
    static constexpr int32_t kCodeLanguageCPlusPlus = 2;

    CQZ_SaveOptions();
    CQZ_SaveOptions(const CQZ_SaveOptions& other) { *this = other; }
    CQZ_SaveOptions& operator=(const CQZ_SaveOptions& other);

    CQZ_URL mTarget;
    int32_t mOperation = 0;
    int32_t mFormat = 0;
    bool mKeepBackup = false;
    bool mWithoutStyleBlock = false;
    bool mWithoutStyleImports = false;
    bool mWithoutListedProperties = false;
    // CSS property names left out when mWithoutListedProperties is set.
    CQZ_StringList mPropertyNames;
    bool mSamplesWithStyleSheets = false;
    bool mMergeBodyRules = false;
    int32_t mCodeLanguage = 0;
    int32_t mCounter = 0;
};

// The flags that the callers asking whether to save a document pass around; they use bit 0 only.
using SQZ_SaveQuestionFlags = uint8_t;
void QZ_InitSaveQuestionFlags(SQZ_SaveQuestionFlags& flags);
