// Follows the transparency groups and soft masks Poppler hands the capture
// device and records them as layer records (see LayerChange), properly
// nested. Groups nested deeper than MaxLayerDepth are not recorded: their
// drawing goes straight onto the layer around them (a mask's group beyond
// that depth is dropped with its drawing, and the mask never set), so that
// painting a page never holds more than that many layers at once.
#pragma once

#include "engine/PageContent.h"

#include <cstddef>
#include <optional>
#include <vector>

class Function;
class GfxColorSpace;
struct GfxColor;

namespace folivex::engine {

class TransparencyLayers {
public:
    static constexpr size_t MaxLayerDepth = 16;

    void startPage();
    // The graphics state is saved or restored; restoring ends a mask set
    // since the matching save.
    void saveState();
    void restoreState(PageContent* page);

    void beginGroup(PageContent* page, bool forSoftMask, GfxColorSpace* blendingSpace);
    void endGroup();
    // The group ended last is laid onto the page with this opacity.
    void paintGroup(PageContent* page, uint8_t alpha);
    // The (mask) group ended last becomes the soft mask.
    void setSoftMask(PageContent* page, bool alphaMask, const Function* transfer, const GfxColor* backdrop);
    void clearSoftMask(PageContent* page);

    // Inside the group of a soft mask, which is never shown itself.
    bool insideMaskGroup() const { return openMaskGroups_ > 0; }
    // Inside a mask's group that is not recorded: nothing drawn may be
    // recorded.
    bool drawingDropped() const { return droppedMaskGroups_ > 0; }

private:
    struct Group {
        bool recorded = false;
        bool forSoftMask = false;
        GfxColorSpace* blendingSpace = nullptr;  // borrowed until the mask is set
    };

    size_t depth() const { return recordedGroups_ + activeMasks_; }
    void append(PageContent* page, LayerChange change);

    std::vector<Group> open_;                  // begun, not yet ended
    std::optional<Group> finished_;            // ended, not yet painted or set
    std::vector<bool> maskAtLevel_ = {false};  // per saved state: a recorded mask was set at it
    size_t recordedGroups_ = 0;                // recorded groups begun and not yet painted or set
    size_t activeMasks_ = 0;
    size_t openMaskGroups_ = 0;
    size_t droppedMaskGroups_ = 0;
};

}  // namespace folivex::engine
