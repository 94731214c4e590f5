#include "html/DocumentFonts.h"

#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "platform/AtomicFile.h"
#include "platform/ThreadStart.h"
#include "platform/WriteFailure.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

namespace folivex::html {

namespace {

// What became of one font's file: written, left out because the font could
// not be made, or failed to be written (the status says why).
struct FontFile {
    bool written = false;
    platform::Status status;
};

FontFile writeFont(const std::string& folder, const std::string& family,
                   const platform::Result<std::vector<uint8_t>>& woff2) {
    if (!woff2) return {};
    std::string_view bytes(reinterpret_cast<const char*>(woff2->data()), woff2->size());
    platform::Status status = platform::writeFileAtomically(folder + family + ".woff2", bytes);
    return {status.ok(), status};
}

void appendFontFace(std::string& css, const std::string& family) {
    // The address is a bare file name because the browser resolves it against the stylesheet,
    // which lies in the same folder.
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

// Builds and writes one face's web font; left out when it cannot be made,
// memory running out included.
FontFile writeFaceFont(const std::string& folder, const GlyphPlan::WebFace& face, const engine::EmbeddedFonts& fonts) {
    const engine::EmbeddedFonts::Font* font = fonts.font(face.font);
    if (!font) return {};
    std::string family = webFontFamily(face.font, face.face);
    try {
        return writeFont(folder, family, webfont::buildWoff2(font->program, {family, face.glyphs}));
    } catch (const std::exception&) {
        return {};
    }
}

bool diskTookNoMore(const FontFile& file) {
    return !file.status.ok() && file.status.failure().kind == platform::FailureKind::DiskFull;
}

// Writes each face's web font on up to `threads` threads (a font program
// serves one build at a time), fewer when the system gives no more; what
// became of each. Once the disk took no more the faces left are not tried.
std::vector<FontFile> writeFaceFonts(const std::string& folder, const std::vector<GlyphPlan::WebFace>& faces,
                                     const engine::EmbeddedFonts& fonts, int threads) {
    std::vector<FontFile> written(faces.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> diskFull{false};
    auto work = [&] {
        for (size_t i = next++; i < faces.size() && !diskFull; i = next++) {
            written[i] = writeFaceFont(folder, faces[i], fonts);
            if (diskTookNoMore(written[i])) diskFull = true;
        }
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

platform::Status writeFontFiles(const std::string& outputFolder, const GlyphPlan& plan,
                                const engine::EmbeddedFonts& fonts, int threads) {
    const std::string folder = outputFolder + FontFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return platform::fileWriteFailure(folder, error.value());
    platform::Status firstFailure;
    auto noteFailure = [&](const FontFile& file) {
        if (firstFailure.ok() && !file.status.ok()) firstFailure = file.status;
    };
    std::string css;
    const std::vector<GlyphPlan::WebFace> faces = plan.faces();
    const std::vector<FontFile> faceFiles = writeFaceFonts(folder, faces, fonts, threads);
    for (size_t i = 0; i < faces.size(); ++i) {
        noteFailure(faceFiles[i]);
        if (!faceFiles[i].written) continue;
        const GlyphPlan::WebFace& face = faces[i];
        std::string family = webFontFamily(face.font, face.face);
        appendFontFace(css, family);
        if (face.face > 0) appendFaceClass(css, family, plan.substituteOf(face.font));
    }
    std::vector<webfont::GlyphSlot> blanks = plan.blankGlyphs();
    FontFile blankFile;
    if (!blanks.empty())
        blankFile = writeFont(folder, BlankFontFamily, webfont::buildBlankWoff2({BlankFontFamily, blanks}));
    noteFailure(blankFile);
    if (blankFile.written) {
        appendFontFace(css, BlankFontFamily);
        css += std::string(".") + BlankFontFamily + "{font-family:" + BlankFontFamily + ";}\n";
    } else {
        // Without the font the characters still copy, drawn at no size.
        css += std::string(".") + BlankFontFamily + "{font-size:0;}\n";
    }
    css += std::string(".") + UnselectableClass + "{-webkit-user-select:none;user-select:none;}\n";
    platform::Status stylesheet = platform::writeFileAtomically(folder + FontStylesheet, css);
    return firstFailure.ok() ? stylesheet : firstFailure;
}

}  // namespace folivex::html
