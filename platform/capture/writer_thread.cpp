/*
 * Passes frames from the program's thread to a single writing thread through a short queue. Write
 * blocks while the queue is full, and Run takes jobs from the front, so they are written in order.
 * m_mutex guards the queue, the spare buffers, the stop flag and the failure, and both threads
 * wait on m_changed.
 */
#include "writer_thread.h"

namespace {

// Enough to keep the writer busy; more would only hold memory.
constexpr std::size_t MAX_WAITING = 3;

}  // namespace

WriterThread::WriterThread(CaptureFiles& files) : m_files(files), m_thread([this] { Run(); })
{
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
    m_jobs.push_back({std::move(rgb), std::move(sound)});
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
    // Finish may run again from the destructor; the thread is then no longer joinable and the
    // result is the same.
    if (m_thread.joinable())
        m_thread.join();
    return !Failed(why);
}

void WriterThread::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            // A stop is obeyed only once the queue is empty, so what was queued before it is still
            // written.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Written without the lock, so that Write can queue the next frame meanwhile.
        std::string failure;
        const bool written = m_files.WriteFrame(job.rgb.data(), &failure) &&
                             m_files.WriteSound(job.sound.data(), job.sound.size() / 2, &failure);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!written) {
            m_failure = failure.empty() ? "it could not be written" : failure;
            m_jobs.clear();
        }
        m_spare.push_back(std::move(job.rgb));
        m_changed.notify_all();
    }
}
