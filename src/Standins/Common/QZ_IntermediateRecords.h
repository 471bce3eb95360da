// The codes of the intermediate-file records that the stand-in filters write or read.
#ifndef QZ_INTERMEDIATERECORDS_H
#define QZ_INTERMEDIATERECORDS_H

// Three-letter codes that name the records of an intermediate file, shared by the code that writes
// records and the code that matches them. A code must be exactly three characters long, because
// BeginRecord appends three bytes without looking at the length. Being const at namespace scope,
// the arrays are local to each source file that includes them, so the header can be included many
// times.
const char kQZ_RecordAlignmentFlag[] = "AFR";
const char kQZ_RecordBoldOn[] = "BBT";
const char kQZ_RecordBoldOff[] = "EBT";
const char kQZ_RecordItalicOn[] = "ITO";
const char kQZ_RecordItalicOff[] = "ITF";
const char kQZ_RecordUnderlineOn[] = "BUL";
const char kQZ_RecordUnderlineOff[] = "EUL";
const char kQZ_RecordRevisionUnderlineOn[] = "BRL";
const char kQZ_RecordRevisionUnderlineOff[] = "ERL";
const char kQZ_RecordStrikeOutOn[] = "BSO";
const char kQZ_RecordStrikeOutOff[] = "ESO";
const char kQZ_RecordSmallCapsOn[] = "BCS";
const char kQZ_RecordSmallCapsOff[] = "ECS";
const char kQZ_RecordUpperCaseOn[] = "BCU";
const char kQZ_RecordUpperCaseOff[] = "ECU";
const char kQZ_RecordSuperscriptOn[] = "SPS";
const char kQZ_RecordSuperscriptOff[] = "EPS";
const char kQZ_RecordSubscriptOn[] = "SBS";
const char kQZ_RecordSubscriptOff[] = "EBS";
const char kQZ_RecordFont[] = "SPF";
const char kQZ_RecordColor[] = "BCL";
const char kQZ_RecordColorEnd[] = "ECL";
const char kQZ_RecordCenter[] = "BCA";
const char kQZ_RecordCenterText[] = "CTX";
const char kQZ_RecordCenterOff[] = "ECT";
const char kQZ_RecordRight[] = "BRA";
const char kQZ_RecordJustify[] = "BRJ";
const char kQZ_RecordLeft[] = "EAT";
const char kQZ_RecordAlignmentEnd[] = "ERJ";
// The RTF exporter writes nothing for this one when it follows a line break record with no text
// between.
const char kQZ_RecordParagraphEnd[] = "HNL";
const char kQZ_RecordLineBreak[] = "NLN";
const char kQZ_RecordSoftLineBreak[] = "SNL";
const char kQZ_RecordTab[] = "TAB";
const char kQZ_RecordDecimalTab[] = "DTB";
const char kQZ_RecordTableRow[] = "BRO";
const char kQZ_RecordCellEnd[] = "HCB";
// The writer puts a fallback right after this record: a UCS record for 8-bit characters, a plain
// "?" for wider ones.
const char kQZ_RecordCharacterEscape[] = "XCS";
const char kQZ_RecordOEMCharacters[] = "UCS";
const char kQZ_RecordHexCharacters[] = "HEX";
const char kQZ_RecordPictureDescription[] = "PDS";
const char kQZ_RecordPictureData[] = "PCT";

#endif
