#include "cli/OptionFlags.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace folivex::cli {

namespace {

using job::OptionEntry;
using job::OptionKind;
using job::OptionValue;

std::vector<OptionFlagName> makeFlagNames() {
    std::vector<OptionFlagName> names;
    for (const OptionEntry& entry : job::optionCatalogue()) {
        const job::OptionFlag& flag = entry.flag;
        bool yesNo = entry.kind == OptionKind::YesNo;
        if (!flag.name.empty()) names.push_back({flag.name, flag.shortName, !yesNo, entry.id, false});
        // A yes/no option can give two entries under one id. The short letter belongs to the first
        // alone.
        if (!flag.noName.empty()) names.push_back({flag.noName, 0, false, entry.id, true});
    }
    return names;
}

std::string listOf(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
    return list;
}

// The option's value as given on the command line, or an error text.
std::optional<OptionValue> valueOfFlag(const OptionEntry& entry, const std::string& value, std::string& error) {
    const job::OptionFlag& flag = entry.flag;
    std::string spelt = "--" + flag.name;
    switch (entry.kind) {
    case OptionKind::Choice:
    case OptionKind::Picture:
        // The index of the name becomes the stored value, so the order of valueNames carries
        // meaning: the third name gives 2.
        for (size_t i = 0; i < flag.valueNames.size(); ++i)
            if (value == flag.valueNames[i]) return int32_t(i);
        error = spelt + " wants one of " + listOf(flag.valueNames) + ", not '" + value + "'";
        return std::nullopt;
    case OptionKind::Number:
        if (auto number = parseWholeNumber(value, flag.minimum, flag.maximum)) return *number;
        error = spelt + " wants a number from " + std::to_string(flag.minimum) + " to " + std::to_string(flag.maximum) +
                ", not '" + value + "'";
        return std::nullopt;
    case OptionKind::Colour:
        if (auto colour = parseColour(value)) return *colour;
        error = spelt + " wants a colour as #RRGGBB, not '" + value + "'";
        return std::nullopt;
    // Other kinds keep the text as given, unchecked, and shownValue reads them back as strings.
    default: return value;
    }
}

// How --help shows the option's value in effect.
std::string shownValue(const OptionEntry& entry, const job::ConvertOptions& options) {
    const job::OptionFlag& flag = entry.flag;
    if (flag.shown) return flag.shown(options);
    OptionValue value = entry.get(options);
    switch (entry.kind) {
    case OptionKind::YesNo: return job::intOf(value) == entry.choiceYes ? flag.name : flag.noName;
    case OptionKind::Choice:
    case OptionKind::Picture: {
        int32_t at = job::intOf(value);
        // An index outside the names is shown as a bare number instead of being looked up.
        return at >= 0 && size_t(at) < flag.valueNames.size() ? flag.valueNames[size_t(at)] : std::to_string(at);
    }
    case OptionKind::Number: return std::to_string(job::intOf(value));
    case OptionKind::Colour: return colourText(std::get<platform::Rgb>(value));
    default: return "'" + std::get<std::string>(value) + "'";
    }
}

std::string flagsOf(const OptionEntry& entry) {
    const job::OptionFlag& flag = entry.flag;
    // Four spaces take the place of a short flag such as "-x, ", so that the long names line up.
    std::string text = flag.shortName ? std::string("-") + flag.shortName + ", " : "    ";
    if (!flag.name.empty()) {
        text += "--" + flag.name;
        if (entry.kind != OptionKind::YesNo) text += "=" + flag.valueName;
    }
    if (!flag.noName.empty()) text += (flag.name.empty() ? "--" : ", --") + flag.noName;
    return text;
}

}  // namespace

const std::vector<OptionFlagName>& optionFlagNames() {
    static const std::vector<OptionFlagName> names = makeFlagNames();
    return names;
}

FlagChange changeOfFlag(const OptionFlagName& name, const std::string& value) {
    const OptionEntry& entry = job::optionEntry(name.option);
    if (entry.kind == OptionKind::YesNo) {
        // The two choices are 0 and 1, and choiceYes tells which one means yes. Where yes is 0,
        // the no flag gives 1 - 0 = 1.
        int32_t choice = name.meansNo ? 1 - entry.choiceYes : entry.choiceYes;
        // The function runs after this call has returned and holds the entry by reference, so the
        // catalogue entry must outlive it.
        return {[&entry, choice](job::ConvertOptions& o) { entry.set(o, choice); }, {}};
    }
    if (entry.flag.parse) {
        if (auto change = entry.flag.parse(value)) return {std::move(change), {}};
        return {std::nullopt, "--" + name.name + " wants " + entry.flag.valueName + ", not '" + value + "'"};
    }
    std::string error;
    std::optional<OptionValue> parsed = valueOfFlag(entry, value, error);
    if (!parsed) return {std::nullopt, error};
    return {[&entry, v = *parsed](job::ConvertOptions& o) { entry.set(o, v); }, {}};
}

std::string optionFlagsHelp(const job::ConvertOptions& current) {
    std::string text;
    const char* heading = nullptr;
    for (const OptionEntry& entry : job::optionCatalogue()) {
        // The label waits until an option with a flag follows, so a category without flags prints
        // no heading.
        if (entry.kind == OptionKind::Category) heading = entry.label.c_str();
        const job::OptionFlag& flag = entry.flag;
        if (flag.name.empty() && flag.noName.empty()) continue;
        if (heading) {
            text += std::string(text.empty() ? "" : "\n") + heading + ":\n";
            heading = nullptr;
        }
        text += helpLine(flagsOf(entry), flag.help, shownValue(entry, current));
    }
    return text;
}

std::string helpLine(const std::string& flags, const std::string& what, const std::string& now) {
    std::string line = "  " + flags;
    // Flags of 10 characters make a line of 12, filled up to 34; flags of 40 make 42, and the text
    // starts at 44.
    line.resize(std::max<size_t>(line.size() + 2, 34), ' ');  // two spaces part option and text, for help2man
    return line + what + (now.empty() ? "" : " [" + now + "]") + "\n";
}

std::optional<int32_t> parseWholeNumber(const std::string& text, long low, long high) {
    // strtol would skip leading spaces and accept a plus sign, so the first character is checked
    // here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // errno tells of a number too large for long, and `end` of leftovers: "12x" stops at the x, a
    // lone "-" at the minus. The bounds must lie within int32_t for the cast below to keep the
    // value.
    if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
    return int32_t(value);
}

std::optional<platform::Rgb> parseColour(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    return platform::Rgb{uint8_t(rgb >> 16 & 0xFF), uint8_t(rgb >> 8 & 0xFF), uint8_t(rgb & 0xFF)};
}

std::string colourText(platform::Rgb colour) {
    // Seven characters and the closing NUL fill this exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour.red), unsigned(colour.green),
                  unsigned(colour.blue));
    return text;
}

}  // namespace folivex::cli
