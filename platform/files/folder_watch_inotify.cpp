/*
 * Turns inotify's stream of events into one answer per burst of saves. Each call of Changed on a
 * started watch empties the queue through Drain, which records watched names by way of Touched;
 * the answer waits until nothing new has been found for QUIET. Start must have succeeded first,
 * since without a descriptor Changed stays false.
 */
#include "folder_watch.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What a save, in any of the ways editors save, leaves behind in the folder.
constexpr std::uint32_t SAVES = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

}  // namespace

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool FolderWatch::Start(const std::string& folder, const std::vector<std::string>& names, std::string* error)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The folder is watched, not the files: a rename into place puts a new file under the name,
    // which a watch on the old one would miss.
    if (m_fd < 0 || inotify_add_watch(m_fd, folder.c_str(), SAVES | IN_ONLYDIR) < 0) {
        *error = std::strerror(errno);
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        return false;
    }
    m_names = names;
    return true;
}

bool FolderWatch::Drain()
{
    bool watched = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue ends the loop here with -1.
        if (got <= 0)
            return watched;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The kernel pads the name with zeros, so it ends within len. Events
            // lost to a full queue may have been saves.
            if (event->mask & IN_Q_OVERFLOW) {
                for (const std::string& name : m_names)
                    Touched(name);
                watched = true;
            } else if (event->len > 0 && std::find(m_names.begin(), m_names.end(), event->name) != m_names.end()) {
                Touched(event->name);
                watched = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void FolderWatch::Touched(const std::string& name)
{
    if (std::find(m_touched.begin(), m_touched.end(), name) == m_touched.end())
        m_touched.push_back(name);
}

bool FolderWatch::Changed(std::vector<std::string>* names)
{
    if (m_fd < 0)
        return false;
    const Clock::time_point now = Clock::now();
    if (Drain()) {
        m_pending = true;
        // The time of this look, not of the event: changes found at 0 and 100 ms are reported by
        // the first look from 250 ms on.
        m_last = now;
    }
    if (!m_pending || now - m_last < QUIET)
        return false;
    m_pending = false;
    if (names)
        names->insert(names->end(), m_touched.begin(), m_touched.end());
    m_touched.clear();
    return true;
}
