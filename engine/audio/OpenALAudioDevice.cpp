/*
 * Plays voices through OpenAL, either on the speakers or into a loopback device whose mix Render
 * returns as floats. Open builds the device, the context and one source per voice slot, so a slot
 * number indexes its source directly. Starting a voice uploads its clip to a buffer, or reuses the
 * cached one, attaches it and plays. Buffers are cached per clip and deleted after the last handle
 * to the clip is gone. Calls that touch sources or buffers first make this device's context
 * current, as OpenAL works on whichever context is current.
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine {

struct OpenALAudioDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for the loopback output
  Output output = Output::Speakers;
  bool floatBuffers = false;
  std::array<ALuint, kMaxVoices> sources{};
  // Grows with each source made, so that the destructor deletes just those when Open gives up
  // halfway.
  int sourceCount = 0;
  struct Buffer {
    // Weak, so the cache does not keep a clip alive; expiry marks the buffer for deletion.
    std::weak_ptr<const void> clip;
    ALuint id = 0;
  };
  std::unordered_map<const void*, Buffer> buffers;

  // Also cleans up after an Open that failed partway, hence the null tests. Order matters: OpenAL
  // refuses to delete a buffer still attached to a source, and a context has to go before its
  // device is closed.
  ~Impl() {
    if (context) {
      MakeCurrent();
      for (int i = 0; i < sourceCount; ++i) {
        alSourceStop(sources[i]);
        alSourcei(sources[i], AL_BUFFER, 0);
      }
      alDeleteSources(sourceCount, sources.data());
      for (auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Several devices may live at once (a test next to the game's): each call makes its own
  // context current first.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // Returns the clip's buffer, uploading it on first use, or 0 when OpenAL reports an error. The
  // cache owns the buffer. The caller must have made the context current and cleared old errors,
  // or the check after the upload could blame this clip for an earlier call.
  ALuint BufferFor(const AudioClip& clip) {
    // The locked token keeps the block alive during the call, and its address is the cache key:
    // copies of one clip share a buffer.
    const std::shared_ptr<const void> token = clip.samplesToken().lock();
    auto it = buffers.find(token.get());
    if (it != buffers.end()) {
      if (!it->second.clip.expired()) return it->second.id;
      alDeleteBuffers(1, &it->second.id);  // a dead clip's samples were at this address
      buffers.erase(it);
    }
    // Buffers of clips gone since the last frame go first, so a new clip (the race's music
    // as the menu loop goes) takes their room instead of adding to it.
    ReleaseDeadBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const bool stereo = clip.channels() == 2;
    if (clip.isFloat() && floatBuffers) {
      const auto& samples = clip.floatSamples();
      alBufferData(id, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(float)), clip.frequency());
    } else if (clip.isFloat()) {
      // Without the float extension, samples are converted to 16 bits. Clamping first keeps the
      // cast in range: 1.5 becomes 32767, and 0.5 becomes 16383 as the fraction is cut off.
      std::vector<ALshort> converted;
      converted.reserve(clip.floatSamples().size());
      for (float s : clip.floatSamples())
        converted.push_back(static_cast<ALshort>(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, converted.data(),
                   static_cast<ALsizei>(converted.size() * sizeof(ALshort)), clip.frequency());
    } else {
      const auto& samples = clip.int16Samples();
      alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[token.get()] = Buffer{token, id};
    // Comes after the upload has succeeded, since the samples may be gone afterwards. Later starts
    // of the clip find the cached buffer and need no samples.
    if (output == Output::Speakers) clip.SamplesCopiedByOutput();
    return id;
  }

  // A playing voice holds a handle to its clip, so its buffer cannot count as dead while attached
  // to the voice's source.
  void ReleaseDeadBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

namespace {

// The game uses no effects (reverb and the like), so its voices send nothing to effect slots.
// OpenAL Soft makes room for 256 voices with every context, each with its sends' filters and
// gains: without sends that is 7.7 MB instead of 8.5 MB.
constexpr ALCint kAuxiliarySends = 0;

// The result is null when OpenAL lacks the function, so callers test it before use.
template <class Fn>
Fn AlcFunction(const char* name) {
  return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}

std::shared_ptr<OpenALAudioDevice> Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return nullptr;
}

}  // namespace

// Returns null with a reason in why, if given, when a step fails; impl then goes out of scope and
// its destructor frees what was made so far.
std::shared_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(Output output, std::string* why) {
  auto impl = std::make_unique<Impl>();
  impl->output = output;
  if (output == Output::Speakers) {
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return Fail(why, "no sound output device could be opened");
    // Attributes are pairs of name and value, ended by a 0.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends, 0};
    impl->context = alcCreateContext(impl->device, attributes);
  } else {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
      return Fail(why, "OpenAL has no loopback device (ALC_SOFT_loopback)");
    auto openLoopback = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto formatSupported =
        AlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    impl->renderSamples = AlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!openLoopback || !formatSupported || !impl->renderSamples)
      return Fail(why, "OpenAL's loopback functions are missing");
    impl->device = openLoopback(nullptr);
    if (!impl->device) return Fail(why, "the loopback device could not be opened");
    // Asked before the context is made, because Render relies on this exact format: two floats per
    // frame.
    if (!formatSupported(impl->device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
      return Fail(why, "the loopback device cannot mix stereo floats");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 kAuxiliarySends,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
  }
  if (!impl->context) return Fail(why, "no OpenAL context could be made on the sound device");

  impl->MakeCurrent();
  // Drops any earlier error, so the check in the loop sees only what happened since.
  alGetError();
  alDistanceModel(AL_NONE);
  impl->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
  for (ALuint& source : impl->sources) {
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return Fail(why, "OpenAL has too few sources for the voices");
    ++impl->sourceCount;
    // Places the source at the listener itself. With the distance model off as well, position
    // changes neither loudness nor balance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  return std::shared_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() = default;

// Gives interleaved stereo: 480 frames make 960 floats. The result is empty for the speakers
// output, where renderSamples stays null.
std::vector<float> OpenALAudioDevice::Render(int frames) {
  if (!impl_->renderSamples || frames <= 0) return {};
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  impl_->renderSamples(impl_->device, out.data(), frames);
  return out;
}

bool OpenALAudioDevice::StartVoice(int slot, const VoiceStart& start) {
  impl_->MakeCurrent();
  alGetError();
  const ALuint buffer = impl_->BufferFor(start.clip);
  if (buffer == 0) return false;
  const ALuint source = impl_->sources[slot];
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Set before playing, because the source still has the gain, pitch and loop flag of the slot's
  // previous voice.
  SetVoiceMix(slot, start.mix);
  alSourcePlay(source);
  // One check covers attaching, mixing and playing, as OpenAL holds an error until it is read.
  if (alGetError() == AL_NO_ERROR) return true;
  // Detaches the buffer again, since the caller clears the slot without stopping the voice.
  StopVoice(slot);
  return false;
}

void OpenALAudioDevice::SetVoiceMix(int slot, const Mix& mix) {
  impl_->MakeCurrent();
  const ALuint source = impl_->sources[slot];
  alSourcef(source, AL_GAIN, mix.gain);
  alSourcef(source, AL_PITCH, mix.pitch);
  alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::PauseVoice(int slot, bool paused) {
  impl_->MakeCurrent();
  if (paused) {
    alSourcePause(impl_->sources[slot]);
  } else {
    alSourcePlay(impl_->sources[slot]);  // a paused source goes on from where it was
  }
}

void OpenALAudioDevice::StopVoice(int slot) {
  impl_->MakeCurrent();
  alSourceStop(impl_->sources[slot]);
  // Detaching lets the buffer be deleted once its clip is gone.
  alSourcei(impl_->sources[slot], AL_BUFFER, 0);
}

// A paused source is in a state of its own and a looping one does not stop by itself, so neither
// is taken for ended. The initial value makes a failed query count as ended, which frees the slot.
bool OpenALAudioDevice::VoiceEnded(int slot) const {
  impl_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(impl_->sources[slot], AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

float OpenALAudioDevice::VoiceTime(int slot) const {
  impl_->MakeCurrent();
  ALfloat seconds = 0.0f;
  alGetSourcef(impl_->sources[slot], AL_SEC_OFFSET, &seconds);
  return seconds;
}

// OpenAL plays on its own clock, so the frame time is not needed. This runs before Update frees
// voices; a buffer whose last handle goes in that pass is deleted in the next frame, or earlier if
// a new clip is uploaded.
void OpenALAudioDevice::Advance(double /*realDelta*/) {
  impl_->MakeCurrent();
  impl_->ReleaseDeadBuffers();
}

}  // namespace engine
