// Small readers over libxml2 for the configuration and language files.
//
// Texts are parsed from memory without network access or error output, with libxml2's size limits
// on; a text that is not XML, or one that declares a document type (and so could define entities
// that expand when an attribute is read), gives null, the latter logged as "xml refused: the
// document declares a document type". Attribute readers follow the files' conventions: integers read their
// leading decimal digits (as atoi, clamped to the int range), reals as strtod narrowed to float,
// texts as they stand. A missing attribute is logged as "xml parse failed : <name>" (the log name
// when one is given) and reads as -1, -1.0 or the empty text. Any thread; no shared state.
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <string>

namespace xmlutil {

// The parsed document, or null. The caller frees it with xmlFreeDoc.
xmlDocPtr parse(const char* data, size_t length);

// The first element child of node (or of the document's root), or null.
xmlNodePtr firstElement(xmlNodePtr node);
xmlNodePtr nextElement(xmlNodePtr node);
bool nameIs(xmlNodePtr node, const char* name);

bool hasAttr(xmlNodePtr node, const char* name);
int intAttr(xmlNodePtr node, const char* name, const char* logName = nullptr);
float floatAttr(xmlNodePtr node, const char* name, const char* logName = nullptr);
std::string textAttr(xmlNodePtr node, const char* name, const char* logName = nullptr);

// The conversions alone, as the attribute readers apply them.
int toInt(const char* text);
float toFloat(const char* text);

}  // namespace xmlutil
