#pragma once
// Records laid out as headings of fields, {"Heading": {"field": value, ...}, ...}: every heading
// and every field of the layout is required and nothing else is allowed. The walk over the
// layout is here; what makes one field's value good, and where it goes, is the caller's.
#include <string>

#include "platform/json/Json.h"

namespace Platform::Json {

// `layout` is a list of headings, each with a `name` and a list of `fields` that have a `name`.
// `read(heading, field, value, error)` takes one field's value (null when the field is missing)
// and returns false with `error` set to refuse it. Returns false with `error` naming the first
// heading or field that is wrong.
template <class Layout, class Read>
bool ReadHeadings(const Document& doc, const Layout& layout, Read read, std::string& error) {
    for (const auto& h : layout) {
        const auto it = doc.find(h.name);
        if (it == doc.end() || !it->is_object()) {
            error = std::string("heading \"") + h.name + "\" is missing or not an object";
            return false;
        }
        for (const auto& f : h.fields) {
            const auto v = it->find(f.name);
            if (!read(h, f, v == it->end() ? nullptr : &*v, error)) return false;
        }
        if (it->size() != h.fields.size()) {
            error = std::string("heading \"") + h.name + "\" has unknown fields";
            return false;
        }
    }
    if (doc.size() != layout.size()) {
        error = "the text has unknown headings";
        return false;
    }
    return true;
}

}  // namespace Platform::Json
