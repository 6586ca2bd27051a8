/*
 * Cuts a font in memory: the bytes are wrapped as a HarfBuzz face, an input object says which
 * characters to keep and which tables to drop, and the resulting face is copied out as bytes. The
 * small owner structs release each object on every return path.
 */
#include "font_subset.h"

#include <hb-subset.h>
#include <hb.h>

namespace {

const char* const DROPPED_TABLES[] = {"GSUB", "GPOS", "GDEF", "kern"};

// Each HarfBuzz object given back when it goes.
struct Blob {
    // HarfBuzz's destroy calls accept null, so the result of a failed call can be held here too.
    hb_blob_t* blob;
    ~Blob() { hb_blob_destroy(blob); }
};
struct Face {
    hb_face_t* face;
    ~Face() { hb_face_destroy(face); }
};
struct Input {
    hb_subset_input_t* input;
    ~Input() { hb_subset_input_destroy(input); }
};

}  // namespace

bool SubsetFont(const std::vector<std::uint8_t>& fontBytes, const std::u32string& characters,
                std::vector<std::uint8_t>* subset)
{
    subset->clear();
    // The blob points into fontBytes without copying, so the bytes must stay unchanged until the
    // faces are gone.
    const Blob blob{hb_blob_create(reinterpret_cast<const char*>(fontBytes.data()),
                                   static_cast<unsigned>(fontBytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr)};
    const Face face{hb_face_create(blob.blob, 0)};
    const Input input{hb_subset_input_create_or_fail()};
    // Bytes that are no font still give a face, an empty one, so the glyph count is the test.
    if (hb_face_get_glyph_count(face.face) == 0 || !input.input)
        return false;
    // A character the font lacks draws the missing glyph's box, as it does
    // from the whole font, rather than nothing.
    hb_subset_input_set_flags(input.input, HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // This set belongs to the input and is not destroyed here.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.input);
    for (const char32_t c : characters)
        hb_set_add(unicodes, c);
    hb_set_t* dropped = hb_subset_input_set(input.input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* table : DROPPED_TABLES)
        hb_set_add(dropped, hb_tag_from_string(table, 4));
    const Face cut{hb_subset_or_fail(face.face, input.input)};
    if (!cut.face)
        return false;
    const Blob bytes{hb_face_reference_blob(cut.face)};
    unsigned size = 0;
    const char* data = hb_blob_get_data(bytes.blob, &size);
    if (size == 0)
        return false;
    // Copied now, since data is only valid while the blob lives.
    subset->assign(data, data + size);
    return true;
}
