// What GDI drew as text, and where: each string with its box in the pixels
// of the bitmap it went into, y down. The graphics core follows these boxes
// as surfaces are copied, so that a back end knows the strings its frames
// show and can put them where people and their tools reach them (a page's
// text layer). Plain values; one thread.
#pragma once

#include <string>
#include <vector>

struct DrawnText {
    std::string utf8;
    // The whole string's box: its origin as drawn, its advance width and the
    // font's ascent plus descent.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The part that shows: inside the bitmap and any clipping rectangle,
    // half-open, never empty.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const DrawnText& other) const;
    bool operator!=(const DrawnText& other) const { return !(*this == other); }
};

// A half-open rectangle of a bitmap.
struct TextArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Drops the strings whose shown part meets area: drawn over, they show no
// more.
void EraseText(std::vector<DrawnText>& texts, const TextArea& area);

// Adds the strings of from whose shown part meets area, moved by (dx, dy),
// their shown parts cut to area, as a copy of area to (left + dx, top + dy)
// carries them. Strings already in to that the added ones cover are dropped.
void CopyText(const std::vector<DrawnText>& from, const TextArea& area, int dx, int dy, std::vector<DrawnText>& to);

// Adds what was just drawn over texts: what it covers is dropped first.
void AddText(std::vector<DrawnText>& texts, std::vector<DrawnText> drawn);
