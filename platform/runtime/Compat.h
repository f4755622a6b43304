#pragma once
// The few standard-library pieces that one of the game's toolchains lacks (the browser build's
// libc++ 13 has no floating-point to_chars/from_chars, std::bit_cast, <coroutine> or
// <source_location>), each under one name here: the standard one where the library has it, a
// plain equivalent otherwise. Chosen by the library's own feature macros, not by target.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#define BR_COMPAT_CORO_NS std
#else
#include <experimental/coroutine>
#define BR_COMPAT_CORO_NS std::experimental
#endif

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace Platform::Compat {

using BR_COMPAT_CORO_NS::coroutine_handle;
using BR_COMPAT_CORO_NS::suspend_always;
using BR_COMPAT_CORO_NS::suspend_never;

template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// std::to_chars(first, last, v) without a format: the shortest text that reads back as exactly
// v, fixed or scientific, whichever is shorter (fixed on a tie). Returns the end of the text;
// `last` when it does not fit (the buffer's contents are then unspecified). 32 bytes always fit.
char* ToChars(char* first, char* last, float v);
char* ToChars(char* first, char* last, double v);
// std::from_chars(first, last, v) for a float in the general format: no leading space or '+',
// no hexadecimal; "inf", "infinity" and "nan" in any case.
std::from_chars_result FromChars(const char* first, const char* last, float& v);

// The same written with the C library alone, which every toolchain has; the functions above use
// them where the standard ones are missing, and the tests compare the two where both exist.
char* ShortestText(char* first, char* last, float v);
char* ShortestText(char* first, char* last, double v);
std::from_chars_result ReadFloat(const char* first, const char* last, float& v);

// Where a call was written: std::source_location where the library has it.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation s;
        s.file_ = file;
        s.function_ = function;
        s.line_ = line;
        return s;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    std::uint_least32_t line_ = 0;
};
#endif

}  // namespace Platform::Compat

#undef BR_COMPAT_CORO_NS
