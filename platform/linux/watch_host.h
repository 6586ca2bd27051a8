// The host of a --watch run: the live host, with the folder's changes as one
// more kind of input. When the release's files change it asks the program
// to close, as a viewer closing the window would, and the process entry runs
// the program again on the new files. The window stays through it: the one
// the program destroys at the end of the run is kept, and handed back when the
// next run makes its window, without the erase that a new window gets, so
// the last frame stands until the first frame of the new run replaces it.
//
// The program keeps its page in the process, and a run's end does not reset
// it, so the next run opens on the page the viewer was reading. Unless its
// own file was saved, the song plays on through the restart
// (music/song_carry.h).
//
// Threads: the program's one thread.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "files/folder_watch.h"
#include "win32/host.h"

class WatchHost : public Host {
public:
    // Both live longer than this host; songFile is the file the program
    // loads its song from.
    WatchHost(Host& live, FolderWatch& watch, std::string songFile)
        : m_live(live), m_watch(watch), m_songFile(std::move(songFile))
    {
    }
    // Destroys a window still kept.
    ~WatchHost() override;

    HostWindow* MakeWindow(const std::string& utf8Title, int x, int y, int width, int height, bool borderless) override;
    void ShowWindow(HostWindow* window, bool show) override;
    void PaintWindow(HostWindow* window, COLORREF colour) override;
    void RaiseWindow(HostWindow* window) override;
    void DestroyWindow(HostWindow* window) override;
    // The live host's input first; once it has none, the close request when
    // the files have changed.
    bool NextEvent(HostEvent* event) override;
    bool ScreenSize(int* width, int* height) override;

    // After WinMain has returned: true, once, when the run ended because the
    // files changed; false when the viewer ended it, even in the same moment.
    bool TakeRestart();

private:
    using Clock = std::chrono::steady_clock;

    // A page turn runs ten frames; a run is not ended in the middle of one,
    // which would leave the next turn's cross-fade short.
    static constexpr std::chrono::milliseconds TURN_TIME{400};

    Host& m_live;
    FolderWatch& m_watch;
    const std::string m_songFile;
    bool m_changed = false;              // seen, and not yet acted on
    std::vector<std::string> m_touched;  // the files those changes saved
    bool m_restarting = false;           // the close request went out
    // The viewer asked to leave (Escape, or closing the window) in this run,
    // maybe in the same pass as a save: the run ends for good.
    bool m_leaving = false;
    HostWindow* m_kept = nullptr;
    HostWindow* m_reused = nullptr;  // handed back, and not yet shown
    Clock::time_point m_lastTurn;
};
