// QZ_TestDumpContent: a content tree as text, for tests that compare trees with expected dumps.
#pragma once

#include "QZ_String.h"

class CQZ_Content;

// One node a line, children one tab deeper, written through the export context:
//   blocks and elements   "<type code> <tag name> name="value" ..."
//   their declarations    "style <declaration>", one line each, under the node
//   a paragraph's text    "text "<characters>"", the pieces between its inline elements, which
//                         stand as nodes between them
//   a paragraph's runs    "run <start>-<end> <run type code> <tag name> name="value" ...", after its text
//                         (a run without a tag shows its kind's default tag name)
CQZ_String QZ_TestDumpContent(CQZ_Content& root);
