// Writes a capture's frames and sound on a thread of its own, in the order
// they come, so that encoding one frame overlaps composing the next. Private
// to the capture.
//
// Threads: Write, Failed and Finish are called from the program's thread; the
// CaptureFiles are used only by the writer's thread until Finish returns.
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

    // Queues one frame (CAPTURE_W x CAPTURE_H 8-bit RGB) and the sound that
    // goes with it, taking both; waits while a few frames are already waiting.
    void Write(std::vector<std::uint8_t>&& rgb, std::vector<std::int16_t>&& sound);

    // A spent frame buffer to fill again, or an empty one.
    std::vector<std::uint8_t> SpareFrame();

    // True, with the reason, once a write has failed; later frames are dropped.
    bool Failed(std::string* why);

    // Writes what is queued and stops the thread. false, with the reason, when
    // a write failed.
    bool Finish(std::string* why);

private:
    struct Job {
        std::vector<std::uint8_t> rgb;
        std::vector<std::int16_t> sound;
    };

    void Run();

    CaptureFiles& m_files;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::vector<std::vector<std::uint8_t>> m_spare;
    bool m_stopping = false;
    std::string m_failure;
    std::thread m_thread;
};
