/*
 * Turns a text field into a Pango layout plus a flat list of its glyph runs, and keeps both for as
 * long as the field's revision stays the same. A lookup first turns away fields that cannot be
 * laid out; for the others it repairs the text, splits overlong words if the field wraps, sets up
 * the layout and walks it once to record the runs. Fields owned by a shared_ptr keep their entry
 * until `evictDead` finds them gone; a field without such an owner uses one slot that the next one
 * overwrites.
 */
#include "runtime/render/TextLayoutCache.h"

#include "runtime/render/LongWords.h"

#include <cmath>
#include <string>

namespace brisalm::render {

namespace {

// Past these a field is bad data: Pango takes widths in 1/1024 pixel as int.
constexpr double kMaxBoxSide = 100000;
constexpr double kMaxFontSize = 4096;
// Long enough for any real word; see LongWords.h.
constexpr int kMaxUnbrokenRun = 64;

bool canLayOut(const TextField& field) {
    // NaN fails this test too, as do zero and negative values. The upper limits keep the later
    // conversion to int in range: 100000 pixels are 102,400,000 Pango units.
    auto inRange = [](double v, double max) { return v > 0 && v <= max; };
    return !field.text().empty() && inRange(field.boxWidth(), kMaxBoxSide) &&
           inRange(field.boxHeight(), kMaxBoxSide) && inRange(field.format().size, kMaxFontSize);
}

// The text as valid UTF-8, with any bad byte (or NUL) replaced by U+FFFD.
std::string validUtf8(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return text;
    }
    // GLib allocates the repaired copy, so it is copied into a string and freed here.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

PangoDirection baseDirection(TextDirection direction, const std::string& text) {
    switch (direction) {
    case TextDirection::LeftToRight:
        return PANGO_DIRECTION_LTR;
    case TextDirection::RightToLeft:
        return PANGO_DIRECTION_RTL;
    case TextDirection::Auto:
        break;
    }
    // Pango replaces this weak starting value with the direction it finds; the embedding levels it
    // returns are not needed and are freed at once. Text with no strong character, such as digits
    // alone, comes out left-to-right.
    PangoDirection found = PANGO_DIRECTION_WEAK_LTR;
    g_free(pango_log2vis_get_embedding_levels(text.data(), static_cast<int>(text.size()), &found));
    return found == PANGO_DIRECTION_RTL ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
}

PangoAlignment alignment(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
        return PANGO_ALIGN_RIGHT;
    case TextAlign::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

// Glyph advances that do not depend on the device scale, so that a frame drawn at scale 2 lays
// out exactly as at scale 1.
void useUnhintedMetrics(PangoContext* context) {
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options.get());
}

void setFont(PangoLayout* layout, const TextFormat& format) {
    FontPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), format.font.c_str());
    // An absolute size is not in points, so no resolution enters into it: size 16 becomes 16 *
    // 1024 = 16384 units.
    pango_font_description_set_absolute_size(font.get(), format.size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font.get());
}

LayoutPtr buildLayout(cairo_t* cr, const TextField& field) {
    const TextFormat& format = field.format();
    std::string text = validUtf8(field.text());
    if (field.wrap() == Wrap::Yes) {
        text = breakLongWords(text, kMaxUnbrokenRun);
    }
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(layout.get());
    useUnhintedMetrics(context);
    // With auto-dir off Pango neither guesses per paragraph nor swaps Left and Right for
    // right-to-left paragraphs.
    pango_context_set_base_dir(context, baseDirection(format.direction, text));
    pango_layout_set_auto_dir(layout.get(), FALSE);
    // The layout was created before the font options and base direction were set on its context,
    // so it must be told to drop anything it derived from the old ones.
    pango_layout_context_changed(layout.get());
    setFont(layout.get(), format);
    pango_layout_set_alignment(layout.get(), alignment(format.align));
    if (field.wrap() == Wrap::Yes) {
        // A box 300 pixels wide gives 307200 units. Without a width, lines break only where the
        // text itself breaks them, and aligning the block in the box is left to the painter.
        pango_layout_set_width(layout.get(), static_cast<int>(std::lround(field.boxWidth() * PANGO_SCALE)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

LaidOutText layOut(cairo_t* cr, const TextField& field) {
    LaidOutText out{buildLayout(cr, field), {}, 0};
    PangoRectangle logical;
    pango_layout_get_extents(out.layout.get(), nullptr, &logical);
    out.logicalWidth = logical.width;
    LayoutIterPtr iter(pango_layout_get_iter(out.layout.get()));
    std::size_t lineStart = 0;
    do {
        // The run belongs to the layout, so it stays valid only while `out.layout` lives. The
        // read-only getter is enough because the glyphs are never changed.
        LaidOutText::Run run{pango_layout_iter_get_run_readonly(iter.get()), {}, 0, 0};
        pango_layout_iter_get_run_extents(iter.get(), nullptr, &run.logical);
        run.baseline = pango_layout_iter_get_baseline(iter.get());
        out.runs.push_back(run);
        if (run.run == nullptr) { // a line's end
            // Fills in the index at which the following line begins, known only now. If a first
            // line has runs 0 and 1 and its end marker is 2, all three get 3.
            for (std::size_t i = lineStart; i < out.runs.size(); ++i) {
                out.runs[i].nextLine = out.runs.size();
            }
            lineStart = out.runs.size();
        }
    } while (pango_layout_iter_next_run(iter.get()));
    // Serves a last line that no null run has closed. Otherwise `lineStart` already equals the
    // count and the loop does nothing.
    for (std::size_t i = lineStart; i < out.runs.size(); ++i) {
        out.runs[i].nextLine = out.runs.size();
    }
    return out;
}

} // namespace

const LaidOutText* TextLayoutCache::find(cairo_t* cr, const TextField& field) {
    if (!canLayOut(field)) {
        return nullptr;
    }
    auto key = field.weak_from_this();
    // `weak_from_this` is expired when no shared_ptr owns the field. The pointer returned here
    // holds only until the next such field is looked up or `evictDead` runs.
    if (key.expired()) {
        m_unowned = layOut(cr, field);
        return &m_unowned;
    }
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) {
        it = m_layouts.emplace(key, Entry{field.revision(), layOut(cr, field)}).first;
    } else if (it->second.revision != field.revision()) {
        // The entry is replaced in place. Map nodes do not move, so a returned pointer survives
        // lookups of other fields, but the runs of the old layout are gone.
        it->second = Entry{field.revision(), layOut(cr, field)};
    }
    return &it->second.text;
}

void TextLayoutCache::evictDead() {
    // Owner ordering still works for expired keys, and a new field at an old address has a
    // different owner, so dead entries can wait here without being mistaken for live ones.
    std::erase_if(m_layouts, [](const auto& entry) { return entry.first.expired(); });
    m_unowned = LaidOutText{};
}

} // namespace brisalm::render
