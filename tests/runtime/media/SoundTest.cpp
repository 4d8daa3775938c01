/*
 * Builds WAV files byte by byte in memory and checks what Sound::decodeWav makes of them. Small
 * builders nest: number and tag writers fill chunks, fmt and data make the two chunks a sound
 * needs, and riff wraps them in the file header. Two parameterized suites take tables of such
 * files, one that must decode to a given shape and one that must fail with a given WavError. The
 * tests at the end check sample scaling and cut a valid file at each length.
 */
#include "runtime/media/Sound.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace brisalm::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV stores numbers. Bits above the lower 16 are dropped, which putU32 relies
// on for its two halves: 22050 (0x5622) becomes 22 56 00 00.
void putU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(Bytes& b, std::uint32_t v) {
    putU16(b, v & 0xffff);
    putU16(b, v >> 16);
}

void putTag(Bytes& b, const std::string& tag) {
    b.insert(b.end(), tag.begin(), tag.end());
}

// A chunk with its pad byte; `claimedSize` overrides the size field to make a lying chunk.
Bytes chunk(const std::string& tag, const Bytes& payload, std::optional<std::uint32_t> claimedSize = {}) {
    Bytes b;
    putTag(b, tag);
    putU32(b, claimedSize.value_or(static_cast<std::uint32_t>(payload.size())));
    b.insert(b.end(), payload.begin(), payload.end());
    // Chunks start at even offsets. The pad byte is not part of the size field: a payload of 3
    // bytes claims 3 but takes up 8 + 3 + 1 = 12.
    if (payload.size() % 2 == 1) {
        b.push_back(0);
    }
    return b;
}

// The defaults describe a valid mono 16-bit format, so a test names just the fields it changes.
// Designated initializers must keep the order of declaration.
struct Fmt {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    // When empty, the value is worked out from channels and bits. A given 0 is written as 0, which
    // is how the zero case is made.
    std::optional<std::uint32_t> blockAlign = std::nullopt;
    // Length of the chunk's payload, not of a sample.
    std::size_t size = 16;
};

Bytes fmt(const Fmt& f) {
    Bytes b;
    // Bytes per frame: stereo at 16 bits gives 2 * 16 / 8 = 4.
    const std::uint32_t align = f.blockAlign.value_or(f.channels * f.bits / 8);
    putU16(b, f.format);
    putU16(b, f.channels);
    putU32(b, f.rate);
    putU32(b, f.rate * align);
    putU16(b, align);
    putU16(b, f.bits);
    // The fields above take 16 bytes. A size of 18 adds two zero bytes, and 14 cuts off the bits
    // field.
    b.resize(f.size, 0);
    return chunk("fmt ", b);
}

Bytes data(const Bytes& payload) {
    return chunk("data", payload);
}

