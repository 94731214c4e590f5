#include "engine/TransparencyLayers.h"

#include <poppler/Function.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace folivex::engine {

namespace {

uint8_t unitByte(double value) {
    if (!(value >= 0)) return 0;
    return uint8_t(std::min(value, 1.0) * 255 + 0.5);
}

// The transfer function as a table over the 256 mask values; empty when it
// is absent or does not map one number to one number.
std::vector<uint8_t> transferTable(const Function* transfer) {
    if (!transfer || transfer->getInputSize() != 1 || transfer->getOutputSize() < 1 ||
        transfer->getOutputSize() > funcMaxOutputs)
        return {};
    std::vector<uint8_t> table(256);
    double out[funcMaxOutputs] = {};
    for (int i = 0; i < 256; ++i) {
        const double in = i / 255.0;
        transfer->transform(&in, out);
        table[size_t(i)] = unitByte(out[0]);
    }
    return table;
}

ColorWord backdropWord(GfxColorSpace* space, const GfxColor* backdrop) {
    if (!space || !backdrop) return 0;
    GfxRGB rgb;
    space->getRGB(backdrop, &rgb);
    return makeColorWord(unitByte(colToDbl(rgb.r)), unitByte(colToDbl(rgb.g)), unitByte(colToDbl(rgb.b)));
}

}  // namespace

void TransparencyLayers::startPage() { *this = TransparencyLayers{}; }

void TransparencyLayers::saveState() { maskAtLevel_.push_back(false); }

void TransparencyLayers::restoreState(PageContent* page) {
    clearSoftMask(page);
    if (maskAtLevel_.size() > 1) maskAtLevel_.pop_back();
}

void TransparencyLayers::append(PageContent* page, LayerChange change) {
    if (page) page->elements.emplace_back(std::move(change));
}

void TransparencyLayers::beginGroup(PageContent* page, bool forSoftMask, GfxColorSpace* blendingSpace) {
    Group group{depth() < MaxLayerDepth && !drawingDropped(), forSoftMask, blendingSpace};
    if (group.recorded) {
        ++recordedGroups_;
        append(page, {forSoftMask ? LayerStep::OpenMask : LayerStep::OpenGroup});
    }
    if (forSoftMask) ++(group.recorded ? openMaskGroups_ : droppedMaskGroups_);
    open_.push_back(group);
}

void TransparencyLayers::endGroup() {
    if (open_.empty()) return;
    const Group group = open_.back();
    open_.pop_back();
    if (group.forSoftMask) --(group.recorded ? openMaskGroups_ : droppedMaskGroups_);
    finished_ = group;
}

void TransparencyLayers::paintGroup(PageContent* page, uint8_t alpha) {
    if (!finished_) return;
    const Group group = *std::exchange(finished_, std::nullopt);
    if (!group.recorded) return;
    --recordedGroups_;
    LayerChange change{group.forSoftMask ? LayerStep::SetMask : LayerStep::CloseGroup, alpha};
    if (group.forSoftMask) {
        // A mask's group that is painted, not set, is never shown: it ends
        // as a mask at once cleared.
        append(page, std::move(change));
        append(page, {LayerStep::ClearMask});
        return;
    }
    append(page, std::move(change));
}

void TransparencyLayers::setSoftMask(PageContent* page, bool alphaMask, const Function* transfer,
                                     const GfxColor* backdrop) {
    if (!finished_) return;
    const Group group = *std::exchange(finished_, std::nullopt);
    if (!group.recorded) return;
    --recordedGroups_;
    LayerChange change{LayerStep::SetMask};
    change.luminosity = !alphaMask;
    if (change.luminosity) change.backdrop = backdropWord(group.blendingSpace, backdrop);
    change.transfer = transferTable(transfer);
    change.replacesMask = maskAtLevel_.back();
    if (!change.replacesMask) ++activeMasks_;
    maskAtLevel_.back() = true;
    append(page, std::move(change));
}

void TransparencyLayers::clearSoftMask(PageContent* page) {
    // A mask set at an outer level stays: the library clears it before a
    // group begins, and the group, once laid onto the page, is masked by it.
    if (!maskAtLevel_.back()) return;
    maskAtLevel_.back() = false;
    --activeMasks_;
    append(page, {LayerStep::ClearMask});
}

}  // namespace folivex::engine
