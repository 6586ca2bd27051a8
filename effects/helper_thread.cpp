/*
 * Runs two calls of one function side by side, one on the caller and one on a thread kept between
 * calls. Start stores the work and sets m_pending under the mutex; Run makes the call and clears
 * the flag, which releases Wait. There is one job slot, so each Start needs its Wait before the
 * next.
 */
#include "helper_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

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

    void Start(void (*work)(void*, int), void* context)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work = work;
        m_context = context;
        m_pending = true;
        m_changed.notify_all();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending; });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_pending || m_stopping; });
            if (m_stopping)
                return;
            lock.unlock();
            // Read without the lock: both fields stay unchanged because m_pending holds RunHalves
            // in Wait until this call has returned.
            m_work(m_context, 1);
            lock.lock();
            m_pending = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    void (*m_work)(void*, int) = nullptr;
    void* m_context = nullptr;
    bool m_pending = false;
    bool m_stopping = false;
    // Declared last, so the mutex, condition and flags exist before the thread that uses them
    // starts.
    std::thread m_thread;
};

}  // namespace

void RunHalves(void (*work)(void* context, int half), void* context)
{
    static const bool s_oneCore = std::thread::hardware_concurrency() < 2;
    if (s_oneCore) {
        work(context, 0);
        work(context, 1);
        return;
    }
    static Helper s_helper;
    s_helper.Start(work, context);
    work(context, 0);
    s_helper.Wait();
}
