// The in-memory form of one animation file (extension ".anim").
//
// A Document is what the parser hands out after it has validated a file: every symbol reference
// resolves, every frame number lies inside its symbol, no symbol places itself through any chain,
// and every count and size is inside the bounds of Limits.h. Code that instantiates a Document can
// therefore trust it without checking again. A Document owns all its data by value; bitmaps and
// sounds hold their bytes in shared buffers so that display objects can keep them after the
// Document is gone.
#pragma once

#include "runtime/display/Path.h"
#include "runtime/display/TextFormat.h"
#include "runtime/display/Timeline.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brisalm::anim {

using Bytes = std::vector<std::uint8_t>;

// The family value that a class of the registry is made with: a character number, a media stem,
// an end frame. Absent when the symbol names no parameter.
using ClassParam = std::variant<std::monostate, std::int64_t, std::string>;

// Shapes and texts carry the display layer's own values; declared here too so that anim:: names them.
using brisalm::Colour;
using brisalm::CurveTo;
using brisalm::Ellipse;
using brisalm::LineStyle;
using brisalm::LineTo;
using brisalm::MoveTo;
using brisalm::Path;
using brisalm::PathCommand;
using brisalm::Rect;
using brisalm::RoundRect;
using brisalm::TextAlign;
using brisalm::TextDirection;
using brisalm::TextFormat;

struct TextSymbol {
    std::string text;
    TextFormat format;    // font, size, colour, bold, alignment, direction
    double width = 100.0; // the field's box; text wraps inside it
    double height = 30.0;
    bool wrap = true;
};

struct ShapeSymbol {
    std::vector<Path> paths;
};

struct BitmapSymbol {
    std::shared_ptr<const Bytes> png; // never null; the parser checks the PNG signature and size fields
    int width = 0;                    // from the PNG header
    int height = 0;
};

struct SoundSymbol {
    std::shared_ptr<const Bytes> wav; // never null: PCM WAV bytes, checked by the media layer when played
};

struct ButtonSymbol {
    std::string up; // symbol names; down and hit fall back to up when absent
    std::optional<std::string> down;
    std::optional<std::string> hit;
};

using brisalm::Keyframe;

// One child of a clip's timeline: the object made from `symbol` lives while the clip's frame lies in
// [from, to]. Depth orders timeline children back (low) to front (high); depths are unique within a
// symbol's placements whose spans overlap.
struct Placement {
    std::string symbol;
    std::string name; // instance name; may be empty
    int depth = 0;
    int from = 1;
    int to = 1;
    bool visible = true;
    std::vector<Keyframe> keyframes; // at least one, sorted by frame, each inside [from, to]
    std::optional<std::string> mask; // instance name of a sibling placement that masks this one
};

// Declarative frame actions: the only code an animation file can carry.
enum class ActionOp {
    Stop,
    Play,
    GotoAndStop,       // this clip, to target
    GotoAndPlay,       // this clip, to target
    ParentGotoAndStop, // the clip's parent, to target
    ParentGotoAndPlay,
    ParentNextFrame, // the parent one frame on, stopped there
    ParentPrevFrame,
};
// A frame number or a label. Frames of the clip itself are checked by the parser; a parent's
// frames and labels are only known at run time.
using ActionTarget = std::variant<std::monostate, int, std::string>;
struct Action {
    ActionOp op = ActionOp::Stop;
    ActionTarget target;
};

struct FrameSound {
    int frame = 1;
    std::string sound; // name of a sound symbol
};

struct ClipSymbol {
    int frames = 1;
    bool stopped = false; // comes into being resting at frame 1
    std::map<std::string, int> labels;
    std::vector<Placement> placements;
    std::map<int, std::vector<Action>> actions; // frame -> actions run in order on entry
    std::vector<FrameSound> sounds;
};

using SymbolBody = std::variant<ClipSymbol, ShapeSymbol, TextSymbol, BitmapSymbol, SoundSymbol, ButtonSymbol>;

struct Symbol {
    std::optional<std::string> className; // bound through the class registry
    ClassParam param;
    SymbolBody body;
};

struct Document {
    int version = 1;
    double frameRate = 30;
    double stageWidth = 480;
    double stageHeight = 800;
    std::string root; // name of a clip symbol
    std::map<std::string, Symbol> symbols;
};

} // namespace brisalm::anim
