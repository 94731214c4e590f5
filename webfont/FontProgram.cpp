// Loading a font program with FreeType and asking it about glyphs.
#include "webfont/FontLimits.h"
#include "webfont/FontProgramImpl.h"

#include FT_CID_H

#include <string_view>
#include <unordered_map>

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

// The face is closed before the library, because FT_Done_FreeType also destroys the faces it still
// owns and a later FT_Done_Face would touch freed memory. The null checks let load drop an Impl
// that got only part of the way. The bytes member outlives this body, so FreeType can still read
// it while closing.
FontProgram::Impl::~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

Result<FontProgram> FontProgram::load(std::vector<uint8_t> bytes) {
    auto impl = std::make_unique<Impl>();
    // The bytes move into the Impl before the face is opened, since FT_New_Memory_Face keeps a
    // pointer to the buffer instead of copying it. They must not be resized or replaced while the
    // face is open.
    impl->bytes = std::move(bytes);
    if (impl->bytes.empty()) return fail(FailureKind::BadInput, "the font program is empty");
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        return fail(FailureKind::BadInput, "the font reader could not start");
    }
    if (FT_New_Memory_Face(impl->library, impl->bytes.data(), FT_Long(impl->bytes.size()), 0, &impl->face) != 0) {
        impl->face = nullptr;
        return fail(FailureKind::BadInput, "the font program cannot be read");
    }
    const FT_Face face = impl->face;
    if (!FT_IS_SCALABLE(face)) return fail(FailureKind::BadInput, "the font program has no outlines");
    // The sign is tested before the cast to size_t. The casts of num_glyphs to unsigned types
    // further down rely on this range.
    if (face->num_glyphs <= 0 || size_t(face->num_glyphs) > MostGlyphsPerProgram)
        return fail(FailureKind::BadInput, "the font program has no glyphs or too many");
    if (face->units_per_EM < FewestUnitsPerEm || face->units_per_EM > MostUnitsPerEm)
        return fail(FailureKind::BadInput, "the font program's units per em are out of range");
    return FontProgram(std::move(impl));
}

// A move hands over the Impl pointer alone, so the face, its buffer and the mutex keep their
// addresses. A moved-from program has no Impl, and its methods must not be called.
FontProgram::FontProgram(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontProgram::FontProgram(FontProgram&&) noexcept = default;
FontProgram& FontProgram::operator=(FontProgram&&) noexcept = default;
FontProgram::~FontProgram() = default;

unsigned FontProgram::glyphCount() const { return unsigned(impl_->face->num_glyphs); }

unsigned FontProgram::unitsPerEm() const { return impl_->face->units_per_EM; }

bool FontProgram::isCidKeyed() const {
    std::lock_guard lock(impl_->mutex);
    FT_Bool cidKeyed = 0;
    // An error from FreeType, as for a font format without CIDs, counts as not CID-keyed.
    return FT_Get_CID_Is_Internally_CID_Keyed(impl_->face, &cidKeyed) == 0 && cidKeyed;
}

bool FontProgram::hasGlyphNames() const { return FT_HAS_GLYPH_NAMES(impl_->face); }

uint64_t FontProgram::fingerprint() const {
    // FNV-1a over the whole file: xor in a byte, then multiply, wrapping at 64 bits. Equal bytes
    // give equal values, but different programs can collide.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (uint8_t byte : impl_->bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

unsigned FontProgram::glyphForName(const std::string& name) const {
    // The result 0 stands for an empty name, a program without names and a name not found alike.
    // The mutex is taken here and is not recursive, so a caller must not already hold it.
    if (name.empty() || !hasGlyphNames()) return 0;
    std::lock_guard lock(impl_->mutex);
    return FT_Get_Name_Index(impl_->face, name.c_str());
}

std::vector<unsigned> FontProgram::glyphsForNames(const std::vector<std::string>& names) const {
    std::vector<unsigned> glyphs(names.size(), 0);
    if (!hasGlyphNames()) return glyphs;
    // The slots waiting for each name; a name too long for the buffer
    // below is looked up on its own.
    constexpr size_t NameBuffer = 256;
    // The keys are views into `names`, which outlives the map. Repeated names share an entry: for
    // A, B, A the entry for A holds slots 0 and 2.
    std::unordered_map<std::string_view, std::vector<size_t>> waiting;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        // FreeType cuts a longer name to 255 characters plus the terminator. Keeping only names of
        // up to 254 characters in the map means a cut name can never match one. These lookups lock
        // the mutex themselves, so they must finish before the lock below.
        if (names[i].size() >= NameBuffer - 1) {
            glyphs[i] = glyphForName(names[i]);
        } else {
            waiting[names[i]].push_back(i);
        }
    }
    std::lock_guard lock(impl_->mutex);
    char name[NameBuffer];
    // The first glyph of a name is the one a lookup by name finds.
    for (FT_Long glyph = 0; glyph < impl_->face->num_glyphs && !waiting.empty(); ++glyph) {
        if (FT_Get_Glyph_Name(impl_->face, FT_UInt(glyph), name, NameBuffer) != 0) continue;
        auto found = waiting.find(std::string_view(name));
        if (found == waiting.end()) continue;
        for (size_t slot : found->second) glyphs[slot] = unsigned(glyph);
        // Erasing the entry keeps a later glyph of the same name from overwriting the slots, and
        // ends the scan once no name is waiting.
        waiting.erase(found);
    }
    return glyphs;
}

unsigned FontProgram::glyphForCode(uint16_t platformId, uint16_t encodingId, uint32_t code) const {
    std::lock_guard lock(impl_->mutex);
    const FT_Face face = impl_->face;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id != platformId || map->encoding_id != encodingId) continue;
        // Selecting the charmap changes the face, so the lock has to cover this and the lookup
        // after it. Only the first matching charmap is tried; if it cannot be selected the answer
        // is 0.
        if (FT_Set_Charmap(face, map) != 0) return 0;
        FT_UInt glyph = FT_Get_Char_Index(face, code);
        // A damaged charmap can name a glyph beyond the program's count, which is reported as not
        // found.
        return glyph < FT_UInt(face->num_glyphs) ? glyph : 0;
    }
    return 0;
}

Result<GlyphPath> FontProgram::glyphOutline(unsigned glyphIndex) const { return impl_->outline(glyphIndex); }

Result<GlyphPath> FontProgram::Impl::outline(unsigned glyphIndex) const {
    std::lock_guard lock(mutex);
    if (glyphIndex >= FT_UInt(face->num_glyphs))
        return fail(FailureKind::BadInput, "no such glyph in the font program");
    // Font units, no hinting, no bitmaps: the designer's outline as it is.
    constexpr FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    if (FT_Error error = FT_Load_Glyph(face, glyphIndex, flags); error != 0) {
        // A CID-keyed program's glyph indices are CIDs, and a CID its charset
        // lacks is drawn as nothing by every viewer: an empty glyph here too.
        FT_Bool cidKeyed = 0;
        if (error == FT_Err_Invalid_Argument && FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) == 0 && cidKeyed)
            return GlyphPath{};
        return fail(FailureKind::BadInput, "a glyph of the font program cannot be read");
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return fail(FailureKind::BadInput, "a glyph of the font program is not an outline");
    // The outline belongs to the face's glyph slot, which the next load overwrites, so it is
    // converted to a path of its own while the lock is still held.
    return pathFromOutline(face->glyph->outline);
}

}  // namespace folivex::webfont
