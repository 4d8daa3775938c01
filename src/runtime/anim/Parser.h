// The animation-file parser: bytes of a ".anim" file in, a validated Document or a ParseError out.
//
// parseAnimation() never throws, never crashes and never reads outside `bytes`, whatever they
// hold; its time and memory are bounded by the input's size and the bounds of Limits.h. A
// Document it returns keeps every promise of Document.h. The caller owns the bytes; the Document
// owns copies of everything it needs.
//
// ## Format reference (version 1)
//
// One document per file: JSON text when the first byte is '{', CBOR otherwise. Both carry the
// same tree; CBOR maps have text keys, strings are UTF-8, tags are not used, and definite and
// indefinite lengths are both read. Keys are unique within an object. Every object below accepts
// exactly the fields listed (others are an error); fields marked "required" must be present, the
// rest default as shown.
//
//   {"format": "brisalm-anim",      required
//    "version": 1,                  required; only 1 is read
//    "frameRate": 30,               frames per second, 1 to 240
//    "stage": [480, 800],           width and height, 1 to 16384
//    "root": "Main",                required: name of a clip symbol
//    "symbols": {NAME: SYMBOL, ...}} required: up to 10000 symbols
//
// Names (of symbols, labels, classes, fonts, masks) are non-empty strings of at most 1024 bytes.
// Frames count from 1. Colours are "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case.
// Bytes are a CBOR byte string, or base64 text (standard alphabet, '=' padding optional), the
// only form JSON has. Coordinates, sizes, scales and angles are finite, of magnitude up to 1e7.
//
// SYMBOL, every kind:
//   "kind": "clip" | "shape" | "text" | "bitmap" | "sound" | "button"   required
//   "class": NAME                 bound through the class registry
//   "param": integer or NAME      the family value the class is made with
//
// kind "clip", a timeline:
//   "frames": 1                   1 to 10000
//   "stopped": false              true: instances come into being resting at frame 1
//   "labels": {"main": 2}         label -> frame; one label a frame at most
//   "placements": [PLACEMENT...]  up to 10000
//   "actions": {"1": [ACTION...]} frame number (decimal, no leading zero) -> up to 16 actions
//   "sounds": [{"frame": 2, "sound": "Beep"}]   required both; "sound" names a sound symbol
// PLACEMENT, a child living on frames [from, to]:
//   "symbol": NAME                required: any symbol but a sound
//   "name": ""                    instance name, up to 1024 characters; may be empty
//   "depth": 0                    integer, |depth| <= 1000000; placements on one depth may not
//                                 share a frame
//   "from": 1, "to": FRAMES       1 <= from <= to <= the clip's frames; "to" defaults to the last
//   "visible": true
//   "mask": NAME                  instance name of another placement of this clip
//   "keys": [KEY...]              at least one, frames strictly increasing inside [from, to];
//                                 default: one key at "from" with the identity transform
// KEY: {"frame": F (required), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
//       "rotation": 0 (degrees, clockwise), "alpha": 1 (0 to 1)}
// ACTION: {"op": OP} for "stop", "play", "parentNextFrame", "parentPrevFrame";
//   {"op": OP, "frame": F} or {"op": OP, "label": NAME} for "gotoAndStop", "gotoAndPlay" (a frame
//   or label of this clip), "parentGotoAndStop", "parentGotoAndPlay" (of the parent: checked at
//   run time; frames 1 to 10000).
//
// kind "shape":
//   "paths": [PATH...]            up to 10000, with up to 100000 commands in all
// PATH: {"fill": COLOUR (none if absent), "line": {"width": 1, "colour": "#000000"} (none if
//        absent), "commands": [COMMAND...]}
// COMMAND: ["M", x, y] move · ["L", x, y] line · ["Q", cx, cy, x, y] quadratic curve ·
//          ["R", x, y, w, h] rectangle · ["RR", x, y, w, h, ellipseW, ellipseH] rounded rectangle
//          (the corner ellipse's full width and height) · ["E", x, y, w, h] ellipse in the box.
//          Sizes (w, h, ellipseW, ellipseH) are not negative.
//
// kind "text":
//   "text": ""  (up to 200000 characters) · "font": "Noto Sans" · "size": 20 (1 to 1000) ·
//   "colour": "#000000" · "bold": false · "align": "left" | "center" | "right" ·
//   "direction": "auto" | "ltr" | "rtl" · "width": 100, "height": 30 (the box) · "wrap": true
//
// kind "bitmap": "png": BYTES     required: a PNG of 1 to 4096 pixels a side, up to 16 MiB
// kind "sound":  "wav": BYTES     required: a RIFF WAVE file, up to 32 MiB
// kind "button": "up": NAME (required), "down": NAME, "hit": NAME (both default to "up"); each
//                any symbol but a sound or a button.
//
// Across symbols: every name resolves; no symbol contains itself through any chain of
// placements and button states; chains are at most 64 symbols long; one instance of any symbol
// brings at most 100000 display objects into being at one time (a clip counts its busiest frame).
// The whole file is at most 64 MiB, nested at most 64 levels deep, with at most 2000000 values
// and 100000 elements in any one array or object.
#pragma once

#include "runtime/anim/ParseResult.h"

#include <cstdint>
#include <span>

namespace brisalm::anim {

ParseResult parseAnimation(std::span<const std::uint8_t> bytes);

} // namespace brisalm::anim
