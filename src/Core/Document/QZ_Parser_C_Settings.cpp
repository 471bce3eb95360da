// CQZ_Parser: the switches that the settings give a parse; the parser itself reads no settings.
#include "QZ_Parser.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

SQZ_ParserSwitches CQZ_Parser::ReadSwitchesFromSettings()
{
    SQZ_ParserSwitches switches;
    switches.pedantic = QZ_GetBoolSetting(kQZ_KeyPedanticHTMLParsing);
    switches.pedanticComments = QZ_GetBoolSetting(kQZ_KeyPedanticCommentParsing);
    switches.convertHeadings = QZ_GetBoolSetting(kQZ_KeyDoHeadingTagConversion);
    return switches;
}
