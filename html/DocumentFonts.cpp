#include "html/DocumentFonts.h"

#include "html/AtomicFile.h"
#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/ThreadStart.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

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

// Builds and writes one face's web font; false when it cannot be made,
// memory running out included.
bool writeFaceFont(const std::string& folder, const GlyphPlan::WebFace& face, const engine::EmbeddedFonts& fonts) {
    const engine::EmbeddedFonts::Font* font = fonts.font(face.font);
    if (!font) return false;
    std::string family = webFontFamily(face.font, face.face);
    try {
        return writeFont(folder, family, webfont::buildWoff2(font->program, {family, face.glyphs}));
    } catch (const std::exception&) {
        return false;
    }
}

// Writes each face's web font on up to `threads` threads (a font program
// serves one build at a time), fewer when the system gives no more; whether
// each was written.
std::vector<char> writeFaceFonts(const std::string& folder, const std::vector<GlyphPlan::WebFace>& faces,
                                 const engine::EmbeddedFonts& fonts, int threads) {
    std::vector<char> written(faces.size(), false);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < faces.size(); i = next++) written[i] = writeFaceFont(folder, faces[i], fonts);
    };
    size_t helpers = std::min(faces.size(), size_t(std::max(threads, 1))) - (faces.empty() ? 0 : 1);
    std::vector<std::jthread> pool;
    try {
        for (size_t i = 0; i < helpers; ++i) pool.push_back(platform::startThread<std::jthread>(work));
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one do the work.
    }
    work();
    return written;
}

}  // namespace

int writeFontFiles(const std::string& outputFolder, const GlyphPlan& plan, const engine::EmbeddedFonts& fonts,
                   int threads) {
    const std::string folder = outputFolder + FontFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return 0;
    int written = 0;
    std::string css;
    const std::vector<GlyphPlan::WebFace> faces = plan.faces();
    const std::vector<char> faceWritten = writeFaceFonts(folder, faces, fonts, threads);
    for (size_t i = 0; i < faces.size(); ++i) {
        if (!faceWritten[i]) continue;
        const GlyphPlan::WebFace& face = faces[i];
        std::string family = webFontFamily(face.font, face.face);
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
