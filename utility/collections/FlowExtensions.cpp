/*
 * Picks the article for a noun and trims a source location's function text to its bare name, both
 * by plain text search.
 */
#include "utility/collections/FlowExtensions.h"

#include <cctype>

namespace Racer {

namespace Utility::Experimental {

std::string WithArticle(std::string_view noun, bool capitalize) {
    if (noun.empty()) return std::string(noun);
    // The unsigned cast matters: tolower is undefined for negative char values other than EOF.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(noun[0])));
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    std::string out = capitalize ? "A" : "a";
    if (vowel) out += 'n';
    out += ' ';
    out += noun;
    return out;
}

std::string CallerName(const Platform::Compat::SourceLocation& where) {
    // Parameters go first, since their types may hold "::" too: "void A::Run(B::C)" would
    // otherwise end as "C)".
    std::string_view f = where.function_name();
    // "void Ns::Type::Method(int)" -> "Method"
    if (auto paren = f.find('('); paren != std::string_view::npos) f = f.substr(0, paren);
    if (auto colons = f.rfind("::"); colons != std::string_view::npos) f = f.substr(colons + 2);
    // Drops the return type when there was no "::" to cut at, as in "int main".
    if (auto space = f.rfind(' '); space != std::string_view::npos) f = f.substr(space + 1);
    return std::string(f);
}

}  // namespace Utility::Experimental

}  // namespace Racer
