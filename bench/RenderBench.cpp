// Frame render cost of a menu-like screen: 30 buttons with Arabic labels in a list clipped by a
// mask (as a scroll area is), 10 curved shapes, and a translucent header group. Measured at scale
// 1 and 2 with warm caches (the steady state of a shown screen), and at scale 1 for the first
// frame of a new renderer, which decodes and lays out everything once.
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/stage/Stage.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace brisalm;

const char* const kArabicWords[] = {"الحروف", "الدرس", "القصة", "الألوان", "الأرقام", "الحيوانات"};

std::shared_ptr<DisplayObject> buttonFace(int index, std::uint32_t fill) {
    auto face = Container::create();
    auto plate = Shape::create();
    plate->graphics().beginFill(fill);
    plate->graphics().lineStyle(2, 0x303030);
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
        button->setX(20 + (i % 2) * 230);
        button->setY(120 + (i / 2) * 52);
        list->add(button);
    }
    return list;
}

std::shared_ptr<Shape> wave(int index) {
    auto shape = Shape::create();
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
    renderer.render(*stage);
    for (auto _ : state) {
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(renderMenuFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(10);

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

} // namespace
