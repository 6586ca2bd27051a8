/*
 * Turns the text of a capture's options into numbers and key lists. The two Read functions wrap
 * the parsers and word the problem for the user; ParseKeys splits its list and leaves each entry
 * to ParseSeconds and ParseKeyName. Results are written only on success, so a default the caller
 * has set survives a refused value.
 */
#include "capture_request.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include <windows.h>

bool ParseWholeNumber(const std::string& text, int min, int max, int* number)
{
    if (text.empty())
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long number stops early: with max 1000 the value never
        // passes 10009.
        if (value > max)
            return false;
    }
    if (value < min)
        return false;
    *number = value;
    return true;
}

bool ParseSeconds(const std::string& text, std::int64_t* nanoseconds)
{
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::int64_t scale = NS_PER_SECOND;  // what one more fraction digit is worth
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // A second point ends here too, since the branch above takes only the first.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        digits = true;
        if (point) {
            if (scale == 1)  // more than MAX_SECONDS_DECIMALS digits
                return false;
            // Divided before use, so the digit gets its own place: in "1.25" the 2 adds 200000000
            // and the 5 adds 50000000, for a total of 1250000000.
            scale /= 10;
            fraction += (c - '0') * scale;
        } else {
            whole = whole * 10 + (c - '0');
            if (whole > MAX_CAPTURE_SECONDS)
                return false;
        }
    }
    const std::int64_t total = whole * NS_PER_SECOND + fraction;
    // Text without a digit, such as "" or ".", is refused, while "5." and ".5" pass. The limit is
    // tested again because 86400.5 gets past the check on the whole part.
    if (!digits || total > static_cast<std::int64_t>(MAX_CAPTURE_SECONDS) * NS_PER_SECOND)
        return false;
    *nanoseconds = total;
    return true;
}

namespace {

bool ParseKeyName(const std::string& name, UINT* virtualKey)
{
    const struct {
        const char* name;
        UINT key;
    } names[] = {{"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Escape", VK_ESCAPE}};
    for (const auto& n : names) {
        if (strcasecmp(name.c_str(), n.name) == 0) {
            *virtualKey = n.key;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseKeys(const std::string& text, std::vector<CaptureKey>* keys, std::string* bad)
{
    std::vector<CaptureKey> parsed;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // An empty list or a trailing comma gives an empty entry here, which has no colon and so
        // fails the whole list.
        const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t colon = entry.find(':');
        CaptureKey key;
        if (colon == std::string::npos || !ParseSeconds(entry.substr(0, colon), &key.time) ||
            !ParseKeyName(entry.substr(colon + 1), &key.virtualKey)) {
            *bad = entry;
            return false;
        }
        parsed.push_back(key);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // FrameSchedule looks only at the first key not yet sent, so a later key placed ahead of an
    // earlier one would hold it back.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const CaptureKey& a, const CaptureKey& b) { return a.time < b.time; });
    *keys = std::move(parsed);
    return true;
}

bool ReadCaptureFps(const std::string& name, const std::string& text, int* fps, std::string* problem)
{
    if (ParseWholeNumber(text, MIN_CAPTURE_FPS, MAX_CAPTURE_FPS, fps))
        return true;
    *problem = name + " takes a whole number from " + std::to_string(MIN_CAPTURE_FPS) + " to " +
               std::to_string(MAX_CAPTURE_FPS) + ", not \"" + text + "\"";
    return false;
}

bool ReadCaptureKeys(const std::string& name, const std::string& text, std::vector<CaptureKey>* keys,
                     std::string* problem)
{
    std::string bad;
    if (ParseKeys(text, keys, &bad))
        return true;
    *problem = name + ": \"" + bad + "\" is not TIME:KEY with KEY Left, Right or Escape";
    return false;
}
