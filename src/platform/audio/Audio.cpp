/*
 * Owns the one installed audio backend, a headless one until another is set, and hands out access
 * to it.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudio>();
    return backend;
}
}  // namespace

AudioBackend& Audio::backend() { return *Installed(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null is never stored, so backend() and Recorder() can dereference without a check; the
    // previous backend is destroyed here.
    Installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

HeadlessAudio* Audio::Recorder() { return Installed()->recorder(); }

void Audio::Reset() { SetBackend(nullptr); }

void Audio::RegisterClipLoader() { Resources::RegisterResourceLoader<AudioClip>(LoadAudioClip); }

}  // namespace vorn::platform
