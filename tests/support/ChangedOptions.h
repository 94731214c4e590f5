// Options with every value away from its default, made from the option
// catalogue, so a round trip that drops or mixes up any option shows.
#pragma once

#include "job/OptionCatalogue.h"

namespace folivex::test {

inline job::OptionValue changedValue(const job::OptionEntry& entry) {
    using job::OptionKind;
    job::OptionValue initial = entry.get(job::ConvertOptions{});
    int id = int(entry.id);
    switch (entry.kind) {
    case OptionKind::Choice:
    case OptionKind::Picture: return int32_t(entry.choices.size()) - 1;
    case OptionKind::YesNo: return 1 - job::intOf(initial);
    case OptionKind::Number: return entry.maximum > 0 ? (entry.minimum + entry.maximum) / 2 + id : 5000 + id;
    case OptionKind::Colour: return platform::Rgb{uint8_t(id), uint8_t(2 * id), uint8_t(200 - id)};
    case OptionKind::Text: return "text <" + entry.key + "> & more";
    case OptionKind::Password: return "secret " + entry.key;
    default: return initial;
    }
}

inline job::ConvertOptions changedOptions() {
    job::ConvertOptions options;
    for (const job::OptionEntry& entry : job::optionCatalogue())
        if (entry.holdsValue()) entry.set(options, changedValue(entry));
    return options;
}

}  // namespace folivex::test
