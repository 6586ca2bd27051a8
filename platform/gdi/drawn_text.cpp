/*
 * Keeps lists of drawn strings in step with the pixels, judging overlap by each string's shown
 * part. CopyText cuts and moves the strings an area carries and hands them to AddText, which drops
 * what they cover through EraseText.
 */
#include "drawn_text.h"

#include <algorithm>

namespace {

bool Meets(const DrawnText& text, const TextArea& area)
{
    return text.left < area.right && area.left < text.right && text.top < area.bottom && area.top < text.bottom;
}

TextArea ShownPart(const DrawnText& text)
{
    return {text.left, text.top, text.right, text.bottom};
}

}  // namespace

bool DrawnText::operator==(const DrawnText& other) const
{
    return utf8 == other.utf8 && x == other.x && y == other.y && width == other.width && height == other.height &&
           left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

void EraseText(std::vector<DrawnText>& texts, const TextArea& area)
{
    texts.erase(std::remove_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return Meets(t, area); }),
                texts.end());
}

void CopyText(const std::vector<DrawnText>& from, const TextArea& area, int dx, int dy, std::vector<DrawnText>& to)
{
    // Gathered in a list of its own, so from and to may be the same list: nothing is erased until
    // the loop has ended.
    std::vector<DrawnText> copied;
    for (const DrawnText& text : from) {
        if (!Meets(text, area))
            continue;
        DrawnText moved = text;
        moved.x += dx;
        moved.y += dy;
        // A shown part from 10 to 50, cut to an area from 20 to 40 and moved by 5, becomes 25 to
        // 45.
        moved.left = std::max(text.left, area.left) + dx;
        moved.top = std::max(text.top, area.top) + dy;
        moved.right = std::min(text.right, area.right) + dx;
        moved.bottom = std::min(text.bottom, area.bottom) + dy;
        copied.push_back(std::move(moved));
    }
    AddText(to, std::move(copied));
}

void AddText(std::vector<DrawnText>& texts, std::vector<DrawnText> drawn)
{
    // All erasing comes before any adding, so strings of one batch never drop each other.
    for (const DrawnText& text : drawn)
        EraseText(texts, ShownPart(text));
    for (DrawnText& text : drawn)
        texts.push_back(std::move(text));
}
