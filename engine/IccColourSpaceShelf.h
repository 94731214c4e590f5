// ICC colour spaces a reading has built, kept for each rendering intent.
// The PDF library keeps one built colour space per profile object, and
// builds it again (two colour transforms, each sampling the profiles' tone
// curves) whenever the intent in force differs from the last build's.
// Quartz writes "/Perceptual ri" before each image while its other colours
// keep the default intent, so a slide deck's profile was built twice a
// page: a quarter of its time. The device keeps what the library built and,
// each time the graphics state may have changed its intent, gives the
// library the colour spaces built for the intent now in force. A profile
// the page names under another object than the one it was built from, with
// the same content, is given under the page's object. The library still
// checks the intent of what it finds; a wrong guess costs a build, as
// before.
#pragma once

#include <poppler/Object.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Dict;
class GfxColorSpace;
class GfxImageColorMap;
class GfxState;
class OutputDev;
class Stream;
class XRef;

namespace folivex::engine {

class IccColourSpaceShelf {
public:
    IccColourSpaceShelf();
    ~IccColourSpaceShelf();
    IccColourSpaceShelf(const IccColourSpaceShelf&) = delete;
    IccColourSpaceShelf& operator=(const IccColourSpaceShelf&) = delete;

    // A page is about to be drawn with `resources`: the profile objects
    // they name are the ones to give the library from now on. Until an ICC
    // colour space has been kept there is nothing to give, and the
    // resources are not looked at.
    void startPage(Dict* resources, XRef& xref);
    // A colour space the library has just read in `state`, or an image's,
    // drawn from `stream`; any but an ICC-based one is passed over.
    void keep(GfxColorSpace* space, GfxState& state);
    void keepImage(GfxImageColorMap* map, GfxState& state, Stream* stream);
    // The intent in force in `state` may have changed: the library's cache
    // gets the colour spaces kept for it, unless it had them last.
    void offer(OutputDev& device, GfxState& state);

private:
    struct Kept;
    // The first object met with the same content as `profile`, or itself.
    Ref sameAs(Ref profile) const;
    const Kept* find(Ref profile, int intent) const;
    void keep(GfxColorSpace* space, int intent);

    std::vector<Kept> kept_;  // most recently used first
    int offered_ = -1;        // the intent the cache was last given; -1: none, or since overtaken
    std::vector<Ref> pageProfiles_;
    std::map<Ref, Ref> sameAs_;             // profile object, the first one met with its content
    std::map<std::string, Ref> firstWith_;  // content, the first object met with it
    size_t comparedBytes_ = 0;              // the content kept in firstWith_
};

}  // namespace folivex::engine
