#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

constexpr int kFirstChannels = 32;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (device_ != Device::Untried) return device_ == Device::Open;
    device_ = Device::Missing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds are recorded, not heard");
        return false;
    }
    // Without the OGG decoder only WAV plays; that is the decoder's absence, not the device's.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); sounds are recorded, not heard");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
    device_ = Device::Open;
    return true;
}

Mix_Chunk* SdlAudio::Decode(const std::filesystem::path& file, std::string& error) {
    if (file.empty()) return nullptr;
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    // A file that fails is remembered too, so it is tried (and reported) once.
    if (!chunk) error = Mix_GetError();
    chunks_[file] = chunk;
    return chunk;
}

int SdlAudio::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    // Every channel busy: more voices overlap than ever before, so make room rather than cut one.
    int count = static_cast<int>(channels_.size());
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)));
    return Mix_GroupAvailable(-1);
}

std::vector<int> SdlAudio::ChannelsOf(ObjectId source, bool ownClipOnly) const {
    std::vector<int> found;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        const Channel& c = channels_[static_cast<std::size_t>(channel)];
        if (c.source == source && !(ownClipOnly && c.oneShot) && Mix_Playing(channel)) found.push_back(channel);
    }
    return found;
}

void SdlAudio::Play(const AudioVoice& voice) {
    ledger_.Play(voice);
    if (!voice.clip || !Open()) return;
    if (!voice.oneShot) {
        for (int channel : ChannelsOf(voice.source, true)) Mix_HaltChannel(channel);
    }
    std::string error;
    Mix_Chunk* chunk = Decode(voice.clip->file, error);
    if (!error.empty()) Log::Error("Audio: cannot decode \"" + voice.clip->name + "\": " + error);
    if (!chunk) return;
    int channel = FreeChannel();
    if (channel < 0) return;
    // The volume is set before the start so that the first samples are already at it.
    Mix_Volume(channel, MixerVolume(voice.volume));
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play \"" + voice.clip->name + "\": " + Mix_GetError());
        return;
    }
    channels_[static_cast<std::size_t>(channel)] = {voice.source, voice.oneShot, voice.clip->length};
}

void SdlAudio::Stop(ObjectId source) {
    ledger_.Stop(source);
    if (device_ != Device::Open) return;
    for (int channel : ChannelsOf(source, false)) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(ObjectId source, float volume) {
    ledger_.SetVolume(source, volume);
    if (device_ != Device::Open) return;
    for (int channel : ChannelsOf(source, true)) Mix_Volume(channel, MixerVolume(volume));
}

// Looping switched off lets the pass under way finish. Switched on, a clip started without looping is still heard
// only to its end: the mixer cannot extend a channel's loop count once it plays.
void SdlAudio::SetLoop(ObjectId source, bool loop) {
    ledger_.SetLoop(source, loop);
    if (device_ != Device::Open || loop) return;
    for (int channel : ChannelsOf(source, true)) {
        float left = channels_[static_cast<std::size_t>(channel)].length - ledger_.PlaybackTime(source);
        Mix_ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(left * 1000.0f))));
    }
}

bool SdlAudio::Describe(AudioClip& clip, const std::string& key, LoadReport& report) {
    if (!Open()) return ledger_.Describe(clip, key, report);
    std::string error;
    Mix_Chunk* chunk = Decode(clip.file, error);
    if (!chunk) {
        report.Error(key, "", "not a sound the mixer can decode: " + error);
        return false;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Decoded into the device's format, so the frame count comes from the device's frame size.
    Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (frequency <= 0 || frameBytes == 0) return true;
    Uint32 frames = chunk->alen / frameBytes;
    clip.frequency = frequency;
    clip.channels = channels;
    clip.samples = static_cast<int>(frames);
    clip.length = static_cast<float>(static_cast<double>(frames) / frequency);
    return true;
}

}  // namespace vorn::platform
