/*
 * Encodes a Canvas as a JPEG file through libjpeg, with an sRGB ICC profile from Little CMS
 * embedded in it. WritePhotograph shrinks the canvas to board size and sets the encoder's
 * parameters. It starts compression, writes the profile, then feeds the rows one at a time.
 * SrgbProfile builds the profile in memory, and FixCreationDate overwrites the date stamped into
 * its header, so the bytes do not depend on when the tool runs.
 */
#include "tools/boardphoto/photograph.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <lcms2.h>

namespace boardphoto {

namespace {

// The profile header's creation date (year, month, day, hours, minutes, seconds), which the colour library
// sets to the present moment: fixed to the one in the committed photographs, so they are drawn again byte
// for byte.
constexpr size_t kCreationDateOffset = 24;
constexpr std::array<uint16_t, 6> kCreationDate = {2026, 12, 11, 9, 16, 56};

// Writes the six fields as big-endian 16-bit values, two bytes each, from offset 24 through 35, so
// the profile must be at least 36 bytes long.
void FixCreationDate(std::vector<uint8_t>& profile) {
    for (size_t i = 0; i < kCreationDate.size(); ++i) {
        profile[kCreationDateOffset + 2 * i] = static_cast<uint8_t>(kCreationDate[i] >> 8);
        profile[kCreationDateOffset + 2 * i + 1] = static_cast<uint8_t>(kCreationDate[i] & 0xFF);
    }
}

std::vector<uint8_t> SrgbProfile() {
    // A version 2 profile, whose description tag is plain text that every reader shows.
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "sRGB IEC61966-2.1");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsUInt32Number size = 0;
    // The first call, with no buffer, only reports the size; the second fills a vector of exactly
    // that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> data(size);
    cmsSaveProfileToMem(profile, data.data(), &size);
    cmsCloseProfile(profile);
    FixCreationDate(data);
    return data;
}

}  // namespace

bool WritePhotograph(const Canvas& canvas, const char* path) {
    std::vector<uint8_t> rgb = canvas.Downsample();
    // The output size is the canvas size divided by kScale, so a canvas 600 * kScale wide gives a
    // 600-pixel image.
    const int width = canvas.Width() / Canvas::kScale, height = canvas.Height() / Canvas::kScale;

    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // libjpeg's standard error handler ends the process on a fatal error, so the only failures
    // returned here are from fopen and fclose.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults chooses the JPEG colour space from in_color_space, so that must be set
    // first; quality and sampling then override its defaults.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // The defaults give luminance a sampling factor of 2, which halves chroma resolution; setting
    // all three to 1 keeps every component at full size.
    for (int i = 0; i < 3; ++i) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    // A unit of 1 makes the densities dots per inch.
    cinfo.density_unit = 1;
    cinfo.X_density = cinfo.Y_density = 180;
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::vector<uint8_t> icc = SrgbProfile();
    // Markers must be written after jpeg_start_compress and before the first scanline.
    jpeg_write_icc_profile(&cinfo, icc.data(), static_cast<unsigned>(icc.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        // Each row starts next_scanline * width * 3 bytes into the downsampled RGB buffer.
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * width * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The fclose result decides the return value, so a failed final flush reports false.
    return std::fclose(out) == 0;
}

}  // namespace boardphoto
