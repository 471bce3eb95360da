// The one place where every built property class joins the factory.
#include "QZ_CSSPropertyFactory.h"

#include "QZ_CSSPositionProperties.h"

void QZ_RegisterBuiltCSSPropertyClasses()
{
    QZ_RegisterCSSPositionProperties();
}
