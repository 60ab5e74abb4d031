#pragma once

#include <string>
#include <string_view>
#include <vector>

// One element of an XML document as the record binding sees it: its name, its own text and
// its child elements in document order. Attributes, comments and processing instructions play
// no part in the game's files and are not kept.
struct XmlElement {
    std::string name;
    // The element's character data (text and CDATA directly inside it, joined), exactly as
    // written: nothing is trimmed.
    std::string text;
    // 1-based line of the start tag in the text it was read from; 0 for an element built in code.
    int line = 0;
    std::vector<XmlElement> children;

    // Appends a child and returns it.
    XmlElement& Add(std::string childName, std::string childText = {}) {
        children.push_back({std::move(childName), std::move(childText), 0, {}});
        return children.back();
    }
    // The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const {
        for (const XmlElement& c : children) {
            if (c.name == childName) return &c;
        }
        return nullptr;
    }
};
