#include "Core/util/XmlUtil.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "engine/base/Log.h"

namespace xmlutil {
namespace {

// Silences libxml2's own error printing; failures are reported by the callers' log lines.
void ignoreXmlError(void*, const char*, ...) {}

void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
    });
}

// The attribute's value, or false when it is absent.
bool readAttr(xmlNodePtr node, const char* name, std::string* out) {
    if (node == nullptr || name == nullptr) return false;
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return false;
    out->assign(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return true;
}

void logMissing(const char* name, const char* logName) {
    engine::log("xml parse failed : %s", logName != nullptr ? logName : name);
}

}  // namespace

namespace {

// Called by the parser where a document type declaration starts, before any of its declarations
// are read: the parse stops there and the document is refused.
void refuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
}

}  // namespace

xmlDocPtr parse(const char* data, size_t length) {
    if (data == nullptr || length == 0 || length > static_cast<size_t>(INT_MAX)) return nullptr;
    initOnce();
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(data, static_cast<int>(length));
    if (ctxt == nullptr) return nullptr;
    // libxml2's own size limits stay on (no XML_PARSE_HUGE); no entity substitution, no network.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Our files declare no document type. One that does could define entities, and attribute
    // readers expand entity references when they read a value: a small document referring to an
    // entity thousands of times would grow to hundreds of megabytes. Such documents are refused.
    bool documentType = false;
    ctxt->_private = &documentType;
    ctxt->sax->internalSubset = refuseDocumentType;
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    const bool wellFormed = ctxt->wellFormed != 0;
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
    if (documentType) engine::log("xml refused: the document declares a document type");
    if (documentType || !wellFormed) {
        if (doc != nullptr) xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

xmlNodePtr firstElement(xmlNodePtr node) {
    if (node == nullptr) return nullptr;
    for (xmlNodePtr c = node->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

xmlNodePtr nextElement(xmlNodePtr node) {
    if (node == nullptr) return nullptr;
    for (xmlNodePtr c = node->next; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

bool nameIs(xmlNodePtr node, const char* name) {
    return node != nullptr && node->name != nullptr &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool hasAttr(xmlNodePtr node, const char* name) {
    return node != nullptr && xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

int toInt(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float toFloat(const char* text) {
    if (text == nullptr) return 0.0f;
    double v = std::strtod(text, nullptr);
    // Narrowing a double beyond the float range is undefined; such values become infinities.
    if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

int intAttr(xmlNodePtr node, const char* name, const char* logName) {
    std::string value;
    if (!readAttr(node, name, &value)) {
        logMissing(name, logName);
        return -1;
    }
    return toInt(value.c_str());
}

float floatAttr(xmlNodePtr node, const char* name, const char* logName) {
    std::string value;
    if (!readAttr(node, name, &value)) {
        logMissing(name, logName);
        return -1.0f;
    }
    return toFloat(value.c_str());
}

std::string textAttr(xmlNodePtr node, const char* name, const char* logName) {
    std::string value;
    if (!readAttr(node, name, &value)) {
        logMissing(name, logName);
        return std::string();
    }
    return value;
}

}  // namespace xmlutil
