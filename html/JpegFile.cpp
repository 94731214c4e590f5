#include "html/ImageFiles.h"
#include "platform/AtomicFile.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace folivex::html {

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf failed;
};

void jumpOnError(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->failed, 1); }
void ignoreMessage(j_common_ptr, int) {}

// libjpeg reports failure by jumping back here; no object with a
// destructor lives in this frame, so the jump skips nothing that must run.
bool encodeJpeg(jpeg_compress_struct& jpeg, const PageRaster& raster, FILE* stream, int quality, bool grey) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(jpeg.err);
    if (setjmp(errors->failed)) return false;
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, stream);
    jpeg.image_width = JDIMENSION(raster.width());
    jpeg.image_height = JDIMENSION(raster.height());
    // The raster's native words hold blue, green, red, unused in memory.
    jpeg.in_color_space = JCS_EXT_BGRX;
    jpeg.input_components = 4;
    jpeg_set_defaults(&jpeg);
    if (grey) jpeg_set_colorspace(&jpeg, JCS_GRAYSCALE);  // the library converts while it encodes
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(raster.row(int32_t(jpeg.next_scanline))));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    return true;
}

}  // namespace

platform::Status writeJpegFile(const PageRaster& raster, const std::string& path, int quality, bool grey) {
    platform::AtomicFile file(path);
    if (!file.isOpen()) return file.commit();
    jpeg_compress_struct jpeg{};
    JpegErrorManager errors{};
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    errors.base.emit_message = ignoreMessage;
    bool encoded = encodeJpeg(jpeg, raster, file.stream(), quality, grey);
    jpeg_destroy_compress(&jpeg);
    return file.finish(encoded, "the image could not be encoded");
}

}  // namespace folivex::html
