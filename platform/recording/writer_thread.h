// Writes a capture's frames and sound on threads of their own, so that
// encoding one frame overlaps composing the next. Private to recording/.
//
// One thread, or as many as the files take frames at once (FrameWriters):
// each takes the next frame, writes it, then writes its sound once the sound
// of every earlier frame is written, so the sound stays in order.
//
// Threads: Write, SpareFrame, Failed and Finish are called from the
// program's thread; the CaptureFiles are used only by the writer threads
// until Finish returns.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture_files.h"

class WriterThread {
public:
    explicit WriterThread(CaptureFiles& files);
    ~WriterThread();

    // Queues the next frame (8-bit RGB of the size the files were opened at)
    // and the sound that goes with it, taking both; waits while a few frames
    // are already waiting.
    void Write(std::vector<std::uint8_t>&& rgb, std::vector<std::int16_t>&& sound);

    // A spent frame buffer to fill again, or an empty one.
    std::vector<std::uint8_t> SpareFrame();

    // True, with the reason, once a write has failed; later frames are dropped.
    bool Failed(std::string* why);

    // Writes what is queued and stops the threads. false, with the reason,
    // when a write failed.
    bool Finish(std::string* why);

private:
    struct Job {
        std::int64_t index = 0;
        std::vector<std::uint8_t> rgb;
        std::vector<std::int16_t> sound;
    };

    void Run();
    void Fail(const std::string& failure);  // under m_mutex

    CaptureFiles& m_files;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::int64_t m_queued = 0;     // frames given to Write
    std::int64_t m_soundDone = 0;  // frames whose sound is written: all before this one
    std::vector<std::vector<std::uint8_t>> m_spare;
    bool m_stopping = false;
    std::string m_failure;
    std::vector<std::thread> m_threads;
};
