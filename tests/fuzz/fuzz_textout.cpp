// Text output as GDI takes it: the first bytes choose the font and where the
// text goes, the rest is a Windows-1252 string drawn into a surface, or, when
// the options byte's top bit is set, UTF-16 (little-endian units) drawn by
// the wide calls.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "surfaces.h"

namespace {

// Reads the input front to back; zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Once m_at reaches m_size it stays there, so a short input still fills the fields below, with
    // zeros.
    std::uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Puts the first byte highest: 0E BA FA 00 becomes 0x0EBAFA00. The value is built unsigned, so
    // shifting into the top bit cannot overflow.
    std::int32_t Next32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Next();
        return static_cast<std::int32_t>(v);
    }
    // Consumes nothing. Call it after the last Next, together with Left, which is 0 when the
    // header used up the input.
    const char* Rest() const { return reinterpret_cast<const char*>(m_data + m_at); }
    std::size_t Left() const { return m_at < m_size ? m_size - m_at : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Inputs pick a face by its position here, so a new order or count changes what stored inputs
// mean.
const char* const FACES[] = {"Verdana", "Courier New", "Times New Roman", "", "Arial", "No Such Face"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartFuzzDisplay();
    static IDirectDrawSurface7* s_surface = nullptr;
    if (!s_surface)
        g_gfx->CreateSurface(TEXT_W, TEXT_H, &s_surface);

    Bytes in(data, size);
    LOGFONTA lf = {};
    // Mostly sizes a program asks for, sometimes anything at all.
    const std::uint8_t heightKind = in.Next();
    // Read even when it is not used, so that later fields keep their offsets: options at byte 16,
    // the text from byte 41.
    const std::int32_t anyHeight = in.Next32();
    lf.lfHeight = heightKind < 200 ? static_cast<LONG>(static_cast<std::int8_t>(heightKind)) : anyHeight;
    // 0 to 1020 in steps of 4: a byte of 100 gives 400, 175 gives 700.
    lf.lfWeight = static_cast<LONG>(in.Next()) * 4;
    lf.lfItalic = in.Next() & 1;
    lf.lfUnderline = in.Next() & 1;
    lf.lfStrikeOut = in.Next() & 1;
    lf.lfCharSet = in.Next();
    lf.lfPitchAndFamily = in.Next();
    const char* face = FACES[in.Next() % (sizeof FACES / sizeof FACES[0])];
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    const int x = static_cast<std::int16_t>(in.Next() << 8 | in.Next());
    const int y = static_cast<std::int16_t>(in.Next() << 8 | in.Next());
    const std::uint8_t optionsByte = in.Next();
    const UINT options = optionsByte & (ETO_OPAQUE | ETO_CLIPPED);
    const bool wide = (optionsByte & 0x80) != 0;
    // A braced list is evaluated left to right, so the bytes fill left, top, right and bottom in
    // that order.
    const RECT rect = {in.Next32(), in.Next32(), in.Next32(), in.Next32()};
    const COLORREF text = static_cast<COLORREF>(in.Next32());
    const COLORREF background = static_cast<COLORREF>(in.Next32());

    const std::vector<char> string(in.Rest(), in.Rest() + in.Left());
    // An odd last byte is dropped: 5 bytes make 2 units.
    std::vector<WCHAR> units(string.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<WCHAR>(static_cast<std::uint8_t>(string[2 * i]) |
                                      static_cast<std::uint8_t>(string[2 * i + 1]) << 8);
    HDC dc = g_gfx->GetDC(s_surface);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SIZE extent = {};
    const RECT* clip = (options != 0) ? &rect : nullptr;
    if (wide) {
        std::vector<WORD> glyphs(units.size());
        GetTextExtentPoint32W(dc, units.data(), static_cast<int>(units.size()), &extent);
        GetGlyphIndicesW(dc, units.data(), static_cast<int>(units.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        ExtTextOutW(dc, x, y, options, clip, units.data(), static_cast<UINT>(units.size()), nullptr);
    } else {
        GetTextExtentPoint32A(dc, string.data(), static_cast<int>(string.size()), &extent);
        ExtTextOutA(dc, x, y, options, clip, string.data(), static_cast<UINT>(string.size()), nullptr);
    }
    // A font must not be deleted while it is selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(font);
    // The surface outlives this call, and one still lending a context would refuse the next GetDC.
    g_gfx->ReleaseDC(s_surface, dc);
    return 0;
}
