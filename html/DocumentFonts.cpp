#include "html/DocumentFonts.h"

#include "html/AtomicFile.h"
#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"

#include <filesystem>
#include <system_error>

namespace folivex::html {

namespace {

bool writeAtomically(const std::string& path, const void* data, size_t size) {
    AtomicFile file(path);
    return file.isOpen() && file.write(data, size) && file.commit();
}

bool writeFont(const std::string& folder, const std::string& family,
               const platform::Result<std::vector<uint8_t>>& woff2) {
    if (!woff2) return false;
    return writeAtomically(folder + family + ".woff2", woff2->data(), woff2->size());
}

void appendFontFace(std::string& css, const std::string& family) {
    css += "@font-face{font-family:" + family + ";src:url(" + family + ".woff2) format(\"woff2\");}\n";
}

// The class of a font's second and later web fonts, read in the font's
// substitute face where the web font is missing.
void appendFaceClass(std::string& css, const std::string& family, const GlyphPlan::Substitute* substitute) {
    css += "." + family + "{font-family:" + family;
    if (substitute) {
        css += ',';
        appendCssFaceName(css, substitute->faceName);
        css += std::string(",") + genericFamilyName(substitute->generic);
    }
    css += ";}\n";
}

}  // namespace

int writeFontFiles(const std::string& outputFolder, const GlyphPlan& plan, const engine::EmbeddedFonts& fonts) {
    const std::string folder = outputFolder + FontFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return 0;
    int written = 0;
    std::string css;
    for (const GlyphPlan::WebFace& face : plan.faces()) {
        const engine::EmbeddedFonts::Font* font = fonts.font(face.font);
        std::string family = webFontFamily(face.font, face.face);
        if (!font || !writeFont(folder, family, webfont::buildWoff2(font->program, {family, face.glyphs}))) continue;
        ++written;
        appendFontFace(css, family);
        if (face.face > 0) appendFaceClass(css, family, plan.substituteOf(face.font));
    }
    std::vector<webfont::GlyphSlot> blanks = plan.blankGlyphs();
    if (!blanks.empty() && writeFont(folder, BlankFontFamily, webfont::buildBlankWoff2({BlankFontFamily, blanks}))) {
        ++written;
        appendFontFace(css, BlankFontFamily);
        css += std::string(".") + BlankFontFamily + "{font-family:" + BlankFontFamily + ";}\n";
    } else {
        // Without the font the characters still copy, drawn at no size.
        css += std::string(".") + BlankFontFamily + "{font-size:0;}\n";
    }
    css += std::string(".") + UnselectableClass + "{-webkit-user-select:none;user-select:none;}\n";
    writeAtomically(folder + FontStylesheet, css.data(), css.size());
    return written;
}

}  // namespace folivex::html
