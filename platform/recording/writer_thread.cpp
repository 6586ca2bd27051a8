/*
 * Hands frames from the program's thread to the writer threads through a short queue. One mutex
 * guards the queue, the spare buffers, the failure and the sound turn, and one condition variable
 * announces every change to them. Pictures are written in parallel, sound strictly in frame order.
 */
#include "writer_thread.h"

#include <algorithm>

namespace {

// Enough to keep the writers busy; more would only hold memory.
constexpr std::size_t MAX_WAITING = 3;

}  // namespace

// m_threads is the last member, so all that Run uses is built before the first thread starts.
WriterThread::WriterThread(CaptureFiles& files) : m_files(files)
{
    const int writers = std::max(files.FrameWriters(), 1);
    for (int i = 0; i < writers; ++i)
        m_threads.emplace_back([this] { Run(); });
}

WriterThread::~WriterThread()
{
    std::string ignored;
    Finish(&ignored);
}

void WriterThread::Write(std::vector<std::uint8_t>&& rgb, std::vector<std::int16_t>&& sound)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.size() < MAX_WAITING || !m_failure.empty(); });
    if (!m_failure.empty())
        return;
    m_jobs.push_back({m_queued++, std::move(rgb), std::move(sound)});
    // Waiters here wait for different things, so waking just one could pick a thread that cannot
    // go on.
    m_changed.notify_all();
}

std::vector<std::uint8_t> WriterThread::SpareFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_spare.empty())
        return {};
    std::vector<std::uint8_t> frame = std::move(m_spare.back());
    m_spare.pop_back();
    return frame;
}

bool WriterThread::Failed(std::string* why)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *why = m_failure;
    return !m_failure.empty();
}

bool WriterThread::Finish(std::string* why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_changed.notify_all();
    }
    // Joined without the lock, which the threads need to drain the queue. A second call, as from
    // the destructor, finds nothing joinable.
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
    return !Failed(why);
}

void WriterThread::Fail(const std::string& failure)
{
    // The first failure wins, and it is never left empty, since an empty m_failure means none.
    if (m_failure.empty())
        m_failure = failure.empty() ? "it could not be written" : failure;
    m_jobs.clear();
    m_changed.notify_all();
}

void WriterThread::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::string failure;
        if (!m_files.WriteFrame(job.index, job.rgb.data(), &failure)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            Fail(failure);
            continue;
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Jobs leave the queue in order, so each earlier frame is already with a thread. If
            // frame 5 is encoded before frame 4, it waits until frame 4's sound raises m_soundDone
            // to 5.
            m_changed.wait(lock, [&] { return m_soundDone == job.index || !m_failure.empty(); });
            if (!m_failure.empty())
                continue;
        }
        // The one thread whose turn it is writes, outside the lock, so that
        // the others go on with their frames meanwhile.
        const bool written = m_files.WriteSound(job.sound.data(), job.sound.size() / 2, &failure);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!written) {
            Fail(failure);
            continue;
        }
        ++m_soundDone;
        m_spare.push_back(std::move(job.rgb));
        m_changed.notify_all();
    }
}
