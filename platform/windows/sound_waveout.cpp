// The sound device on waveOut: a thread of our own keeps a ring of buffers
// queued, mixing the playing song into each one the device hands back.
#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "windows_backend.h"

namespace {

constexpr int CHANNELS = 2;
constexpr std::size_t BUFFER_FRAMES = 2048;
constexpr std::size_t BUFFER_COUNT = 4;
// How long the thread sleeps when no buffer comes back, so that a device that
// stops signalling cannot hold Close for ever.
constexpr DWORD WAKE_MS = 100;

class WaveOutSound : public SoundDevice {
public:
    bool Open(int rate, MixFunction mix, int* obtained) override
    {
        m_mix = mix;
        m_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!m_event)
            return false;
        WAVEFORMATEX format;
        std::memset(&format, 0, sizeof format);
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = CHANNELS;
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = CHANNELS * 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        // The wave mapper converts to whatever the hardware plays, so the
        // mixer keeps the rate it asked for.
        if (waveOutOpen(&m_wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_event), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            CloseHandle(m_event);
            m_event = nullptr;
            return false;
        }
        for (std::size_t i = 0; i < BUFFER_COUNT; ++i) {
            m_samples[i].assign(BUFFER_FRAMES * CHANNELS, 0);
            std::memset(&m_headers[i], 0, sizeof m_headers[i]);
            m_headers[i].lpData = reinterpret_cast<LPSTR>(m_samples[i].data());
            m_headers[i].dwBufferLength = static_cast<DWORD>(BUFFER_FRAMES * CHANNELS * sizeof(std::int16_t));
            waveOutPrepareHeader(m_wave, &m_headers[i], sizeof m_headers[i]);
            // Marked done, so the thread fills and queues it first thing.
            m_headers[i].dwFlags |= WHDR_DONE;
        }
        *obtained = rate;
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    // Waits for the thread to end before the device lets go of the buffers.
    void Close() override
    {
        m_stop = true;
        SetEvent(m_event);
        m_thread.join();
        waveOutReset(m_wave);
        for (WAVEHDR& header : m_headers)
            waveOutUnprepareHeader(m_wave, &header, sizeof header);
        waveOutClose(m_wave);
        CloseHandle(m_event);
        m_wave = nullptr;
        m_event = nullptr;
    }

    void Lock() override { m_mixing.lock(); }
    void Unlock() override { m_mixing.unlock(); }

private:
    void Run()
    {
        while (!m_stop) {
            for (std::size_t i = 0; i < BUFFER_COUNT && !m_stop; ++i) {
                WAVEHDR& header = m_headers[i];
                if (!(header.dwFlags & WHDR_DONE))
                    continue;
                {
                    std::lock_guard<std::mutex> hold(m_mixing);
                    m_mix(m_samples[i].data(), BUFFER_FRAMES);
                }
                header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
                waveOutWrite(m_wave, &header, sizeof header);
            }
            WaitForSingleObject(m_event, WAKE_MS);
        }
    }

    MixFunction m_mix = nullptr;
    HWAVEOUT m_wave = nullptr;
    HANDLE m_event = nullptr;
    std::array<WAVEHDR, BUFFER_COUNT> m_headers{};
    std::array<std::vector<std::int16_t>, BUFFER_COUNT> m_samples;
    std::mutex m_mixing;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

SoundDevice& WaveOutSoundDevice()
{
    static WaveOutSound s_device;
    return s_device;
}
