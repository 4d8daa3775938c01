// Frame render cost of a menu-like screen: 30 buttons with Arabic labels in a list clipped by a
// mask (as a scroll area is), 10 curved shapes, and a translucent header group. Measured at scale
// 1 and 2 with warm caches (the steady state of a shown screen), and at scale 1 for the first
// frame of a new renderer, which decodes and lays out everything once; then with one button
// changing per frame, drawn as the window host draws it (only what changed), beside a plain cairo
// and Pango program that draws the same frame whole; and one change a frame in long lists.
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/stage/Stage.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>

namespace {

using namespace brisalm;

// Picked by index modulo 6 in both buttonFace and PlainMenu, so the two programs must keep sharing
// this list to lay out the same text.
const char* const kArabicWords[] = {"الحروف", "الدرس", "القصة", "الألوان", "الأرقام", "الحيوانات"};

// Builds a fresh face on every call, so a button's two faces share no objects and differ only in
// fill. Index 7 takes word 1 and the number 8.
std::shared_ptr<DisplayObject> buttonFace(int index, std::uint32_t fill) {
    auto face = Container::create();
    auto plate = Shape::create();
    plate->graphics().beginFill(fill);
    plate->graphics().lineStyle(2, 0x303030);
    // The last two arguments are corner diameters: PlainMenu draws the same plate with radius 8.
    plate->graphics().drawRoundRect(0, 0, 210, 44, 16, 16);
    face->add(plate);
    auto label = TextField::create(190, 36);
    TextFormat format;
    format.size = 22;
    format.align = TextAlign::Right;
    format.colour = {0x102040, 1};
    label->setFormat(format);
    label->setText(std::string(kArabicWords[index % 6]) + " " + std::to_string(index + 1));
    label->setX(10);
    label->setY(4);
    face->add(label);
    return face;
}

std::shared_ptr<Container> buttonList() {
    auto list = Container::create();
    for (int i = 0; i < 30; ++i) {
        auto button = Button::create(buttonFace(i, 0xf0e0a0), buttonFace(i, 0xe0c060));
        // Two columns, 52 apart in height. Button 13 lands at x 250, y 432. Rows 13 and 14 start
        // at y 796 and 848, below the window's bottom edge at 790, so the last four buttons are in
        // the list but wholly masked.
        button->setX(20 + (i % 2) * 230);
        button->setY(120 + (i / 2) * 52);
        list->add(button);
    }
    return list;
}

// Six quadratic curves, each 80 wide, swing below and above y 40 and end at x 480; two lines then
// carry the shape down to y 90. PlainMenu::wave repeats this geometry, so a change here belongs
// there too.
std::shared_ptr<Shape> wave(int index) {
    auto shape = Shape::create();
    // Adds 10 to red and to green per index and leaves blue alone. Index 9 gives green 250; an
    // index of 10 would carry into red.
    shape->graphics().beginFill(0x40a0e0 + index * 0x0a0a00, 0.8);
    shape->graphics().lineStyle(3, 0x204060);
    shape->graphics().moveTo(0, 40);
    for (int k = 0; k < 6; ++k) {
        shape->graphics().curveTo(40 + k * 80, k % 2 ? 0 : 80, 80 + k * 80, 40);
    }
    shape->graphics().lineTo(480, 90);
    shape->graphics().lineTo(0, 90);
    shape->graphics().drawEllipse(200 + index * 10, 10, 40, 30);
    shape->setY(index * 75);
    shape->setRotation(index % 3 == 0 ? 4 : 0);
    return shape;
}

// The alpha is set on the group and not on its parts, which is why PlainMenu draws its header
// through a cairo group. The title's box, 440 wide at x 20, centres the text on x 240.
std::shared_ptr<Container> header() {
    auto group = Container::create();
    auto back = Shape::create();
    back->graphics().beginFill(0x2060a0);
    back->graphics().drawRoundRect(10, 10, 460, 90, 30, 30);
    group->add(back);
    auto shine = Shape::create();
    shine->graphics().beginFill(0xffffff, 0.3);
    shine->graphics().drawEllipse(30, 20, 300, 50);
    group->add(shine);
    auto title = TextField::create(440, 60);
    TextFormat format;
    format.size = 34;
    format.bold = true;
    format.align = TextAlign::Center;
    format.colour = {0xffffff, 1};
    title->setFormat(format);
    title->setText("القائمة الرئيسية");
    title->setX(20);
    title->setY(25);
    group->add(title);
    group->setAlpha(0.85);
    return group;
}

// The button that changes in the frames with one change.
std::shared_ptr<Button> changingButton(Stage& stage) {
    // Depends on the order in buildMenu: the ten waves are children 0 to 9, so the list is child
    // 10. The casts are unchecked, so adding anything before the list means changing this index.
    // Button 13 lies inside the window, so its change is visible.
    auto list = std::static_pointer_cast<Container>(stage.childAt(10));
    return std::static_pointer_cast<Button>(list->childAt(13));
}

// Adds back to front: waves, list, header. The window is on the stage only to serve as the list's
// mask; its counterpart in PlainMenu::draw is a clip that paints nothing.
void buildMenu(Stage& stage) {
    for (int i = 0; i < 10; ++i) {
        stage.add(wave(i));
    }
    auto list = buttonList();
    auto window = Shape::create();
    window->graphics().beginFill(0);
    window->graphics().drawRoundRect(10, 110, 460, 680, 40, 40);
    stage.add(list);
    stage.add(window);
    list->setMask(window);
    stage.add(header());
}

void renderMenuFrame(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    buildMenu(*stage);
    Renderer renderer(480, 800, static_cast<double>(state.range(0)));
    // This untimed render fills the renderer's caches, so the loop sees only the steady cost.
    renderer.render(*stage);
    for (auto _ : state) {
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(renderMenuFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(10);

// The renderer is built and destroyed inside the timed loop, so both count. The stage is built
// once, so anything kept outside the renderer carries over between iterations.
void renderMenuFirstFrame(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    buildMenu(*stage);
    for (auto _ : state) {
        Renderer renderer(480, 800, 1);
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(renderMenuFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(10);

// One button pressed and released by turns, drawn as the window host draws: only what changed.
void renderMenuOneChange(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    buildMenu(*stage);
    auto button = changingButton(*stage);
    Renderer renderer(480, 800, static_cast<double>(state.range(0)));
    // Draws the screen once untimed, leaving only the button's change for the first timed frame.
    renderer.renderChanges(*stage);
    double rows = 0;
    for (auto _ : state) {
        // Flipping the current state guarantees a real change in each frame; setting a fixed value
        // would change something only once.
        button->setPressed(!button->pressed());
        rows += renderer.renderChanges(*stage).height;
        benchmark::DoNotOptimize(renderer.pixels());
    }
    // Average rows redrawn per frame over the picture's height; width is not counted. Redrawing
    // just the 46 rows of a plate and its outline at scale 1 would give 46 / 800, about 0.06.
    state.counters["redrawn_share"] = rows / static_cast<double>(state.iterations()) / renderer.pixelHeight();
}
BENCHMARK(renderMenuOneChange)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10);

// A long list as a scroll area holds it, `objects` display objects in all: rows of a plate, an icon
// and a bar, in groups of at most ten and groups of groups, under a mask that shows the first
// rows. One icon moves each frame, drawn as the window host draws: the work should follow the
// change, not the length of the list.
std::shared_ptr<DisplayObject> listRow(int index) {
    auto row = Container::create();
    auto plate = Shape::create();
    plate->graphics().beginFill(0xf0e0a0);
    plate->graphics().lineStyle(2, 0x303030);
    plate->graphics().drawRoundRect(0, 0, 440, 44, 16, 16);
    row->add(plate);
    auto icon = Shape::create();
    icon->graphics().beginFill(0x40a0e0 + (index % 8) * 0x101000);
    icon->graphics().drawEllipse(0, 0, 30, 30);
    icon->setX(10);
    icon->setY(7);
    // The icon must stay child 1, and its x must start at 10: renderListOneChange finds it by that
    // index and toggles from that position.
    row->add(icon);
    auto bar = Shape::create();
    bar->graphics().beginFill(0x204060);
    bar->graphics().drawRect(0, 0, 200 + (index % 5) * 30, 8);
    bar->setX(60);
    bar->setY(18);
    row->add(bar);
    row->setX(20);
    // The groups made by rowGroup are not moved, so this y is already a position in the whole
    // list.
    row->setY(index * 52);
    return row;
}

// Rows [first, first + count), split into at most ten parts a level; `made` gets every row.
std::shared_ptr<Container> rowGroup(int first, int count, std::vector<std::shared_ptr<DisplayObject>>& made) {
    auto group = Container::create();
    if (count <= 10) {
        for (int i = first; i < first + count; ++i) {
            // Parts are built from first to last, so `made` ends up in row order and made[i] is
            // row i.
            made.push_back(listRow(i));
            group->add(made.back());
        }
        return group;
    }
    // Rounded up, so ten parts always cover the count. 1250 rows split into ten parts of 125; 125
    // into nine of 13 and one of 8; 13 into six pairs and a single row.
    int part = (count + 9) / 10;
    for (int start = first; start < first + count; start += part) {
        group->add(rowGroup(start, std::min(part, first + count - start), made));
    }
    return group;
}

void renderListOneChange(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    auto background = Shape::create();
    background->graphics().beginFill(0xe0f0ff);
    background->graphics().drawRect(0, 0, 480, 800);
    stage->add(background);
    std::vector<std::shared_ptr<DisplayObject>> rows;
    // A row counts as four objects: its container and three shapes. 5000 gives 1250 rows, with the
    // groups, background and mask on top of that.
    auto list = rowGroup(0, static_cast<int>(state.range(0)) / 4, rows);
    list->setY(110);
    auto window = Shape::create();
    window->graphics().beginFill(0);
    window->graphics().drawRoundRect(10, 100, 460, 690, 40, 40);
    stage->add(list);
    stage->add(window);
    list->setMask(window);
    // Row 3 starts at y 110 + 3 * 52 = 266, well inside the window, so the moving icon is seen. An
    // argument below 16 would make fewer than four rows and leave this index out of range.
    auto icon = std::static_pointer_cast<Container>(rows[3])->childAt(1);
    Renderer renderer(480, 800, 1);
    renderer.renderChanges(*stage);
    double redrawn = 0, visits = 0;
    for (auto _ : state) {
        icon->setX(icon->x() == 10 ? 20 : 10);
        redrawn += renderer.renderChanges(*stage).height;
        // Covers the latest renderChanges only, so it is added up after each one. Comparing the
        // average at 5000 and 50000 objects shows whether the work grows with the list.
        visits += static_cast<double>(renderer.lastDamageVisits());
        benchmark::DoNotOptimize(renderer.pixels());
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["redrawn_share"] = redrawn / frames / renderer.pixelHeight();
    state.counters["objects_looked_at"] = visits / frames;
}
BENCHMARK(renderListOneChange)
    ->ArgName("objects")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// The same frame from a plain cairo and Pango program: the paths traced, the labels laid out once
// and shown, the list clipped to its window, the header painted through a group.
struct PlainMenu {
    // Holds one reference to its layout, released in ~PlainMenu. The position is the text box's
    // top left corner on the surface.
    struct Label {
        PangoLayout* layout;
        double x, y;
    };
    // The surface must be declared before the context made from it, and both are ready before the
    // constructor body, where layout() needs the context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 800);
    cairo_t* cr = cairo_create(surface);
    std::vector<Label> labels;
    PangoLayout* title = nullptr;

    PlainMenu() {
        for (int i = 0; i < 30; ++i) {
            std::string text = std::string(kArabicWords[i % 6]) + " " + std::to_string(i + 1);
            // Button and label offsets added together: 20 + 10 across and 120 + 4 down. Label 13
            // sits at 260, 436.
            labels.push_back({layout(text.c_str(), 22, false, 190, PANGO_ALIGN_RIGHT), 30.0 + (i % 2) * 230,
                              124.0 + (i / 2) * 52});
        }
        title = layout("القائمة الرئيسية", 34, true, 440, PANGO_ALIGN_CENTER);
        // Coarser than cairo's default of 0.1, so curves are flattened into fewer segments. Set
        // outside any save and restore, it holds for every frame.
        cairo_set_tolerance(cr, 0.3);
    }
    ~PlainMenu() {
        for (auto& label : labels) {
            g_object_unref(label.layout);
        }
        g_object_unref(title);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The caller owns the returned layout. The absolute size makes 22 mean pixels, not points, and
    // alignment needs the width set to have an effect. Pango copies the font description, so it
    // can be freed at once.
    PangoLayout* layout(const char* text, double size, bool bold, double width, PangoAlignment align) {
        PangoLayout* out = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Noto Sans Arabic");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(out, font);
        pango_font_description_free(font);
        pango_layout_set_width(out, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_alignment(out, align);
        pango_layout_set_text(out, text, -1);
        return out;
    }
    void rgb(std::uint32_t c, double a = 1) {
        cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
    }
    // Takes a radius, half of what drawRoundRect is given. The new sub-path stops cairo from
    // drawing a line from the previous point to the first arc; the arcs then run clockwise, and
    // cairo joins them with the straight sides.
    void roundRect(double x, double y, double w, double h, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    void wave(int index) {
        cairo_save(cr);
        cairo_translate(cr, 0, index * 75);
        cairo_rotate(cr, index % 3 == 0 ? 4 * M_PI / 180 : 0);
        cairo_move_to(cr, 0, 40);
        double px = 0, py = 40;
        for (int k = 0; k < 6; ++k) {
            double cx = 40 + k * 80, cy = k % 2 ? 0 : 80, x = 80 + k * 80;
            // Cairo has only cubic curves, so each quadratic is raised exactly: both controls lie
            // two thirds of the way from an end point to the quadratic's control. The first, from
            // 0, 40 through 40, 80 to 80, 40, gets controls near 26.7, 66.7 and 53.3, 66.7.
            cairo_curve_to(cr, px + 2.0 / 3 * (cx - px), py + 2.0 / 3 * (cy - py), x + 2.0 / 3 * (cx - x),
                           40 + 2.0 / 3 * (cy - 40), x, 40);
            px = x;
            py = 40;
        }
        cairo_line_to(cr, 480, 90);
        cairo_line_to(cr, 0, 90);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 220 + index * 10, 25);
        cairo_scale(cr, 20, 15);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Drops the scale but keeps the path, so the stroke below is 3 wide all round instead of
        // being stretched with the ellipse.
        cairo_restore(cr);
        rgb(0x40a0e0 + index * 0x0a0a00, 0.8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        rgb(0x204060);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Must follow buildMenu's order and numbers for the comparison to hold. The opaque white paint
    // covers the last frame, so each call gives the same picture.
    void draw() {
        rgb(0xffffff);
        cairo_paint(cr);
        for (int i = 0; i < 10; ++i) {
            wave(i);
        }
        cairo_save(cr);
        roundRect(10, 110, 460, 680, 20);
        cairo_clip(cr);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 30; ++i) {
            roundRect(20 + (i % 2) * 230, 120 + (i / 2) * 52, 210, 44, 8);
            rgb(0xf0e0a0);
            cairo_fill_preserve(cr);
            rgb(0x303030);
            cairo_stroke(cr);
        }
        rgb(0x102040);
        for (const auto& label : labels) {
            cairo_move_to(cr, label.x, label.y);
            pango_cairo_show_layout(cr, label.layout);
        }
        // Lifts the window's clip. The header ends at y 100 and the clip begins at 110, so without
        // this the header would vanish.
        cairo_restore(cr);
        // The header is drawn opaque into a group and faded once as a whole. Fading each part by
        // itself would let the plate show through the title.
        cairo_push_group(cr);
        roundRect(10, 10, 460, 90, 15);
        rgb(0x2060a0);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 180, 45);
        cairo_scale(cr, 150, 25);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        rgb(0xffffff, 0.3);
        cairo_fill(cr);
        rgb(0xffffff);
        cairo_move_to(cr, 20, 25);
        pango_cairo_show_layout(cr, title);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85);
        // Cairo asks for a flush before the pixels are read directly, as plainCairoMenuFrame does.
        cairo_surface_flush(surface);
    }
};

// The surface is fixed at 480 by 800, so this compares with renderMenuFrame at scale 1 only. As
// there, one untimed draw warms the caches first.
void plainCairoMenuFrame(benchmark::State& state) {
    PlainMenu menu;
    menu.draw();
    for (auto _ : state) {
        menu.draw();
        benchmark::DoNotOptimize(cairo_image_surface_get_data(menu.surface));
    }
}
BENCHMARK(plainCairoMenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace
