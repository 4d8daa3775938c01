// Fixed bounds of the animation-file format.
//
// The parser rejects every file that goes past one of these, so that neither parsing nor
// instantiating a Document can be made to use unbounded time, memory or stack. They are generous
// for real content (the largest packaged file is a few MiB, the busiest timeline a few hundred
// placements) and small enough that the worst accepted file stays cheap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brisalm::anim::limits {

// Whole file, JSON or CBOR.
inline constexpr std::size_t maxInputBytes = 64u * 1024 * 1024;
// Nesting of the JSON/CBOR tree: the outermost object is level 1.
inline constexpr int maxTreeDepth = 64;
// Values of any type in the whole tree; bounds the memory of the parsed tree (about 100 bytes
// a value) independently of how densely the input packs them.
inline constexpr std::size_t maxTreeValues = 2'000'000;
// Elements of any one array or object, announced or counted.
inline constexpr std::size_t maxContainerElements = 100'000;

inline constexpr std::size_t maxSymbols = 10'000;
inline constexpr int maxFrames = 10'000;             // per clip; also bounds frame numbers of parent gotos
inline constexpr std::size_t maxPlacements = 10'000; // per clip
inline constexpr std::size_t maxFrameSounds = 1'000; // per clip
inline constexpr std::size_t maxActionsPerFrame = 16;
inline constexpr int maxPlacementDepth = 1'000'000; // placements' depths lie in [-max, max]
inline constexpr std::size_t maxPathsPerShape = 10'000;
inline constexpr std::size_t maxCommandsPerShape = 100'000; // summed over the shape's paths
inline constexpr std::size_t maxTextLength = 200'000;       // Unicode code points of one text field
inline constexpr std::size_t maxNameBytes = 1'024;          // symbol, instance, label, class and font names
inline constexpr std::size_t maxBitmapBytes = 16u * 1024 * 1024;
inline constexpr std::size_t maxSoundBytes = 32u * 1024 * 1024;
inline constexpr std::uint32_t maxPngDimension = 4'096; // width and height, pixels

// Display objects that one instantiation of any symbol can bring into being at one time,
// counting the symbol itself; the parser computes it for every symbol, so that A placing B a
// hundred times placing C a hundred times is refused before anything is built.
inline constexpr std::uint64_t maxInstances = 100'000;
// Longest chain of symbols placing symbols (button states included), the symbol itself counted.
inline constexpr int maxSymbolDepth = 64;

// Magnitude of coordinates, sizes, scales and angles: keeps the renderer's arithmetic finite.
inline constexpr double maxMagnitude = 1e7;
inline constexpr double maxFrameRate = 240;
inline constexpr double maxStageSize = 16'384;
inline constexpr double maxFontSize = 1'000;

} // namespace brisalm::anim::limits
