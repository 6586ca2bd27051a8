// GDI subset: stock objects, fonts, colours and text output into a device
// context.
//
// A device context (HDC) comes from the graphics library's GetDC and draws
// into one RGB565 surface; it is valid until the matching ReleaseDC. Fonts are
// matched by face name among the system's fonts and drawn anti-aliased at 96
// dots per inch. Text is 8-bit Windows-1252 ("the ANSI code page") in the A
// calls and UTF-16 in the W calls; a character the font lacks, or a lone
// surrogate, draws as the font's missing glyph.
//
// Everything runs on the program's one thread. No call reports an error
// beyond its Win32 result; an invalid HDC or HGDIOBJ makes a call fail
// silently (0, NULL or CLR_INVALID).
#pragma once

#include "win32_types.h"

#define LF_FACESIZE 32

struct LOGFONTA {
    LONG lfHeight;  // < 0: em height in pixels; > 0: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;  // 400 normal, 700 bold
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

#define FW_NORMAL 400
#define FW_BOLD 700

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

#define LOGPIXELSX 88
#define LOGPIXELSY 90

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define CLR_INVALID 0xFFFFFFFFu

#define GGI_MARK_NONEXISTING_GLYPHS 0x0001
#define GDI_ERROR 0xFFFFFFFFu

#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define SYSTEM_FONT 13

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

// C linkage, as the system's own headers declare these calls.
extern "C" {

// A stock object; never deleted. Unknown indices give NULL.
HGDIOBJ WINAPI GetStockObject(int index);

// LOGPIXELSX / LOGPIXELSY give 96; other indices 0.
int WINAPI GetDeviceCaps(HDC dc, int index);

// number * numerator / denominator on 64 bits, rounded half away from zero;
// -1 when denominator is 0 or the result does not fit in 32 bits.
int WINAPI MulDiv(int number, int numerator, int denominator);

// Realises the font a LOGFONTA describes. The face is matched among the
// system's fonts with weight and italic (an empty face by lfPitchAndFamily); a
// face that matches nothing still gives a usable font. Returns NULL only for
// a NULL argument. The face name is read up to LF_FACESIZE bytes, terminator
// or not. lfHeight 0 means a 16-pixel em; heights over 512 pixels draw at 512.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf);

// Selects a font into dc; returns the previously selected font (a device
// context starts with a stock font), or NULL for a bad dc or an object that
// is not a font (brushes are never selected here).
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);

// Frees a font made by CreateFontIndirectA. Stock objects and objects still
// selected into a device context are not freed (FALSE).
BOOL WINAPI DeleteObject(HGDIOBJ object);

// Colours as 0x00BBGGRR. Each returns the previous colour.
COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);

// Width: the sum of the glyph advances of the first n bytes; height: the
// font's ascent plus descent, so a one-line box holds every glyph.
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int n, SIZE* size);
// The same for n UTF-16 code units; a surrogate pair is one character.
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int n, SIZE* size);

// The selected font's glyph index of each of the first n bytes of text, into
// indices[0 .. n). A byte with no character in the code page, or whose
// character the font lacks, gets 0xFFFF with GGI_MARK_NONEXISTING_GLYPHS in
// flags, else 0 (the font's missing glyph). Returns n; GDI_ERROR for a bad
// dc, a negative n or a NULL pointer with n > 0.
DWORD WINAPI GetGlyphIndicesA(HDC dc, LPCSTR text, int n, WORD* indices, DWORD flags);
// The same for n UTF-16 code units, one index for each unit: both units of a
// surrogate pair get the pair's glyph, a lone surrogate the missing one.
DWORD WINAPI GetGlyphIndicesW(HDC dc, LPCWSTR text, int n, WORD* indices, DWORD flags);

// Draws n bytes of text with its top-left corner at (x, y). The extent box is
// filled with the background colour first (the opaque background mode, the
// only one here: SetBkMode is not offered); glyphs are anti-aliased in the
// text colour, with underline and strike-out when the font asks. ETO_OPAQUE
// fills rect, ETO_CLIPPED clips to it; everything is clipped to the surface.
// spacing must be NULL. FALSE for a context whose surface was released.
BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT n, const INT* spacing);
// The same for n UTF-16 code units.
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT n, const INT* spacing);

}  // extern "C"
