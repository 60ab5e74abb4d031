#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlResult.h"

template <class T>
class XmlSchema;

// A record type that can be read from and written to XML by element name. It lists its fields,
// in the order they are written, in a static DescribeXml:
//
//     struct Mission {
//         std::optional<std::vector<std::string>> objective;
//         std::optional<std::string> mission1;
//         int32_t clear1 = 0;
//         static void DescribeXml(XmlSchema<Mission>& xml) {
//             xml.Texts("objective", &Mission::objective);
//             xml.Text("mission1", &Mission::mission1);
//             xml.Int("clear1", &Mission::clear1);
//         }
//     };
template <class T>
concept XmlRecord = std::default_initializable<T> && requires(XmlSchema<T>& schema) {
    T::DescribeXml(schema);
};

// The fields of one record type, each bound to child elements of the record's element by name.
// Reading matches by name in any order and ignores elements it does not know; writing follows
// the order of description.
//
// Repeated fields have no wrapper element: each entry is one child element of the field's name.
// An array is absent when no such element is there; an empty array is written as nothing, so it
// reads back absent.
template <class T>
class XmlSchema {
public:
    // A 32-bit signed integer in decimal; a missing element reads 0, a malformed one fails.
    void Int(std::string element, int32_t T::*field) {
        Add(
            element,
            [=](const XmlElement& parent, T& record, std::string_view source) {
                const XmlElement* child = parent.Child(element);
                if (!child) return Status::Done();
                XmlResult<int32_t> number = ParseXmlInt(*child, source);
                record.*field = number.value;
                return number.status;
            },
            [=](const T& record, XmlElement& parent) {
                parent.Add(element, std::to_string(record.*field));
            });
    }
    // A text; a missing element reads absent, an empty one reads "".
    void Text(std::string element, std::optional<std::string> T::*field) {
        Add(
            element,
            [=](const XmlElement& parent, T& record, std::string_view) {
                const XmlElement* child = parent.Child(element);
                record.*field = child ? std::optional<std::string>(child->text) : std::nullopt;
                return Status::Done();
            },
            [=](const T& record, XmlElement& parent) {
                if (record.*field) parent.Add(element, *(record.*field));
            });
    }
    // A nested record; a missing element reads absent.
    template <XmlRecord R>
    void Record(std::string element, std::optional<R> T::*field) {
        Add(
            element,
            [=](const XmlElement& parent, T& record, std::string_view source) {
                const XmlElement* child = parent.Child(element);
                record.*field = std::nullopt;
                if (!child) return Status::Done();
                R nested;
                Status status = XmlSchema<R>::Of().Read(*child, nested, source);
                record.*field = std::move(nested);
                return status;
            },
            [=](const T& record, XmlElement& parent) {
                if (record.*field) XmlSchema<R>::Of().Write(*(record.*field), parent.Add(element));
            });
    }
    // Repeated texts.
    void Texts(std::string element, std::optional<std::vector<std::string>> T::*field) {
        Repeated<std::string>(
            element, field,
            [](const XmlElement& e, std::string& into, std::string_view) {
                into = e.text;
                return Status::Done();
            },
            [](const std::string& from, XmlElement& into) { into.text = from; });
    }
    // Repeated integers, each as strict as Int.
    void Ints(std::string element, std::optional<std::vector<int32_t>> T::*field) {
        Repeated<int32_t>(
            element, field,
            [](const XmlElement& e, int32_t& into, std::string_view source) {
                XmlResult<int32_t> number = ParseXmlInt(e, source);
                into = number.value;
                return number.status;
            },
            [](const int32_t& from, XmlElement& into) { into.text = std::to_string(from); });
    }
    // Repeated nested records.
    template <XmlRecord R>
    void Records(std::string element, std::optional<std::vector<R>> T::*field) {
        XmlSchema<R> nested = XmlSchema<R>::Of();
        Repeated<R>(
            element, field,
            [nested](const XmlElement& e, R& into, std::string_view source) {
                return nested.Read(e, into, source);
            },
            [nested](const R& from, XmlElement& into) { nested.Write(from, into); });
    }

    // The schema T describes.
    static XmlSchema Of() {
        XmlSchema schema;
        T::DescribeXml(schema);
        return schema;
    }

    // Fills `record` from the children of `element`; stops at the first field that fails.
    Status Read(const XmlElement& element, T& record, std::string_view source) const {
        for (const Field& f : fields) {
            Status status = f.read(element, record, source);
            if (!status.ok()) return status;
        }
        return Status::Done();
    }
    // Appends the record's fields to `element` as children.
    void Write(const T& record, XmlElement& element) const {
        for (const Field& f : fields) f.write(record, element);
    }

private:
    using Reader =
        std::function<Status(const XmlElement& parent, T& record, std::string_view source)>;
    using Writer = std::function<void(const T& record, XmlElement& parent)>;
    struct Field {
        std::string element;
        Reader read;
        Writer write;
    };

    void Add(const std::string& element, Reader read, Writer write) {
        fields.push_back({element, std::move(read), std::move(write)});
    }

    template <class V, class ReadOne, class WriteOne>
    void Repeated(std::string element, std::optional<std::vector<V>> T::*field, ReadOne readOne,
                  WriteOne writeOne) {
        Add(
            element,
            [=](const XmlElement& parent, T& record, std::string_view source) {
                std::optional<std::vector<V>> entries;
                for (const XmlElement& child : parent.children) {
                    if (child.name != element) continue;
                    if (!entries) entries.emplace();
                    Status status = readOne(child, entries->emplace_back(), source);
                    if (!status.ok()) return status;
                }
                record.*field = std::move(entries);
                return Status::Done();
            },
            [=](const T& record, XmlElement& parent) {
                if (!(record.*field)) return;
                for (const V& entry : *(record.*field)) writeOne(entry, parent.Add(element));
            });
    }

    std::vector<Field> fields;
};
