/*
 * Moves the snapshot's two option objects into the run's settings; openResult is read from
 * `options` after that snapshot.
 */
#include "job/RunSettings.h"

#include "job/OptionsSnapshot.h"

namespace folivex::job {

RunSettings takeRunSettings(ConvertOptions& options) {
    OptionsSnapshot snapshot = takeOptionsSnapshot(options);
    return {std::move(snapshot.document), std::move(snapshot.html), options.openResult};
}

}  // namespace folivex::job
