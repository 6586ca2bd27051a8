// What a capture is asked to record, as the process entry read it from the
// command line. Times are exact decimals, so that a key at 0.5 s lands on
// frame 30 of a 60 fps capture and not one frame later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <win32_types.h>

constexpr std::int64_t NS_PER_SECOND = 1000000000;

struct CaptureKey {
    std::int64_t time = 0;  // nanoseconds on the capture's clock
    UINT virtualKey = 0;    // VK_LEFT, VK_RIGHT or VK_ESCAPE
};

// How long a capture runs and how many frames a second it takes when the
// command line does not say.
constexpr int DEFAULT_CAPTURE_SECONDS = 20;
constexpr int DEFAULT_CAPTURE_FPS = 60;

struct CaptureRequest {
    std::string out;                                                 // a folder, or a .mkv, .mp4 or .webm file
    std::int64_t seconds = DEFAULT_CAPTURE_SECONDS * NS_PER_SECOND;  // in nanoseconds
    int fps = DEFAULT_CAPTURE_FPS;
    std::vector<CaptureKey> keys;  // in time order
    int scale = 1;                 // each of the program's pixels an N x N block, 1 to MAX_WINDOW_SCALE
};

// The longest capture, in seconds, and the most digits after the point.
constexpr int MAX_CAPTURE_SECONDS = 24 * 60 * 60;
constexpr int MAX_SECONDS_DECIMALS = 9;
constexpr int MIN_CAPTURE_FPS = 1;
constexpr int MAX_CAPTURE_FPS = 1000;

// Reads a whole number from min to max, 0 <= min <= max: digits only, no
// sign.
bool ParseWholeNumber(const std::string& text, int min, int max, int* number);

// Reads "12", "0.5" or "1.25" exactly into nanoseconds: digits, optionally a
// point and up to MAX_SECONDS_DECIMALS more digits, no sign, at most
// MAX_CAPTURE_SECONDS.
bool ParseSeconds(const std::string& text, std::int64_t* nanoseconds);

// Reads a --keys list: comma-separated TIME:KEY, KEY being Left, Right or
// Escape (any case). The keys come back in time order, equal times in the
// order given. false, with the bad entry in *bad, for anything else.
bool ParseKeys(const std::string& text, std::vector<CaptureKey>* keys, std::string* bad);

// The frames a second and the keys of a capture as an option called name
// gives them (--fps on the command line, fps in a page's address): false,
// with the reason in the words that name it, for a value they cannot take.
bool ReadCaptureFps(const std::string& name, const std::string& text, int* fps, std::string* problem);
bool ReadCaptureKeys(const std::string& name, const std::string& text, std::vector<CaptureKey>* keys,
                     std::string* problem);
