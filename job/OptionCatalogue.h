// Every conversion option described once: how "Settings.ini" stores it, how
// the option tree shows and edits it (label, information text, parent row,
// editor, choices, when it is greyed) and how the command line spells it
// (flag, value names, help). The settings file, the tree and the command
// line are all built from this one table; adding an option means adding a
// field to ConvertOptions and one entry here.
#pragma once

#include "job/ConvertOptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace folivex::job {

// The option tree's rows in the order it shows them, numbered from 1;
// headings (categories and groups) hold no value. Options the tree does not
// show come after the last row.
enum class OptionId : int {
    OutputGeneral = 1,
    PageRange,
    StartPage,
    EndPage,
    PageZoom,
    OpenResult,
    Hyperlinks,
    OutputHtml,
    OutputTitle,
    CustomTitle,
    Keywords,
    HtmlBackground,
    LinksStyle,
    LinkColor,
    VisitedLinkColor,
    ActiveLinkColor,
    FrameStructure,
    OutputMode,
    Bookmarks,
    BookmarksBackground,
    BookmarkFont,
    Navigation,
    NavigationAlign,
    NavigationBackground,
    UsePdfFonts,
    OutputImages,
    IgnoreImages,
    ImagesFormat,
    JpegQuality,
    JpegGrayScale,
    BackgroundResolution,
    PdfSecurity,
    OwnerPassword,
    UserPassword,
    BookmarkExpand,  // kept as stored; no row, no flag
};

enum class OptionKind {
    Category,  // a top-level heading of the tree
    Group,     // a heading inside a category
    Choice,    // one of a list, held as its position
    Picture,   // a choice picked from pictures
    YesNo,     // a two-choice list over a bool
    Number,    // a whole number
    Text,
    Password,  // text shown masked, stored only in protected form
    Colour,
};

// An option's value as the tree and the command line handle it: the
// position of the shown choice (Choice, Picture, YesNo), the number
// (Number), the text (Text, Password) or the colour (Colour).
using OptionValue = std::variant<int32_t, std::string, platform::Rgb>;

// A change the command line makes to the options from the settings file.
using OptionChange = std::function<void(ConvertOptions&)>;

// The row is editable only while `option` shows one of `values`.
struct EnabledWhen {
    OptionId option;
    std::vector<int32_t> values;
};

// Every field has a default, so that a flag names only the fields it uses.
struct OptionFlag {
    std::string name{};                     // the long flag without "--"; empty: none
    char shortName = 0;                     // 0: none
    std::string noName{};                   // yes/no: the flag that means no
    std::string valueName{};                // how --help names the value
    std::vector<std::string> valueNames{};  // Choice: the value naming each position
    int32_t minimum = 0, maximum = 0;       // Number: the values the flag accepts
    std::string help{};
    // Flags whose value is not the option's own form: the change, or none
    // for a value that does not fit.
    std::function<std::optional<OptionChange>(const std::string&)> parse{};
    // How --help shows the value in effect, where the generic form does not fit.
    std::function<std::string(const ConvertOptions&)> shown{};
};

// Every field but the id and the kind has a default, so that an entry names
// only the fields it uses (and the compiler says so when it leaves out either
// of those two).
struct OptionEntry {
    OptionId id;
    OptionKind kind;
    // "Settings.ini"; empty for headings.
    std::string section{}, key{};
    // Yes/no: the stored number that means yes, and the choice position that
    // means yes.
    int32_t storedYes = 0, choiceYes = 0;
    // The tree; no label: the tree does not show it.
    std::string label{}, information{};
    OptionId parent{};                   // 0: top level
    std::vector<std::string> choices{};  // Choice, Picture, YesNo: the shown texts, by position
    int32_t minimum = 0, maximum = 0;    // Number: the editor's range (the option keeps any integer)
    std::optional<EnabledWhen> enabledWhen{};
    // Text: shown (and refreshed into the option at a run) while greyed,
    // in place of the option's text.
    std::optional<std::string> textWhileGreyed{};
    OptionFlag flag{};
    std::function<OptionValue(const ConvertOptions&)> get{};
    std::function<void(ConvertOptions&, const OptionValue&)> set{};

    bool holdsValue() const { return kind != OptionKind::Category && kind != OptionKind::Group; }
    bool shownInTree() const { return !label.empty(); }
};

// Every entry in OptionId order; entry(id) is optionCatalogue()[int(id) - 1].
const std::vector<OptionEntry>& optionCatalogue();
const OptionEntry& optionEntry(OptionId id);

// A value made fit to show: a position to the nearest choice. Numbers stay
// as they are.
OptionValue showableValue(const OptionEntry& entry, const OptionValue& value);

// The number a Choice, Picture, YesNo or Number value holds; 0 otherwise.
int32_t intOf(const OptionValue& value);

// Whether the entry is editable while each option shows `shown(option)`.
bool isEnabled(const OptionEntry& entry, const std::function<OptionValue(OptionId)>& shown);

}  // namespace folivex::job
