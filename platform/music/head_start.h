// Start-up work given a head start: run on a thread of its own from the
// process's first moments, so that it overlaps whatever the process does
// meanwhile, and waited for by whoever first needs it. The module library's
// set-up is the lowest layer that starts work so; the Linux entry's font
// matching, above it, does too.
#pragma once

#include <thread>

class HeadStart {
public:
    // Starts work unless it has been started already.
    void Start(void (*work)())
    {
        if (!m_thread.joinable())
            m_thread = std::thread(work);
    }

    // Returns once the work is done, or at once if it was never started.
    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    ~HeadStart() { Wait(); }

private:
    std::thread m_thread;
};
