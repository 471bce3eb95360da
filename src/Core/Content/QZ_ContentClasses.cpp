// The content classes built so far, registered with the content factory on its first use.
#include "QZ_ContentTypes.h"

#include "QZ_Content_S_Block_S_Feader.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_Content_S_Element_S_Applet.h"
#include "QZ_Content_S_Element_S_Break.h"
#include "QZ_Content_S_Element_S_FormField_S_Input.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Element_S_HTab.h"
#include "QZ_Content_S_Element_S_Image.h"
#include "QZ_Content_S_Element_S_Object.h"
#include "QZ_Content_S_Element_S_Overlay.h"
#include "QZ_Content_S_Element_S_Ruler.h"
#include "QZ_Content_S_Element_S_Script.h"
#include "QZ_Content_S_Element_S_Symbol.h"
#include "QZ_Content_S_Element_S_Unknown.h"
#include "QZ_Content_S_Element_S_Variable.h"
#include "QZ_Content_S_Paragraph.h"

namespace {

template <typename T>
void Register()
{
    QZ_RegisterContentClass(T::kType, [] { return static_cast<CQZ_Content*>(new T); });
}

} // namespace

void QZ_RegisterContentClasses()
{
    QZ_RegisterContentClass(kTypeParagraph, [] { return static_cast<CQZ_Content*>(new CQZ_Content_S_Paragraph); });
    QZ_RegisterContentClass(kTypePrefix, [] { return static_cast<CQZ_Content*>(new CQZ_Content_S_Block_S_Prefix); });
    QZ_RegisterBlockClasses();
    Register<CQZ_Content_S_Block_S_Feader>();
    Register<CQZ_Content_S_Element_S_Ruler>();
    Register<CQZ_Content_S_Element_S_Overlay>();
    Register<CQZ_Content_S_Element_S_Applet>();
    Register<CQZ_Content_S_Element_S_FormField_S_Input>();
    Register<CQZ_Content_S_Element_S_FormField_S_Select>();
    Register<CQZ_Content_S_Element_S_FormField_S_TextArea>();
    Register<CQZ_Content_S_Element_S_HTab>();
    Register<CQZ_Content_S_Element_S_Symbol>();
    Register<CQZ_Content_S_Element_S_Image>();
    Register<CQZ_Content_S_Element_S_Unknown_S_Char>();
    Register<CQZ_Content_S_Element_S_Unknown_S_Tag>();
    Register<CQZ_Content_S_Element_S_Break>();
    Register<CQZ_Content_S_Element_S_Variable>();
    Register<CQZ_Content_S_Element_S_Object>();
    Register<CQZ_Content_S_Element_S_Script>();
}
