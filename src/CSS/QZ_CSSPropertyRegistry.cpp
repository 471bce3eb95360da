// The one place where every built property class joins the factory.
#include "QZ_CSSPropertyFactory.h"

#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSDecorationProperties.h"
#include "QZ_CSSFontProperties.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_CSSTextLayoutProperties.h"

void QZ_RegisterBuiltCSSPropertyClasses()
{
    QZ_RegisterCSSPositionProperties();
    QZ_RegisterDecorationPropertyClasses();
    QZ_RegisterCSSFontProperties();
    QZ_RegisterCSSTextLayoutProperties();
    QZ_RegisterCSSBoxProperties();
    QZ_RegisterCSSTabStopProperties();
    QZ_RegisterCSSPageFlowProperties();
}
