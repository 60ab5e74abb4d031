#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSchema.h"

// Whole documents bound to records (see XmlSchema.h). The root element is the record itself;
// `rootElement` is its name ("Missions"). `source` names the document in errors.

// The record under an already parsed root; fails when the root has another name or a field
// does not read.
template <XmlRecord T>
XmlResult<T> BindXml(const XmlElement& root, std::string_view rootElement,
                     std::string_view source) {
    if (root.name != rootElement) {
        return XmlResult<T>::Failed(std::string(source) + " line " + std::to_string(root.line) +
                                    ": the root element is \"" + root.name + "\", not \"" +
                                    std::string(rootElement) + "\"");
    }
    XmlResult<T> result;
    result.status = XmlSchema<T>::Of().Read(root, result.value, source);
    return result;
}

template <XmlRecord T>
XmlResult<T> ReadXml(std::string_view text, std::string_view rootElement, std::string_view source) {
    XmlResult<XmlElement> document = ParseXml(text, source);
    if (!document.ok()) return {document.status, T{}};
    return BindXml<T>(document.value, rootElement, source);
}

template <XmlRecord T>
XmlResult<T> ReadXmlFile(const std::filesystem::path& path, std::string_view rootElement) {
    XmlResult<XmlElement> document = ParseXmlFile(path);
    if (!document.ok()) return {document.status, T{}};
    return BindXml<T>(document.value, rootElement, path.string());
}

template <XmlRecord T>
XmlElement UnbindXml(const T& record, std::string_view rootElement) {
    XmlElement root;
    root.name = rootElement;
    XmlSchema<T>::Of().Write(record, root);
    return root;
}

// The record as an ASCII document (see FormatAsciiXml).
template <XmlRecord T>
XmlResult<std::string> WriteXml(const T& record, std::string_view rootElement) {
    return FormatAsciiXml(UnbindXml(record, rootElement));
}

// Writes the record as an ASCII document, replacing the file. Fails naming the path.
template <XmlRecord T>
Status WriteXmlFile(const T& record, std::string_view rootElement,
                    const std::filesystem::path& path) {
    return SaveAsciiXml(UnbindXml(record, rootElement), path);
}
