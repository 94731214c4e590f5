/*
 * Keeps one state object for the process, created on first use.
 */
#include "engine/TextProcessState.h"

namespace folivex::engine {

TextProcessState& textProcessState() {
    static TextProcessState state;
    return state;
}

}  // namespace folivex::engine
