// The one place where every built property class joins the factory.
#include "QZ_CSSPropertyFactory.h"

void QZ_RegisterBuiltCSSPropertyClasses()
{
}
