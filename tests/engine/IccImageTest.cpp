#include "EngineFixture.h"
#include "support/IccProfiles.h"
#include "support/ImageElements.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace folivex;
using namespace folivex::engine;
using namespace folivex::testing;

namespace {

constexpr int Relative = 1;  // lcms's numbering of the rendering intents
constexpr int Absolute = 3;

// Eight colours of a 4 x 2 image, saturated ones outside sRGB among them.
const std::vector<RgbBytes> Samples = {{0, 200, 0},  {30, 60, 90},  {200, 40, 40}, {128, 128, 128},
                                       {10, 10, 10}, {250, 240, 5}, {90, 0, 160},  {60, 180, 220}};

int largestDifference(RgbBytes a, RgbBytes b) {
    int largest = 0;
    for (size_t i = 0; i < 3; ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

RgbBytes bytesOf(ColorWord pixel) { return {redOf(pixel), greenOf(pixel), blueOf(pixel)}; }

// The colours of an ICC-based image are the profile's, as the colour engine
// works them out in floating point: the optimised 8-bit transform the
// capture uses rounds differently, by at most 1 on the corpus, so 2 is
// allowed. The decoding and the rendering intent (the image's own, else
// the page's) are honoured.
TEST(IccImageTest, ColoursAreTheProfilesAtTheAskedIntent) {
    const std::string profile = wideGamutRgbProfile();
    // The fixture must tell a conversion that ignores the profile or the
    // intent from one that does not.
    EXPECT_GT(largestDifference(Samples[7], referenceSrgb(profile, Samples[7], Relative)), 40);
    EXPECT_GT(
        largestDifference(referenceSrgb(profile, Samples[3], Relative), referenceSrgb(profile, Samples[3], Absolute)),
        8);

    struct Case {
        const char* name;
        std::string dictEntries;
        std::string content;
        bool inverted;
        int intent;
    };
    const std::string draw = "q 4 0 0 2 10 10 cm /Im1 Do Q";
    const Case cases[] = {
        {"as stored", "", draw, false, Relative},
        {"inverted decoding", " /Decode [1 0 1 0 1 0]", draw, true, Relative},
        {"the image's intent", " /Intent /AbsoluteColorimetric", draw, false, Absolute},
        {"the page's intent", "", "/AbsoluteColorimetric ri " + draw, false, Absolute},
    };
    std::string data;
    for (const RgbBytes& s : Samples) data += std::string{char(s[0]), char(s[1]), char(s[2])};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder pdf;
        const int iccStream = pdf.addStream("/N 3", profile);
        const int image = pdf.addStream("/Type /XObject /Subtype /Image /Width 4 /Height 2 /ColorSpace [/ICCBased " +
                                            PdfBuilder::ref(iccStream) + "] /BitsPerComponent 8" + c.dictEntries,
                                        data);
        PageSetup setup;
        setup.mediaBox = "[0 0 100 100]";
        setup.resources = "/XObject << /Im1 " + PdfBuilder::ref(image) + " >>";
        pdf.addPage(c.content, setup);
        Extraction result = extractFixture(pdf, testName());
        ASSERT_NE(result.page, nullptr);
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(images[0]->width, 4);
        for (size_t i = 0; i < Samples.size(); ++i) {
            RgbBytes sample = Samples[i];
            if (c.inverted) sample = {uint8_t(255 - sample[0]), uint8_t(255 - sample[1]), uint8_t(255 - sample[2])};
            const RgbBytes expected = referenceSrgb(profile, sample, c.intent);
            EXPECT_LE(largestDifference(bytesOf(pixelAt(*images[0], int(i % 4), int(i / 4))), expected), 2)
                << "sample " << i;
        }
    }
}

// Quartz sets another rendering intent around each image while its other
// colours keep the page's, and writes one profile under a new object for
// each page: colour spaces kept from earlier builds, or built for another
// object with the same profile, must still come out for their own profile
// and at the intent of each use.
TEST(IccImageTest, AlternatingIntentsKeepEachUsesColours) {
    const std::string profiles[2] = {wideGamutRgbProfile(), wideGamutRgbProfile(1.8)};
    const RgbBytes fillSample = {51, 102, 153};
    const RgbBytes fillColours[2] = {referenceSrgb(profiles[0], fillSample, Relative),
                                     referenceSrgb(profiles[1], fillSample, Relative)};
    ASSERT_GT(largestDifference(fillColours[0], referenceSrgb(profiles[0], fillSample, Absolute)), 8);
    ASSERT_GT(largestDifference(fillColours[0], fillColours[1]), 8);

    PdfBuilder pdf;
    std::string spaces[3];  // the third: the first profile again, under another object
    for (int i = 0; i < 3; ++i)
        spaces[i] = "[/ICCBased " + PdfBuilder::ref(pdf.addStream("/N 3", profiles[i % 2])) + "]";
    std::string data;
    for (const RgbBytes& s : Samples) data += std::string{char(s[0]), char(s[1]), char(s[2])};
    const int image = pdf.addStream(
        "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ColorSpace " + spaces[0] + " /BitsPerComponent 8", data);
    PageSetup setup;
    setup.mediaBox = "[0 0 100 100]";
    setup.resources = "/ColorSpace << /CS0 " + spaces[0] + " /CS1 " + spaces[1] + " /CS2 " + spaces[2] +
                      " >> /XObject << /Im1 " + PdfBuilder::ref(image) + " >>";
    std::string fillsThenImage;
    for (int i = 0; i < 3; ++i) fillsThenImage += "q /CS" + std::to_string(i) + " cs 0.2 0.4 0.6 sc 0 0 10 10 re f Q ";
    fillsThenImage += "q /AbsoluteColorimetric ri q 4 0 0 2 10 10 cm /Im1 Do Q Q ";
    pdf.addPage(fillsThenImage + fillsThenImage + fillsThenImage, setup);
    Extraction result = extractFixture(pdf, testName());
    ASSERT_NE(result.page, nullptr);

    int fills = 0;
    for (const auto& element : result.page->elements) {
        if (const auto* polygon = std::get_if<PaintedPath>(&element)) {
            EXPECT_LE(largestDifference(bytesOf(polygon->color), fillColours[fills % 3 % 2]), 2) << "fill " << fills;
            ++fills;
        }
    }
    EXPECT_EQ(fills, 9);
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 3u);
    for (size_t n = 0; n < images.size(); ++n)
        for (size_t i = 0; i < Samples.size(); ++i)
            EXPECT_LE(largestDifference(bytesOf(pixelAt(*images[n], int(i % 4), int(i / 4))),
                                        referenceSrgb(profiles[0], Samples[i], Absolute)),
                      2)
                << "image " << n << " sample " << i;
}

}  // namespace
