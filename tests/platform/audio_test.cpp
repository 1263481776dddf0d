/*
 * Tests how sound files become clips, how an AudioSource starts, stops and ends its sounds, and
 * how the SDL backend behaves with and without a device. The file tests assemble WAV bytes from
 * nested helpers, write them to a temporary directory and load them through Resources. The
 * playback tests run on a clock set by hand: the fixture hands `now` to Time as its real time, so
 * assigning it moves the sounds along without waiting. Results are read from the recorder, whose
 * entries stand in the order the sounds were started. World, Time, Audio and Resources are global,
 * so the fixture resets them on both sides of a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace vorn::platform {
namespace {

using ::testing::HasSubstr;

constexpr double kForever = std::numeric_limits<double>::infinity();

// A RIFF/WAVE file built byte by byte, so that each test can break exactly one thing.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    // The lowest byte goes first, so Le(8000, 2) gives 0x40, 0x1F. The count must not exceed 4,
    // since shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// Without `declared` the size field is the true body size; with it the header may claim any size
// while the body stays as given, which is how the tests forge truncated and oversized chunks.
std::string Chunk(const std::string& id, const std::string& body, std::optional<std::uint32_t> declared = {}) {
    std::string out = id + Le(declared.value_or(static_cast<std::uint32_t>(body.size())), 4) + body;
    // RIFF chunks start on even offsets. The pad byte is not counted in the size: "abc" declares 3
    // bytes but occupies 4.
    if (body.size() % 2 == 1) out.push_back('\0');
    return out;
}

std::string Fmt(int channels, int rate, int bits, int encoding = 1) {
    // Bytes per frame, a frame being one sample for each channel: 2 channels of 16 bits make 4,
    // and at 8000 frames a second 32000 bytes a second.
    int block = channels * bits / 8;
    return Chunk("fmt ", Le(encoding, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) +
                             Le(bits, 2));
}

std::string Samples(int frames, int channels, int bits) {
    return Chunk("data", std::string(static_cast<std::size_t>(frames * channels * bits / 8), '\0'));
}

// The RIFF size leaves out its own 8-byte header but counts the four letters of WAVE, hence the 4.
std::string Riff(const std::string& chunks) { return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks; }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        // The lambda reads the member at each call, so a test has only to assign `now`. It holds
        // `this` and must not be called once the fixture is gone.
        Time::SetRealtimeSource([this] { return now; });
        Audio::Reset();
        Resources::Reset();
        Resources::SetRoot(dir.path());
        Audio::RegisterClipLoader();
    }
    void TearDown() override {
        World::Reset();
        Audio::Reset();
        Resources::Reset();
        Time::Reset();
    }

    Handle<AudioSource> NewSource(const std::string& name = "Speaker") {
        auto source = World::CreateGameObject(name)->AddComponent<AudioSource>();
        // Cleared so that a source starts when a test says so; otherwise enabling it could begin a
        // sound by itself.
        source->playOnAwake = false;
        return source;
    }

    static Ref<AudioClip> Clip(const std::string& name, float length) {
        auto clip = New<AudioClip>();
        clip->name = name;
        clip->length = length;
        return clip;
    }

    const std::vector<PlayedClip>& Played() { return Audio::Recorder()->Played(); }

    Resource<AudioClip> Load(const std::string& path, LoadReport& report) {
        return Resources::LoadResource<AudioClip>(path, report);
    }

    testing::TempDir dir;
    double now = 0.0;
};

TEST_F(AudioTest, WavHeaderGivesTheClipItsLength) {
    // A list chunk of odd size before the format: skipping it must honour the pad byte.
    dir.Write("sfx/hit.wav", Riff(Chunk("LIST", "abc") + Fmt(2, 8000, 16) + Samples(4000, 2, 16)));
    LoadReport report;
    auto clip = Load("sfx/hit.wav", report);

    ASSERT_TRUE(clip) << (report.Issues().empty() ? "" : report.Issues()[0].Text());
    EXPECT_EQ(clip->name, "hit");
    // 4000 frames at 8000 a second last 0.5 s. `samples` counts frames, so the second channel does
    // not double it.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->samples, 4000);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_TRUE(report.Issues().empty());
    EXPECT_EQ(Load("sfx/hit.wav", report).asset, clip.asset) << "a clip is loaded once and shared";
}

TEST_F(AudioTest, MalformedWavIsAnErrorAndNoClip) {
    const std::string fmt = Fmt(1, 22050, 16);
    // In the 4 GiB case the data body starts at byte 44 (12 for RIFF, 24 for the format chunk, 8
    // for the data header), and 44 + 0xFFFFFFF0 wraps to 28 in 32 bits, which would look like an
    // end inside the file. The huge unknown chunk reaches past the end of the file, so the data
    // chunk behind it is never found.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty file", "", "not a RIFF/WAVE file"},
        {"garbage", "this is not a sound at all", "not a RIFF/WAVE file"},
        {"truncated data", Riff(fmt + Chunk("data", std::string(100, '\0'), 1'000'000)), "data chunk is cut short"},
        {"data size near 4 GiB", Riff(fmt + Chunk("data", "", 0xFFFFFFF0u)), "data chunk is cut short"},
        {"format cut short", Riff(Chunk("fmt ", std::string(8, '\1'))), "format chunk is cut short"},
        {"format larger than the file", Riff(Chunk("fmt ", std::string(16, '\1'), 0xFFFFFFFFu)), "format chunk"},
        {"no format", Riff(Samples(10, 1, 16)), "before the format chunk"},
        {"no data", Riff(fmt), "no data chunk"},
        {"huge unknown chunk", Riff(fmt + Chunk("junk", "x", 0x7FFFFFFFu) + Samples(10, 1, 16)), "no data chunk"},
        {"zero channels", Riff(Fmt(0, 22050, 16) + Samples(10, 1, 16)), "no channels"},
        {"zero sample rate", Riff(Fmt(1, 0, 16) + Samples(10, 1, 16)), "no sample rate"},
        {"compressed encoding", Riff(Fmt(1, 22050, 4, 2) + Samples(10, 1, 16)), "unsupported encoding 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("bad/") + c.name + ".wav";
        dir.Write(path, c.bytes);
        // Made anew in each round, so the count below covers this load alone: one fault gives one
        // issue and one log line.
        CapturedLog log;
        LoadReport report;
        EXPECT_FALSE(Load(path, report));
        ASSERT_EQ(report.ErrorCount(), 1u);
        EXPECT_THAT(report.Issues()[0].Text(), HasSubstr(path));
        EXPECT_THAT(report.Issues()[0].what, HasSubstr(c.error));
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    }
}

TEST_F(AudioTest, OggWithoutDeviceIsAClipOfNoLengthAndAWarning) {
    // Little more than the first four bytes looks like an OGG file, yet without a device the load
    // succeeds with a warning. In the SDL test below a similar file is an error.
    dir.Write("music/theme.ogg", "OggS and whatever follows");
    LoadReport report;
    auto clip = Load("music/theme.ogg", report);

    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "theme");
    EXPECT_EQ(clip->length, 0.0f);
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].level, LogLevel::Warning);
    EXPECT_EQ(report.Issues()[0].file, "music/theme.ogg");
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAtTheirOwnVolume) {
    auto source = NewSource();
    auto music = Clip("music", 10.0f);
    auto hit = Clip("hit", 0.5f);
    source->clip = music;
    source->loop = true;

    now = 1.0;
    source->Play();
    now = 1.5;
    source->PlayOneShot(hit, 0.3f);
    now = 1.8;
    source->PlayOneShot(hit);  // at the source's volume
    // At 2.0 the first hit, begun at 1.5 with half a second to run, is just over, while the
    // second, begun at 1.8, would last until 2.3 and is cut.
    now = 2.0;
    source->Stop();

    EXPECT_EQ(source->clip, music) << "a one-shot leaves the clip alone";
    ASSERT_EQ(Played().size(), 3u);
    // Taken after the last play, because a further entry could move the vector's storage and leave
    // this reference dangling.
    const PlayedClip& m = Played()[0];
    EXPECT_EQ(m.source, source.id());
    EXPECT_EQ(m.clip, "music");
    EXPECT_FLOAT_EQ(m.volume, 1.0f);
    EXPECT_TRUE(m.loop);
    EXPECT_FALSE(m.oneShot);
    EXPECT_EQ(m.startTime, 1.0);
    EXPECT_EQ(m.stopTime, 2.0);

    EXPECT_EQ(Played()[1].clip, "hit");
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.3f);
    EXPECT_TRUE(Played()[1].oneShot);
    EXPECT_EQ(Played()[1].stopTime, 2.0) << "it had ended by itself before the stop";
    EXPECT_FLOAT_EQ(Played()[2].volume, 1.0f);
    EXPECT_EQ(Played()[2].stopTime, 2.0) << "Stop ends the one-shots too";
}

TEST_F(AudioTest, VolumeIsStoredAndPassedOnUnclamped) {
    auto source = NewSource();
    source->clip = Clip("music", 1.0f);
    source->volume = 1.5f;
    source->Play();
    source->volume = 0.5f;
    source->PlayOneShot(Clip("hit", 1.0f), 0.6f);
    // Entry 0 keeps 1.5, the volume at its start, in spite of both later changes; the one-shot got
    // 0.5 * 0.6 = 0.3.
    source->volume = -0.25f;

    EXPECT_FLOAT_EQ(source->volume, -0.25f);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_FLOAT_EQ(Played()[0].volume, 1.5f);
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.3f) << "a one-shot plays at the source's volume times its scale";
}

TEST_F(AudioTest, IsPlayingFollowsRealTime) {
    const struct {
        const char* name;
        bool loop;
        double stopAt;  // negative: never stopped
        std::vector<std::pair<double, bool>> expected;
    } cases[] = {
        {"ends after its length", false, -1, {{0.0, true}, {0.999, true}, {1.0, false}, {5.0, false}}},
        {"looping plays on", true, -1, {{0.5, true}, {1.0, true}, {1000.0, true}}},
        {"Stop ends a looping clip", true, 2.5, {{2.4, true}, {2.5, false}, {3.0, false}}},
        {"Stop ends a clip early", false, 0.25, {{0.2, true}, {0.25, false}, {0.5, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so the sources and entries of the last one are cleared and the
        // clock is set back before Play notes its start time.
        World::Reset();
        Audio::Reset();
        now = 0.0;
        auto source = NewSource();
        source->clip = Clip("round1", 1.0f);
        source->loop = c.loop;
        source->Play();
        for (auto [t, playing] : c.expected) {
            // Stops once, exactly at stopAt, when the next sample would reach or pass it. With
            // stopAt 2.5 the step from 2.4 to 2.5 calls Stop; on the step to 3.0 `now` is already
            // 2.5, so the condition is false.
            if (c.stopAt >= 0 && now < c.stopAt && t >= c.stopAt) {
                now = c.stopAt;
                source->Stop();
            }
            now = t;
            EXPECT_EQ(source->isPlaying(), playing) << "at " << t;
        }
    }
}

TEST_F(AudioTest, OneShotsNeverCountAsPlaying) {
    auto source = NewSource();
    source->PlayOneShot(Clip("hit", 5.0f));
    now = 1.0;
    EXPECT_FALSE(source->isPlaying());

    source->clip = Clip("short", 0.5f);
    source->Play();
    source->PlayOneShot(Clip("long", 5.0f));
    // The clip ran from 1.0 to 1.5; the one-shots go on until 5.0 and 6.0.
    now = 2.0;
    EXPECT_FALSE(source->isPlaying()) << "the clip ended although a one-shot still sounds";
}

TEST_F(AudioTest, PlayAgainRestartsTheClipAndLeavesOneShots) {
    auto source = NewSource();
    source->clip = Clip("fight", 1.0f);
    source->Play();
    source->PlayOneShot(Clip("crowd", 3.0f));
    now = 0.6;
    source->Play();
    // The first pass would have ended at 1.0, so playing at 1.2 proves the restart: time() counts
    // from 0.6, and the new pass ends at 1.6.
    now = 1.2;

    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.6f, 1e-5);
    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(Played()[0].stopTime, 0.6);
    EXPECT_EQ(Played()[1].stopTime, 3.0) << "the one-shot goes on";
    EXPECT_EQ(Played()[2].startTime, 0.6);
    now = 1.6;
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, LoopSwitchedOffFinishesThePassUnderWay) {
    auto source = NewSource();
    source->clip = Clip("music", 1.0f);
    source->loop = true;
    source->Play();
    now = 2.3;
    EXPECT_NEAR(source->time(), 0.3f, 1e-5) << "a looping clip's time counts within its pass";
    // The third pass began at 2.0, so the sound now gets an end at 3.0, the next whole multiple of
    // the clip's length, instead of stopping at once.
    source->loop = false;

    EXPECT_EQ(Played()[0].stopTime, 3.0);
    now = 2.9;
    EXPECT_TRUE(source->isPlaying());
    now = 3.0;
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->loop = true;
    now = 10.0;
    EXPECT_TRUE(source->isPlaying()) << "switched on while playing, it plays until stopped";
    EXPECT_EQ(Played()[1].stopTime, kForever);
}

TEST_F(AudioTest, SourceThatIsNotLiveIsSilent) {
    auto source = NewSource();
    source->clip = Clip("music", 1.0f);
    source->loop = true;
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops it";

    CapturedLog log;
    // A disabled source answers both calls with a warning apiece and adds no entry, so the list
    // still holds just the first Play.
    source->Play();
    source->PlayOneShot(Clip("hit", 1.0f));
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);

    source->playOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying()) << "a source that plays on awake starts when it becomes live";
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceStopsItsSounds) {
    auto source = NewSource();
    source->clip = Clip("music", 1.0f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("hit", 5.0f));
    now = 1.0;
    // Left alone, the loop would have no end and the one-shot would last until 5.0. The entries
    // outlive their source, so they can still be read after EndOfFrame has freed it.
    World::Destroy(Handle<GameObject>(&source->gameObject()));
    World::EndOfFrame();

    EXPECT_EQ(Played()[0].stopTime, 1.0);
    EXPECT_EQ(Played()[1].stopTime, 1.0);
}

TEST_F(AudioTest, SdlBackendPlaysOnTheDummyDriver) {
    // Must be set before Open, because SDL picks its driver from the environment when audio
    // starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sdl = std::make_unique<SdlAudio>();
    CapturedLog log;
    if (!sdl->Open()) GTEST_SKIP() << "SDL audio cannot start here";
    Audio::SetBackend(std::move(sdl));

    // A real tone, so that the mixer has samples to convert and mix.
    std::string tone;
    // A sawtooth of 50 samples, 882 Hz at this rate, lasting 0.1 s. Its peak of 49 * 600 = 29400
    // stays within signed 16 bits.
    for (int i = 0; i < 4410; ++i) tone += Le(static_cast<std::uint32_t>((i % 50) * 600), 2);
    dir.Write("sfx/tone.wav", Riff(Fmt(1, 44100, 16) + Chunk("data", tone)));
    dir.Write("sfx/broken.ogg", "OggS but nothing after it");
    LoadReport report;
    auto tone1 = Load("sfx/tone.wav", report);
    ASSERT_TRUE(tone1);
    EXPECT_FALSE(Load("sfx/broken.ogg", report)) << "with a device, an undecodable file is an error";

    auto source = NewSource();
    source->clip = tone1.asset;
    source->volume = 2.0f;
    source->Play();
    for (int i = 0; i < 40; ++i) source->PlayOneShot(tone1.asset, 0.5f);  // more voices than the first channels
    source->loop = true;
    source->loop = false;
    source->volume = 0.5f;
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    ASSERT_NE(Audio::Recorder(), nullptr);
    // One clip and 40 one-shots: playing so many at once neither loses an entry nor, as the next
    // line checks, logs a warning.
    EXPECT_EQ(Audio::Recorder()->Played().size(), 41u);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    Audio::Reset();
}

TEST_F(AudioTest, SdlBackendWithoutDeviceRecordsAndWarnsOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    CapturedLog log;
    // Not opened by the test, unlike above: the failure has to surface from within the audio
    // layer, which goes on recording.
    Audio::SetBackend(std::make_unique<SdlAudio>());
    auto source = NewSource();
    source->clip = Clip("music", 1.0f);
    source->Play();
    source->PlayOneShot(Clip("hit", 1.0f));
    // The environment belongs to the whole process, so a usable driver is put back before the
    // checks, where a failed ASSERT would leave the test early.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_TRUE(source->isPlaying());
    ASSERT_NE(Audio::Recorder(), nullptr);
    EXPECT_EQ(Audio::Recorder()->Played().size(), 2u);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Warning)[0], HasSubstr("no audio device"));
}

}  // namespace
}  // namespace vorn::platform
