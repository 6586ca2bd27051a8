#include "fractal_threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct Job {
    void (*work)(void*, int) = nullptr;
    void* context = nullptr;
    int count = 0;
    std::atomic<int> next{0};

    void TakeAll()
    {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(context, i);
    }
};

class Helper {
public:
    Helper() : m_thread([this] { Run(); }) {}

    ~Helper()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Share(void (*work)(void*, int), void* context, int count)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job.work = work;
            m_job.context = context;
            m_job.count = count;
            m_job.next.store(0);
            m_open.store(true);
            ++m_generation;
        }
        m_changed.notify_all();
        m_job.TakeAll();
        // Closing the job: if the helper never joined it, it never will, and
        // there is nothing to wait for.
        if (m_open.exchange(false))
            return;
        // The helper is within its last piece of work, a few microseconds
        // away: waiting awake spares a wake-up of this thread, which costs
        // as much. Past that, sleep.
        const auto giveUp = std::chrono::steady_clock::now() + SPIN_LIMIT;
        while (m_busy.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy.load(); });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        unsigned long long seen = 0;
        for (;;) {
            m_changed.wait(lock, [&] { return m_generation != seen || m_stopping; });
            if (m_stopping)
                return;
            seen = m_generation;
            // Joined under the lock, so a caller that finds the job taken
            // also finds m_busy set until the helper is done.
            if (!m_open.exchange(false))
                continue;
            m_busy.store(true);
            lock.unlock();
            m_job.TakeAll();
            lock.lock();
            m_busy.store(false);
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Job m_job;
    static constexpr std::chrono::microseconds SPIN_LIMIT{200};

    std::atomic<bool> m_open{false};
    std::atomic<bool> m_busy{false};  // written under the mutex
    unsigned long long m_generation = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace

void RunShared(void (*work)(void* context, int index), void* context, int count)
{
    static const bool s_oneCore = std::thread::hardware_concurrency() < 2;
    if (s_oneCore) {
        for (int i = 0; i < count; ++i)
            work(context, i);
        return;
    }
    static Helper s_helper;
    s_helper.Share(work, context, count);
}
