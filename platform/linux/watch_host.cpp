/*
 * Passes calls through to the live host and steps in around a restart. NextEvent drains the live
 * input, then turns a file change into one Close of its own; the DestroyWindow that follows keeps
 * the window, the next MakeWindow returns it, and its first PaintWindow is skipped. TakeRestart
 * has to come between runs, since it clears the flags that hold back further changes.
 */
#include "watch_host.h"

#include <algorithm>

#include <windows.h>

#include "music/song_carry.h"

WatchHost::~WatchHost()
{
    if (m_kept)
        m_live.DestroyWindow(m_kept);
}

HostWindow* WatchHost::MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless)
{
    if (!m_kept)
        return m_live.MakeWindow(utf8Title, x, y, width, height, borderless);
    m_reused = m_kept;
    m_kept = nullptr;
    return m_reused;
}

void WatchHost::ShowWindow(HostWindow* window, bool show)
{
    m_live.ShowWindow(window, show);
}

void WatchHost::PaintWindow(HostWindow* window, COLORREF colour)
{
    if (window == m_reused) {
        m_reused = nullptr;
        return;
    }
    m_live.PaintWindow(window, colour);
}

void WatchHost::RaiseWindow(HostWindow* window)
{
    m_live.RaiseWindow(window);
}

void WatchHost::DestroyWindow(HostWindow* window)
{
    // Forgotten even if never painted, or a later window at the same address would miss its erase.
    if (window == m_reused)
        m_reused = nullptr;
    if (m_restarting && !m_leaving && !m_kept) {
        m_kept = window;
        return;
    }
    m_live.DestroyWindow(window);
}

bool WatchHost::NextEvent(HostEvent* event)
{
    if (m_live.NextEvent(event)) {
        const bool pressed = event->kind == HostEvent::Kind::Key && event->down;
        if (pressed && (event->virtualKey == VK_LEFT || event->virtualKey == VK_RIGHT))
            m_lastTurn = Clock::now();
        if (event->kind == HostEvent::Kind::Close || (pressed && event->virtualKey == VK_ESCAPE))
            m_leaving = true;
        return true;
    }
    if (m_restarting || m_leaving)
        return false;
    // Changed stands first so that || cannot skip it: the folder is still asked while an earlier
    // change waits out a page turn.
    m_changed = m_watch.Changed(&m_touched) || m_changed;
    if (!m_changed || Clock::now() - m_lastTurn < TURN_TIME)
        return false;
    if (std::find(m_touched.begin(), m_touched.end(), m_songFile) == m_touched.end())
        CarrySongIntoNextRun(m_songFile.c_str());
    m_changed = false;
    m_touched.clear();
    m_restarting = true;
    *event = HostEvent();
    event->kind = HostEvent::Kind::Close;
    return true;
}

bool WatchHost::ScreenSize(int* width, int* height)
{
    return m_live.ScreenSize(width, height);
}

bool WatchHost::TakeRestart()
{
    const bool restart = m_restarting && !m_leaving;
    m_restarting = false;
    m_leaving = false;
    return restart;
}
