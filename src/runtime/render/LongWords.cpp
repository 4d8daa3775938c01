/*
 * Counts characters since the last line break opportunity and inserts a zero-width space once the
 * count reaches the limit; text of at most maxRun characters comes back unchanged.
 */
#include "runtime/render/LongWords.h"

#include <pango/pango.h>
#include <vector>

namespace brisalm::render {

namespace {

constexpr const char* kZeroWidthSpace = "\u200b";

} // namespace

std::string breakLongWords(const std::string& text, int maxRun) {
    const auto length = static_cast<int>(text.size());
    const auto chars = static_cast<int>(g_utf8_strlen(text.data(), length));
    if (chars <= maxRun) {
        return text;
    }
    // Pango wants one entry more than there are characters, for the position after the last.
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(chars) + 1);
    pango_get_log_attrs(text.data(), length, -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char* at = text.data();
    int run = 0;
    for (int i = 0; i < chars; ++i) {
        const PangoLogAttr& attr = attrs[static_cast<std::size_t>(i)];
        if (attr.is_line_break || attr.is_white) {
            // With maxRun 3, "abcdefg" gets spaces before d and g. Waiting for a cursor position
            // keeps a grapheme whole.
            run = 0;
        } else if (run >= maxRun && attr.is_cursor_position) {
            out += kZeroWidthSpace;
            run = 0;
        }
        const char* next = g_utf8_next_char(at);
        out.append(at, next);
        at = next;
        ++run;
    }
    return out;
}

} // namespace brisalm::render
