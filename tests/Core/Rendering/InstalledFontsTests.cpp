// Tests of the installed-font look-up: the operating system's answer and the remembered ones.
#include <gtest/gtest.h>

#include "QZ_InstalledFonts.h"

TEST(InstalledFonts, AFaceNoSystemHasIsNotInstalled)
{
    EXPECT_FALSE(QZ_IsFontInstalled(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_EnumerateFontFamily(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_IsFontInstalled(L""));
    EXPECT_FALSE(QZ_IsFontInstalled(nullptr));
}

TEST(InstalledFonts, RememberedAnswersComeFirstIgnoringCase)
{
    QZ_RememberFontInstalled(L"Tessel Test Face", true);
    EXPECT_TRUE(QZ_IsFontInstalled(L"tessel test face"));
    QZ_RememberFontInstalled(L"TESSEL TEST FACE", false);
    EXPECT_FALSE(QZ_IsFontInstalled(L"Tessel Test Face"));
}