Bytes riff(std::initializer_list<Bytes> chunks) {
    Bytes body;
    for (const auto& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b;
    putTag(b, "RIFF");
    // The size counts the "WAVE" tag and the chunks, but not the 8 bytes of "RIFF" and the size
    // itself.
    putU32(b, static_cast<std::uint32_t>(body.size() + 4));
    putTag(b, "WAVE");
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Cuts the end off but leaves the size fields as they were, as in a file that was not fully
// written.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// These 8 bytes make four mono frames or two stereo frames.
const Bytes pcm16 = {0x00, 0x80, 0xff, 0x7f, 0x00, 0x00, 0x00, 0x40}; // -32768, 32767, 0, 16384

struct Good {
    std::string name;
    Bytes file;
    int channels;
    int rate;
    std::size_t frames;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Good. Without it, a
// failure would print the struct's raw bytes.
void PrintTo(const Good& good, std::ostream* os) {
    *os << good.name;
}

class GoodWav : public testing::TestWithParam<Good> {};

TEST_P(GoodWav, Decodes) {
    const auto result = Sound::decodeWav(GetParam().file);
    // The message is evaluated only if the assertion fails; value() throws if there is then no
    // error either.
    ASSERT_TRUE(result.sound) << "error " << static_cast<int>(result.error.value());
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.sound->channels(), GetParam().channels);
    EXPECT_EQ(result.sound->sampleRate(), GetParam().rate);
    EXPECT_EQ(result.sound->frameCount(), GetParam().frames);
}

// The file cut to 47 bytes is 12 of header, 24 of format chunk and 8 + 3 of data, so just the pad
// byte is gone. The partial frame case has 6 bytes at 4 per frame, which leaves one whole frame.
// Empty data is a valid sound of 0 frames. The case names become test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Wav, GoodWav,
    testing::Values(
        Good{"Mono16", riff({fmt({}), data(pcm16)}), 1, 22050, 4},
        Good{"Stereo16", riff({fmt({.channels = 2, .rate = 44100}), data(pcm16)}), 2, 44100, 2},
        Good{"Mono8", riff({fmt({.rate = 8000, .bits = 8}), data({0, 128, 255})}), 1, 8000, 3},
        Good{"Stereo8", riff({fmt({.channels = 2, .rate = 96000, .bits = 8}), data({1, 2, 3, 4})}), 2, 96000,
             2},
        Good{"UnknownChunksSkipped",
             riff({chunk("LIST", Bytes(10, 'x')), fmt({}), chunk("fact", {1, 0, 0, 0}), data(pcm16)}), 1,
             22050, 4},
        Good{"OddChunkIsPadded", riff({chunk("junk", {1, 2, 3}), fmt({}), data(pcm16)}), 1, 22050, 4},
        Good{"OddDataChunkThenAnotherChunk",
             riff({fmt({.bits = 8}), data({10, 20, 30}), chunk("LIST", {9, 9})}), 1, 22050, 3},
        Good{"OddLastChunkWithoutItsPadByte", truncated(riff({fmt({.bits = 8}), data({10, 20, 30})}), 47), 1,
             22050, 3},
        Good{"DataBeforeFormat", riff({data(pcm16), fmt({})}), 1, 22050, 4},
        Good{"LongerFormatChunk", riff({fmt({.size = 18}), data(pcm16)}), 1, 22050, 4},
        Good{"PartialFrameDropped", riff({fmt({.channels = 2}), data({1, 2, 3, 4, 5, 6})}), 2, 22050, 1},
        Good{"EmptyData", riff({fmt({}), data({})}), 1, 22050, 0}),
    [](const auto& info) { return info.param.name; });

struct Bad {
    std::string name;
    Bytes file;
    WavError error;
};

void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.name;
}

class BadWav : public testing::TestWithParam<Bad> {};

TEST_P(BadWav, IsRefusedWithItsReason) {
    const auto result = Sound::decodeWav(GetParam().file);
    EXPECT_FALSE(result.sound);
    // An empty optional equals no WavError, so this also fails if no error is set.
    EXPECT_EQ(result.error, GetParam().error);
}

// Uses pcm16 while it is initialized. Within one file that happens from top to bottom, so this
// must stay below it.
const Bytes good = riff({fmt({}), data(pcm16)});

