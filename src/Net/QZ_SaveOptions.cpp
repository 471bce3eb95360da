// The save options and the save-question flags.
#include "QZ_SaveOptions.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

// Copies save options field by field and clears one question flag; the copy constructor goes
// through the assignment, so a copy takes the source's backup choice without reading the setting.
CQZ_SaveOptions::CQZ_SaveOptions() : mKeepBackup(QZ_GetBoolSetting(kQZ_KeyKeepBackupFiles)) {}

CQZ_SaveOptions& CQZ_SaveOptions::operator=(const CQZ_SaveOptions& other)
{
    if (this == &other)
        return *this;
    mTarget.Assign(other.mTarget);
    mOperation = other.mOperation;
    mFormat = other.mFormat;
    mKeepBackup = other.mKeepBackup;
    mWithoutStyleBlock = other.mWithoutStyleBlock;
    mWithoutStyleImports = other.mWithoutStyleImports;
    mWithoutListedProperties = other.mWithoutListedProperties;
    mPropertyNames = other.mPropertyNames;
    mSamplesWithStyleSheets = other.mSamplesWithStyleSheets;
    mMergeBodyRules = other.mMergeBodyRules;
    mCodeLanguage = other.mCodeLanguage;
    mCounter = 0;
    return *this;
}

void QZ_InitSaveQuestionFlags(SQZ_SaveQuestionFlags& flags)
{
    // Clears bit 0 and leaves the other bits as the caller had them: 0x07 becomes 0x06.
    flags &= static_cast<SQZ_SaveQuestionFlags>(~1u);
}
