#include "job/OptionCatalogue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>

namespace folivex::job {

namespace {

using K = OptionKind;
using Get = std::function<OptionValue(const ConvertOptions&)>;
using Set = std::function<void(ConvertOptions&, const OptionValue&)>;

// Accessors: how an entry's value maps onto its field. Each takes a function
// that picks the field out of a ConvertOptions, const or not.

// A number, or a list position kept as an enumeration.
template <class Field>
void whole(OptionEntry& e, Field field) {
    // The cast turns an enumeration into its underlying number, which then serves as the choice
    // position. The order of a row's choices therefore has to match the values of its enumeration.
    e.get = [field](const ConvertOptions& o) { return OptionValue(int32_t(field(o))); };
    e.set = [field](ConvertOptions& o, const OptionValue& v) {
        using Stored = std::remove_reference_t<decltype(field(o))>;
        // field(o) yields a reference, so the reference is stripped to get a type that can be cast
        // to. There is no range check here, and a value that holds no number arrives as 0 through
        // intOf.
        field(o) = static_cast<Stored>(intOf(v));
    };
}

// A bool shown as a list of two; choiceYes is the position meaning true.
template <class Field>
void yesNo(OptionEntry& e, Field field) {
    // Copied out now, because the closures outlive this entry object. choiceYes must therefore be
    // set before withField is called; a later change would not reach them.
    int32_t yes = e.choiceYes;
    // With yes = 0, true gives position 0 and false gives 1; with yes = 1 it is the other way
    // round. storedYes plays no part here, as it describes the settings file and not the list.
    e.get = [field, yes](const ConvertOptions& o) { return OptionValue(field(o) ? yes : 1 - yes); };
    // Only the yes position sets true; every other number sets false.
    e.set = [field, yes](ConvertOptions& o, const OptionValue& v) { field(o) = intOf(v) == yes; };
}

// A value of another type leaves the string untouched, unlike the number setter, which would write
// 0.
template <class Field>
void text(OptionEntry& e, Field field) {
    e.get = [field](const ConvertOptions& o) { return OptionValue(field(o)); };
    e.set = [field](ConvertOptions& o, const OptionValue& v) {
        if (auto* t = std::get_if<std::string>(&v)) field(o) = *t;
    };
}

// Works like the text accessor: a value that is not an Rgb changes nothing.
template <class Field>
void colour(OptionEntry& e, Field field) {
    e.get = [field](const ConvertOptions& o) { return OptionValue(field(o)); };
    e.set = [field](ConvertOptions& o, const OptionValue& v) {
        if (auto* c = std::get_if<platform::Rgb>(&v)) field(o) = *c;
    };
}

// Fills in the accessors the field's type calls for: a bool is a yes/no, a
// string a text or password, an Rgb a colour, anything else a number or a
// choice position.
template <class Field>
OptionEntry withField(OptionEntry e, Field field) {
    using Type = std::remove_cvref_t<decltype(field(std::declval<ConvertOptions&>()))>;
    if constexpr (std::is_same_v<Type, bool>) yesNo(e, field);
    else if constexpr (std::is_same_v<Type, std::string>) text(e, field);
    else if constexpr (std::is_same_v<Type, platform::Rgb>) colour(e, field);
    else whole(e, field);
    return e;
}

#define FIELD(path) \
    [](auto& o) -> auto& { return o.path; }

OptionEntry heading(OptionId id, OptionKind kind, const char* label, const char* information,
                    OptionId parent = OptionId{}) {
    // id and kind have no default, so they are set right away. Section, key, get and set stay
    // empty, as a heading holds no value; a parent of 0 puts it at the top level.
    OptionEntry e;
    e.id = id;
    e.kind = kind;
    e.label = label;
    e.information = information;
    e.parent = parent;
    return e;
}

// "all", "N", "FIRST-LAST" or "FIRST-".
std::optional<OptionChange> pagesChange(const std::string& text) {
    auto number = [](const std::string& t) -> std::optional<int32_t> {
        // Digits only, so signs and spaces are refused. Ten characters are enough for INT32_MAX
        // and few enough that stoll cannot overflow; the check below then refuses 0 and anything
        // from 2147483648 up.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 10) return std::nullopt;
        long long v = std::stoll(t);
        if (v < 1 || v > INT32_MAX) return std::nullopt;
        return int32_t(v);
    };
    // Only the selection changes; startPage and endPage keep the values they had.
    if (text == "all") return [](ConvertOptions& o) { o.pageRange = PageSelection::AllPages; };
    size_t dash = text.find('-');
    // Without a dash, find gives npos and substr takes the whole text, so "7" yields 7. "-5"
    // leaves an empty first part, which is refused.
    auto first = number(text.substr(0, dash));
    if (!first) return std::nullopt;
    // A lone number is a range of one page: "7" selects 7 to 7.
    std::optional<int32_t> last = first;
    if (dash != std::string::npos) {
        std::string rest = text.substr(dash + 1);
        // "3-" runs up to INT32_MAX. In "3-5-7" the rest is "5-7", which fails the digit test and
        // so refuses the whole text.
        last = rest.empty() ? std::optional<int32_t>(INT32_MAX) : number(rest);
    }
    // Catches both an unreadable last page and a reversed range such as "5-3".
    if (!last || *last < *first) return std::nullopt;
    // The numbers are captured by value, so the change can be applied after the argument text is
    // gone.
    return [f = *first, l = *last](ConvertOptions& o) {
        o.pageRange = PageSelection::SelectedPages;
        o.startPage = f;
        o.endPage = l;
    };
}

// A single page 7 is shown as "7-7", which pagesChange reads back as the same range.
std::string pagesShown(const ConvertOptions& o) {
    if (o.pageRange == PageSelection::AllPages) return "all";
    return std::to_string(o.startPage) + "-" + std::to_string(o.endPage);
}

// "1.0" to "2.0" in steps of 0.1 gives the zoom index 0..10.
std::optional<OptionChange> zoomChange(const std::string& text) {
    char* end = nullptr;
    double zoom = std::strtod(text.c_str(), &end);
    // strtod must have used up the whole text, so "1.5x" is refused. Empty text needs its own
    // test, since there the end pointer also stands on the terminator. The range is tested as a
    // negated "inside", which refuses "nan" too, because every comparison with it is false.
    if (text.empty() || *end != '\0' || !(zoom >= 1.0 - 1e-9 && zoom <= 2.0 + 1e-9)) return std::nullopt;
    // "1.3" gives about 3 and becomes index 3, while "1.25" gives 2.5 and is refused. The small
    // tolerance is needed because tenths have no exact binary form.
    double steps = (zoom - 1.0) * 10.0;
    if (std::fabs(steps - std::round(steps)) > 1e-6) return std::nullopt;
    return [index = int32_t(std::lround(steps))](ConvertOptions& o) { o.pageZoom = index; };
}

std::string zoomShown(const ConvertOptions& o) {
    char zoom[16];
    // The reverse of zoomChange: index 3 becomes 1.0 + 0.3 and prints as "1.3".
    std::snprintf(zoom, sizeof zoom, "%.1f", 1.0 + o.pageZoom / 10.0);
    return zoom;
}

// --title=TEXT chooses the custom title and sets it.
std::optional<OptionChange> titleChange(const std::string& text) {
    // No text is refused, not even an empty one. The switch is set along with the text, because
    // the title counts only while useCustomTitle is true.
    return [text](ConvertOptions& o) {
        o.useCustomTitle = true;
        o.customTitle = text;
    };
}

std::vector<OptionEntry> makeOutputGeneral() {
    std::vector<OptionEntry> rows;
    rows.push_back(heading(OptionId::OutputGeneral, K::Category, "Output General Options", "General output options."));

    OptionEntry e{.id = OptionId::PageRange, .kind = K::Choice, .section = "Output General", .key = "Page Range"};
    e.label = "Page Range", e.information = "Output page range.", e.parent = OptionId::OutputGeneral;
    e.choices = {"All Pages", "Selected Pages"};
    e.flag = {.name = "pages",
              .shortName = 'p',
              .valueName = "all|N|FIRST-LAST",
              .help = "pages to convert (FIRST- runs to the end)",
              .parse = pagesChange,
              .shown = pagesShown};
    rows.push_back(withField(e, FIELD(pageRange)));

    const EnabledWhen selectedPages{OptionId::PageRange, {int32_t(PageSelection::SelectedPages)}};
    e = {.id = OptionId::StartPage, .kind = K::Number, .section = "Output General", .key = "Start Page"};
    e.label = "Begin Page", e.information = "Begin page.", e.parent = OptionId::PageRange;
    e.minimum = 1, e.maximum = 1000, e.enabledWhen = selectedPages;
    e.flag = {.name = "start-page",
              .valueName = "N",
              .minimum = 1,
              .maximum = INT32_MAX,
              .help = "first page of the selected range"};
    rows.push_back(withField(e, FIELD(startPage)));

    e = {.id = OptionId::EndPage, .kind = K::Number, .section = "Output General", .key = "End Page"};
    e.label = "End Page", e.information = "End page.", e.parent = OptionId::PageRange;
    e.minimum = 1, e.maximum = 1000, e.enabledWhen = selectedPages;
    e.flag = {.name = "end-page",
              .valueName = "N",
              .minimum = 1,
              .maximum = INT32_MAX,
              .help = "last page of the selected range"};
    rows.push_back(withField(e, FIELD(endPage)));

    e = {.id = OptionId::PageZoom, .kind = K::Choice, .section = "Output General", .key = "Page Zoom"};
    e.label = "Page Zoom", e.information = "Page zoom.", e.parent = OptionId::OutputGeneral;
    e.choices = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"};
    e.flag = {.name = "zoom",
              .shortName = 'z',
              .valueName = "1.0..2.0",
              .help = "zoom in steps of 0.1; 1.0 is 100 pixels per inch",
              .parse = zoomChange,
              .shown = zoomShown};
    rows.push_back(withField(e, FIELD(pageZoom)));

    e = {.id = OptionId::OpenResult,
         .kind = K::YesNo,
         .section = "Output General",
         .key = "Open Result",
         .storedYes = 0,
         .choiceYes = 0};
    e.label = "Open Results", e.information = "Open the result html file or directory when finished converting.";
    e.parent = OptionId::OutputGeneral, e.choices = {"Yes", "No"};
    e.flag = {.name = "open", .noName = "no-open", .help = "open the result with the desktop's handler"};
    rows.push_back(withField(e, FIELD(openResult)));

    // The stored 1 gives link areas, so "Enable" is the choice that means true.
    e = {.id = OptionId::Hyperlinks,
         .kind = K::YesNo,
         .section = "Output General",
         .key = "Hyperlinks",
         .storedYes = 1,
         .choiceYes = 0};
    e.label = "Hyperlinks", e.information = "Exchange .pdf links by .html.";
    e.parent = OptionId::OutputGeneral, e.choices = {"Enable", "Disable"};
    e.flag = {.name = "links", .noName = "no-links", .help = "write the PDF's links as link areas"};
    rows.push_back(withField(e, FIELD(writeLinks)));
    return rows;
}

// Returns the row without accessors. The caller has to pass it through withField with an Rgb
// field, or get and set stay empty and calling them throws.
OptionEntry colourEntry(OptionId id, const char* key, const char* label, const char* information, OptionId parent,
                        const char* flag, const char* help) {
    OptionEntry e{.id = id, .kind = K::Colour, .section = "Output Html", .key = key};
    e.label = label, e.information = information, e.parent = parent;
    e.flag = {.name = flag, .valueName = "#RRGGBB", .help = help};
    return e;
}

std::vector<OptionEntry> makeOutputHtml() {
    std::vector<OptionEntry> rows;
    const std::string html = "Output Html";
    rows.push_back(heading(OptionId::OutputHtml, K::Category, "Output Html Options", "Html output options."));

    OptionEntry e{.id = OptionId::OutputTitle,
                  .kind = K::YesNo,
                  .section = html,
                  .key = "Output Title",
                  .storedYes = 1,
                  .choiceYes = 1};
    e.label = "Output Html Title", e.information = "Output html title.", e.parent = OptionId::OutputHtml;
    e.choices = {"Default Title", "Custom Title"};
    e.flag = {.name = "custom-title",
              .noName = "default-title",
              .help = "title the frame set page with the custom title, or the PDF's name"};
    rows.push_back(withField(e, FIELD(useCustomTitle)));

    e = {.id = OptionId::CustomTitle, .kind = K::Text, .section = html, .key = "Custom Title"};
    e.label = "Custom Title", e.information = "Please input your custom output html title.";
    e.parent = OptionId::OutputTitle, e.enabledWhen = EnabledWhen{OptionId::OutputTitle, {1}};
    e.textWhileGreyed = ConvertOptions{}.customTitle;
    e.flag = {.name = "title",
              .valueName = "TEXT",
              .help = "title of the frame set page (chooses the custom title)",
              .parse = titleChange,
              .shown = [](const ConvertOptions& o) {
                  return o.useCustomTitle ? "'" + o.customTitle + "'" : "the PDF's name";
              }};
    rows.push_back(withField(e, FIELD(customTitle)));

    e = {.id = OptionId::Keywords, .kind = K::Text, .section = html, .key = "Keywords"};
    e.label = "Output Html KeyWords", e.information = "Output html keyWords in Meta tag.",
    e.parent = OptionId::OutputHtml;
    e.flag = {.name = "keywords", .valueName = "TEXT", .help = "keywords meta element (empty: none)"};
    rows.push_back(withField(e, FIELD(page.keywords)));

    rows.push_back(
        withField(colourEntry(OptionId::HtmlBackground, "Html Background", "Background", "Output html file background.",
                              OptionId::OutputHtml, "background", "page background"),
                  FIELD(page.htmlBackground)));

    rows.push_back(heading(OptionId::LinksStyle, K::Group, "Links Style", "Links style.", OptionId::OutputHtml));
    rows.push_back(withField(colourEntry(OptionId::LinkColor, "Links", "Links Color", "Links color.",
                                         OptionId::LinksStyle, "link-colour", "unvisited links"),
                             FIELD(page.linkColor)));
    rows.push_back(
        withField(colourEntry(OptionId::VisitedLinkColor, "Visited Links", "Visited Links Color",
                              "Visited links color.", OptionId::LinksStyle, "visited-link-colour", "visited links"),
                  FIELD(page.visitedLinkColor)));
    rows.push_back(
        withField(colourEntry(OptionId::ActiveLinkColor, "Active Links", "Active Links Color", "Active links color.",
                              OptionId::LinksStyle, "active-link-colour", "active and hovered links"),
                  FIELD(page.activeLinkColor)));

    e = {.id = OptionId::FrameStructure, .kind = K::Picture, .section = html, .key = "Frame Structure"};
    e.label = "Html Frame Structures";
    e.information = "Html document frame structures. Click to select a frame structure.";
    e.parent = OptionId::OutputHtml;
    e.choices = {"Page Index, Page Contents and Navigation", "Bookmarks, Page Contents  and Navigation",
                 "Page Contents only - No frames"};
    e.flag = {.name = "frames",
              .valueName = "KIND",
              .valueNames = {"page-index", "bookmarks", "none"},
              .help = "page-index, bookmarks or none"};
    rows.push_back(withField(e, FIELD(page.frameStructure)));

    e = {.id = OptionId::OutputMode, .kind = K::Choice, .section = html, .key = "Output Mode"};
    e.label = "Html Output Mode", e.information = "Html output mode.", e.parent = OptionId::FrameStructure;
    e.choices = {"Single Html Document", "Html Documents by Pages"};
    e.enabledWhen = EnabledWhen{OptionId::FrameStructure, {int32_t(FrameStructure::NoFrames)}};
    e.flag = {.name = "output-mode",
              .valueName = "MODE",
              .valueNames = {"single", "pages"},
              .help = "with --frames=none: single or pages"};
    rows.push_back(withField(e, FIELD(page.outputMode)));

    rows.push_back(heading(OptionId::Bookmarks, K::Group, "BookMarks", "BookMarks style.", OptionId::OutputHtml));
    rows.push_back(withField(
        colourEntry(OptionId::BookmarksBackground, "Bookmarks Background", "Background", "BookMarks background.",
                    OptionId::Bookmarks, "bookmarks-background", "page index background"),
        FIELD(bookmarksBackground)));
    e = {.id = OptionId::BookmarkFont, .kind = K::Choice, .section = html, .key = "Bookmark Font"};
    e.label = "Font", e.information = "BookMarks font.", e.parent = OptionId::Bookmarks;
    e.choices = {"Helvetica, Arial, sans-serif", "Times New Roman, Times, serif", "Courier New, Courier, mono",
                 "Verdana, Arial, Helvetica, sans-serif", "Geneva, Arial, Helvetica, sans-serif"};
    e.flag = {.name = "bookmark-font",
              .valueName = "FONT",
              .valueNames = {"helvetica", "times", "courier", "verdana", "geneva"},
              .help = "font of the bookmark tree: helvetica, times, courier, verdana or geneva"};
    rows.push_back(withField(e, FIELD(bookmarkFont)));

    rows.push_back(heading(OptionId::Navigation, K::Group, "Navigation", "Navigation style.", OptionId::OutputHtml));
    e = {.id = OptionId::NavigationAlign, .kind = K::Choice, .section = html, .key = "Navigation Align"};
    e.label = "Align", e.information = "Align.", e.parent = OptionId::Navigation;
    e.choices = {"Left", "Right", "Center"};
    e.flag = {.name = "navigation-align",
              .valueName = "ALIGN",
              .valueNames = {"left", "right", "center"},
              .help = "navigation bar buttons: left, right or center"};
    rows.push_back(withField(e, FIELD(navigationAlign)));
    rows.push_back(withField(
        colourEntry(OptionId::NavigationBackground, "Navigation Background", "Background", "Navigation background.",
                    OptionId::Navigation, "navigation-background", "navigation bar background"),
        FIELD(navigationBackground)));

    e = {.id = OptionId::UsePdfFonts,
         .kind = K::YesNo,
         .section = html,
         .key = "Use PDF Fonts",
         .storedYes = 1,
         .choiceYes = 0};
    e.label = "Use PDF Fonts";
    e.information = "Draw the text with the PDF's own fonts, written as web fonts beside the pages; "
                    "No uses installed faces only.";
    e.parent = OptionId::OutputHtml, e.choices = {"Yes", "No"};
    e.flag = {
        .name = "pdf-fonts", .noName = "no-pdf-fonts", .help = "draw the text with the PDF's own fonts as web fonts"};
    rows.push_back(withField(e, FIELD(page.usePdfFonts)));
    return rows;
}

std::vector<OptionEntry> makeOutputImages() {
    std::vector<OptionEntry> rows;
    const std::string images = "Output Images";
    rows.push_back(heading(OptionId::OutputImages, K::Category, "Output Images Options", "Images output options."));

    // The stored 0 ("True") means no background images.
    OptionEntry e{.id = OptionId::IgnoreImages,
                  .kind = K::YesNo,
                  .section = images,
                  .key = "IgnoreImages",
                  .storedYes = 1,
                  .choiceYes = 1};
    e.label = "Ignore Images", e.information = "Ignore images in pdf file.", e.parent = OptionId::OutputImages;
    e.choices = {"True", "False"};
    e.flag = {.name = "images", .noName = "no-images", .help = "write page background images or not"};
    rows.push_back(withField(e, FIELD(page.writeImages)));

    e = {.id = OptionId::ImagesFormat, .kind = K::Choice, .section = images, .key = "Images Format"};
    e.label = "Images Format", e.information = "Images format in html files.", e.parent = OptionId::OutputImages;
    e.choices = {"png", "jpg", "bmp", "gif"};
    e.flag = {.name = "image-format",
              .valueName = "FORMAT",
              .valueNames = {"png", "jpg", "bmp", "gif"},
              .help = "png, jpg, bmp or gif"};
    rows.push_back(withField(e, FIELD(page.imagesFormat)));

    const EnabledWhen jpg{OptionId::ImagesFormat, {int32_t(ImagesFormat::Jpg)}};
    e = {.id = OptionId::JpegQuality, .kind = K::Number, .section = images, .key = "Jpeg Quality"};
    e.label = "Jpeg Quality (%)", e.information = "Jpeg quality in percent.", e.parent = OptionId::ImagesFormat;
    e.minimum = 1, e.maximum = 100, e.enabledWhen = jpg;
    e.flag = {
        .name = "jpeg-quality", .valueName = "1..100", .minimum = 1, .maximum = 100, .help = "quality of jpg images"};
    rows.push_back(withField(e, FIELD(page.jpegQuality)));

    // The stored 0 ("True") means grey.
    e = {.id = OptionId::JpegGrayScale,
         .kind = K::YesNo,
         .section = images,
         .key = "Jpeg Gray Scale",
         .storedYes = 0,
         .choiceYes = 0};
    e.label = "Jpeg Gray Scale", e.information = "Generate gray scale jpg images.", e.parent = OptionId::ImagesFormat;
    e.choices = {"True", "False"}, e.enabledWhen = jpg;
    e.flag = {.name = "jpeg-grey", .noName = "jpeg-colour", .help = "grey or colour jpg images"};
    rows.push_back(withField(e, FIELD(page.greyJpeg)));

    e = {.id = OptionId::BackgroundResolution, .kind = K::Choice, .section = images, .key = "Background Resolution"};
    e.label = "Background Resolution";
    e.information = "Pixels of the background images to a page pixel: 2x stays sharp on high-density screens "
                    "and at 200 % zoom, with images four times the pixels.";
    e.parent = OptionId::OutputImages, e.choices = {"1x", "2x"};
    e.flag = {.name = "background-scale",
              .valueName = "1|2",
              .valueNames = {"1", "2"},
              .help = "background image pixels to a page pixel along each side: 1 or 2"};
    rows.push_back(withField(e, FIELD(page.backgroundResolution)));
    return rows;
}

std::vector<OptionEntry> makeSecurityAndStored() {
    std::vector<OptionEntry> rows;
    rows.push_back(heading(OptionId::PdfSecurity, K::Category, "PDF Security Options", "PDF security options."));
    // Passwords have no flag: a command line is visible to every user of
    // the machine. --password-file gives them instead.
    OptionEntry e{
        .id = OptionId::OwnerPassword, .kind = K::Password, .section = "PDF Security", .key = "Ower Password"};
    e.label = "Owner Password", e.information = "Pdf file owner password.", e.parent = OptionId::PdfSecurity;
    rows.push_back(withField(e, FIELD(ownerPassword)));
    e = {.id = OptionId::UserPassword, .kind = K::Password, .section = "PDF Security", .key = "User Password"};
    e.label = "User Password", e.information = "Pdf file user password.", e.parent = OptionId::PdfSecurity;
    rows.push_back(withField(e, FIELD(userPassword)));

    e = {.id = OptionId::BookmarkExpand, .kind = K::Number, .section = "Output Html", .key = "Bookmark Expand"};
    rows.push_back(withField(e, FIELD(bookmarkExpand)));
    return rows;
}

#undef FIELD

std::vector<OptionEntry> makeCatalogue() {
    std::vector<OptionEntry> all;
    // The order of the builders is part of the OptionId order. Each returned vector lives until
    // its inner loop ends, so its entries can be moved out.
    for (auto part : {makeOutputGeneral, makeOutputHtml, makeOutputImages, makeSecurityAndStored})
        for (OptionEntry& e : part()) all.push_back(std::move(e));
    // Ids start at 1 and indexes at 0. If EndPage (4) were pushed before StartPage (3), it would
    // land at index 2, where 3 is expected, and the first use of the catalogue would throw.
    for (size_t i = 0; i < all.size(); ++i)
        if (int(all[i].id) != int(i) + 1) throw std::logic_error("option catalogue out of OptionId order");
    return all;
}

}  // namespace

const std::vector<OptionEntry>& optionCatalogue() {
    // Built on the first call, and the language makes that initialisation thread-safe. The vector
    // is const and lives until the program ends, so references to its entries can be kept.
    static const std::vector<OptionEntry> catalogue = makeCatalogue();
    return catalogue;
}

// Id 0, the parent of a top-level row, wraps to the largest size_t and makes at() throw, so test a
// parent for 0 before looking it up.
const OptionEntry& optionEntry(OptionId id) { return optionCatalogue().at(size_t(id) - 1); }

// The 0 for text and colours is also a valid first position, so callers that must tell the two
// apart have to check the type themselves.
int32_t intOf(const OptionValue& value) {
    const int32_t* number = std::get_if<int32_t>(&value);
    return number ? *number : 0;
}

OptionValue showableValue(const OptionEntry& entry, const OptionValue& value) {
    switch (entry.kind) {
    case K::Choice:
    case K::Picture:
    // With four choices, a stored 7 becomes 3 and a -2 becomes 0. The entry needs at least one
    // choice, since clamp requires its upper bound not to be below the lower one.
    case K::YesNo: return std::clamp(intOf(value), 0, int32_t(entry.choices.size()) - 1);
    default: return value;
    }
}

// The caller supplies the lookup, so the answer can rest on values being edited as well as on
// stored ones. Only the entry's own condition is tested, not whether the option it depends on is
// itself enabled.
bool isEnabled(const OptionEntry& entry, const std::function<OptionValue(OptionId)>& shown) {
    if (!entry.enabledWhen) return true;
    int32_t value = intOf(shown(entry.enabledWhen->option));
    const std::vector<int32_t>& values = entry.enabledWhen->values;
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace folivex::job