// Cut at 16, the file has 4 bytes after its header, too few for a chunk header, so no format is
// found; cut at 30, the format chunk would end at 36. A size of 0xffffffff added to offset 20 in
// 32 bits would wrap round to 19 and look harmless. The float case also has an unsupported depth,
// so the format must be checked before the bits. Rates 7999 and 96001 fail while 8000 and 96000
// decode above, so both bounds are inclusive.
INSTANTIATE_TEST_SUITE_P(
    Wav, BadWav,
    testing::Values(
        Bad{"Empty", {}, WavError::NotRiffWave},
        Bad{"TruncatedHeader", truncated(good, 10), WavError::NotRiffWave},
        Bad{"NotWave",
            [] {
                Bytes b = good;
                // Offset 8 is the first letter of "WAVE", after the tag and the size of 4 bytes
                // each.
                b[8] = 'A';
                return b;
            }(),
            WavError::NotRiffWave},
        Bad{"TruncatedChunkHeader", truncated(good, 16), WavError::MissingFormat},
        Bad{"TruncatedFormatChunk", truncated(good, 30), WavError::ChunkPastEnd},
        Bad{"DataLongerThanFile", riff({fmt({}), chunk("data", pcm16, 1000)}), WavError::ChunkPastEnd},
        Bad{"HugeUnknownChunk", riff({chunk("LIST", {1, 2}, 0xffffffff), fmt({}), data(pcm16)}),
            WavError::ChunkPastEnd},
        Bad{"NoFormat", riff({data(pcm16)}), WavError::MissingFormat},
        Bad{"NoData", riff({fmt({})}), WavError::MissingData},
        Bad{"FormatTooShort", riff({fmt({.size = 14}), data(pcm16)}), WavError::FormatTooShort},
        Bad{"FloatFormat", riff({fmt({.format = 3, .bits = 32}), data(pcm16)}), WavError::UnsupportedFormat},
        Bad{"ExtensibleFormat", riff({fmt({.format = 0xfffe}), data(pcm16)}), WavError::UnsupportedFormat},
        Bad{"ZeroChannels", riff({fmt({.channels = 0, .blockAlign = 2}), data(pcm16)}),
            WavError::BadChannelCount},
        Bad{"ThreeChannels", riff({fmt({.channels = 3}), data(pcm16)}), WavError::BadChannelCount},
        Bad{"RateTooLow", riff({fmt({.rate = 7999}), data(pcm16)}), WavError::BadSampleRate},
        Bad{"RateTooHigh", riff({fmt({.rate = 96001}), data(pcm16)}), WavError::BadSampleRate},
        Bad{"TwentyFourBits", riff({fmt({.bits = 24}), data(pcm16)}), WavError::BadBitDepth},
        Bad{"ZeroBlockAlign", riff({fmt({.blockAlign = 0}), data(pcm16)}), WavError::BadBlockAlign},
        Bad{"WrongBlockAlign", riff({fmt({.channels = 2, .blockAlign = 2}), data(pcm16)}),
            WavError::BadBlockAlign}),
    [](const auto& info) { return info.param.name; });

TEST(WavSamples, EightBitIsUnsignedAndSixteenBitIsSigned) {
    // Eight-bit samples are centred on 128: 192 gives (192 - 128) / 128 = 0.5.
    const auto eight = Sound::decodeWav(riff({fmt({.bits = 8}), data({0, 128, 255, 192})}));
    ASSERT_TRUE(eight.sound);
    EXPECT_FLOAT_EQ(eight.sound->sample(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(eight.sound->sample(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(eight.sound->sample(2, 0), 127.0f / 128.0f);
    EXPECT_FLOAT_EQ(eight.sound->sample(3, 0), 0.5f);

    // Sixteen-bit samples are divided by 32768, so only the negative side reaches a full 1.0 in
    // size. In sample() the frame comes first, then the channel.
    const auto sixteen = Sound::decodeWav(riff({fmt({.channels = 2}), data(pcm16)}));
    ASSERT_TRUE(sixteen.sound);
    EXPECT_FLOAT_EQ(sixteen.sound->sample(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(sixteen.sound->sample(0, 1), 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(sixteen.sound->sample(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(sixteen.sound->sample(1, 1), 0.5f);
}

// Each prefix is copied into a buffer of exactly its size, so the sanitizers see any read past it.
TEST(WavSamples, EveryTruncationIsRefusedWithoutReadingPastTheInput) {
    // The odd LIST chunk puts a pad byte inside the file, so cuts fall around that too. The last
    // chunk must stay even: with an odd one, losing just its pad byte would still decode.
    const Bytes file = riff({chunk("LIST", {1, 2, 3}), fmt({}), data(pcm16)});
    // The whole file decodes, so the refusals below come from the cut alone.
    ASSERT_TRUE(Sound::decodeWav(file).sound);
    for (std::size_t size = 0; size < file.size(); ++size) {
        const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        const auto result = Sound::decodeWav(prefix);
        EXPECT_FALSE(result.sound) << "prefix of " << size << " bytes";
        EXPECT_TRUE(result.error);
    }
}

} // namespace
} // namespace brisalm::media
