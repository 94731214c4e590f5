// The copies of the options a conversion run works from. A run takes them
// once, before its first file, so later edits never reach a running job.
#pragma once

#include "job/ConvertOptions.h"

#include <functional>
#include <memory>

namespace folivex::job {

// Brings `ConvertOptions` up to what the option editor shows. Called on the
// thread that takes the snapshot (the worker), so a window's hook has to
// reach its own thread itself.
using OptionsRefresh = std::function<void(ConvertOptions&)>;

// Installs the refresh every snapshot runs first; an empty function removes it.
void installOptionsRefresh(OptionsRefresh refresh);

struct OptionsSnapshot {
    std::unique_ptr<DocumentOptions> document;
    std::unique_ptr<HtmlOptions> html;
};

// Runs the installed refresh on `options` (none installed: no refresh), then
// copies them by value into the two run records.
OptionsSnapshot takeOptionsSnapshot(ConvertOptions& options);

std::unique_ptr<DocumentOptions> makeDocumentOptions(const ConvertOptions& options);
std::unique_ptr<HtmlOptions> makeHtmlOptions(const ConvertOptions& options);

}  // namespace folivex::job
