// The command-line flags of the conversion options, made from the option
// catalogue: every option that has a flag gets its --name (and --no-name for
// a yes/no), its parsing and its line in --help.
#pragma once

#include "job/OptionCatalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace folivex::cli {

struct OptionFlagName {
    std::string name;    // without "--"
    char shortName = 0;  // 0: none
    bool takesValue = false;
    job::OptionId option{};
    bool meansNo = false;  // the yes/no flag that means no
};

// Every catalogue flag, in catalogue order.
const std::vector<OptionFlagName>& optionFlagNames();

struct FlagChange {
    std::optional<job::OptionChange> change;  // none: the value does not fit
    std::string error;                        // why, fit for a person
};

// The change `flag` given `value` makes to the options.
FlagChange changeOfFlag(const OptionFlagName& flag, const std::string& value);

// The --help lines of the catalogue's flags, each showing the value in effect.
std::string optionFlagsHelp(const job::ConvertOptions& current);

// A whole decimal number within [low, high], nothing else around it.
std::optional<int32_t> parseWholeNumber(const std::string& text, long low, long high);

// Colours from and to "#RRGGBB".
std::optional<platform::Rgb> parseColour(const std::string& text);
std::string colourText(platform::Rgb colour);

// One --help line: the flag, two spaces at least, what it does, the value
// in effect in brackets.
std::string helpLine(const std::string& flags, const std::string& what, const std::string& now);

}  // namespace folivex::cli
