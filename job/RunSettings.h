// The options one run works with: taken once when the run starts, owned by
// the run, untouched by later edits.
#pragma once

#include "job/ConvertOptions.h"

#include <memory>

namespace folivex::job {

struct RunSettings {
    std::unique_ptr<DocumentOptions> document;
    std::unique_ptr<HtmlOptions> html;
    int32_t openResult = 0;  // 0: open the result of a finished run
};

// Refreshes `options` from the option editor (when one is installed), then
// copies what the run needs.
RunSettings takeRunSettings(ConvertOptions& options);

}  // namespace folivex::job
