/*
 * Holds the commands' texts, keys and enabling rules in one table, and the order of the menus in
 * two separate layouts that name commands by their enum value. Menu code takes a layout, looks
 * each command up with commandInfo and asks commandEnabled whether it may run in the present
 * state. The tables are built on first use and stay unchanged, so references into them remain
 * valid.
 */
#include "ui/Commands.h"

#include <stdexcept>

namespace folivex::ui {

namespace {

using C = Command;
using R = EnableRule;

// The fields of a row are positional: command, menu text, pop-up text, key, key scope, rule. The
// key after "\t" is only text for display, while the QKeySequence is the key itself, so a changed
// key must be changed in both places.
std::vector<CommandInfo> makeTable() {
    const QKeySequence none;
    return {
        {C::OpenFile, "&Open File...\tCtrl+O", "Open File\tCtrl+O", QKeySequence("Ctrl+O"), KeyScope::Window,
         R::NotConverting},
        {C::OpenDirectory, "Open &Directory...\tCtrl+D", "Open Directory\tCtrl+D", QKeySequence("Ctrl+D"),
         KeyScope::Window, R::NotConverting},
        {C::Exit, "E&xit\tAlt+F4", nullptr, QKeySequence("Alt+F4"), KeyScope::Window, R::Always},
        {C::OpenFileDirectory, "Open File Directory\tCtrl+E", "Open File Directory\tCtrl+E", QKeySequence("Ctrl+E"),
         KeyScope::Window, R::Rows},
        {C::OpenWithAssociatedApp, "Open with Associated App\tCtrl+W", "Open with Associated App\tCtrl+W",
         QKeySequence("Ctrl+W"), KeyScope::Window, R::Rows},
        {C::RemoveSelected, "Remove Selected\tDel", "Remove Selected\tDel", QKeySequence(Qt::Key_Delete),
         KeyScope::FilePane, R::RowsAndNotConverting},
        {C::RemoveAll, "Remove All\tCtrl+Del", "Remove All\tCtrl+Del", QKeySequence("Ctrl+Del"), KeyScope::Window,
         R::RowsAndNotConverting},
        {C::SelectCurrentItem, "Select Current Item\tSpace", "Select Current Item\tSpace", QKeySequence(Qt::Key_Space),
         KeyScope::FilePane, R::RowsAndNotConverting},
        {C::SelectAllItems, "Select All Items\tCtrl+A", "Select All Items\tCtrl+A", QKeySequence("Ctrl+A"),
         KeyScope::Window, R::RowsAndNotConverting},
        {C::ClearAllSelected, "Clear All Selected\tCtrl+X", "Clear All Selected\tCtrl+X", QKeySequence("Ctrl+X"),
         KeyScope::Window, R::RowsAndNotConverting},
        {C::InvertSelect, "Invert Select\tCtrl+I", "Invert Select\tCtrl+I", QKeySequence("Ctrl+I"), KeyScope::Window,
         R::RowsAndNotConverting},
        {C::StartConvert, "Start Convert\tF5", "Start Convert\tF5", QKeySequence(Qt::Key_F5), KeyScope::Window,
         R::RowsAndNotConverting},
        {C::StopConvert, "Stop Convert\tShift+F5", "Stop Convert\tShift+F5", QKeySequence("Shift+F5"), KeyScope::Window,
         R::Rows},
        {C::Manual, "&Manual\tF1", nullptr, QKeySequence(Qt::Key_F1), KeyScope::Window, R::Always},
        {C::ShowTipOfTheDay, "&Show Tip of the Day...", nullptr, none, KeyScope::Window, R::Always},
        {C::About, "&About Folivex...", nullptr, none, KeyScope::Window, R::Always},
    };
}

}  // namespace

const std::vector<CommandInfo>& commandTable() {
    static const std::vector<CommandInfo> table = makeTable();
    return table;
}

// Finds the row by a linear search; the reference points into the static table, so it may be kept.
const CommandInfo& commandInfo(Command command) {
    for (const CommandInfo& info : commandTable())
        if (info.command == command) return info;
    // Reached when a value was added to Command without a row in makeTable.
    throw std::logic_error("command missing from the command table");
}

// With rows listed and a run in progress, Rows gives true and RowsAndNotConverting gives false, so
// Stop Convert is enabled while Start Convert is not. Rows does not look at `converting`, so Stop
// Convert is enabled without a run as well.
bool commandEnabled(EnableRule rule, bool hasRows, bool converting) {
    switch (rule) {
    case R::Always: return true;
    case R::NotConverting: return !converting;
    case R::Rows: return hasRows;
    case R::RowsAndNotConverting: return hasRows && !converting;
    }
    // The switch has no default, so a compiler can warn about a new rule left out; a value outside
    // the enum disables the command.
    return false;
}

// A command may stand here without regard to popupText, since the main menu uses menuText.
const std::vector<MenuLayout>& mainMenuLayout() {
    static const std::vector<MenuLayout> layout = {
        {"&File", {C::OpenFile, C::OpenDirectory, Separator, C::Exit}},
        {"&Edit",
         {C::OpenFileDirectory, C::OpenWithAssociatedApp, Separator, C::RemoveSelected, C::RemoveAll, Separator,
          C::SelectCurrentItem, C::SelectAllItems, C::ClearAllSelected, C::InvertSelect, Separator, C::StartConvert,
          C::StopConvert}},
        {"&Help", {C::Manual, C::ShowTipOfTheDay, Separator, C::About}},
    };
    return layout;
}

// The commands listed here are those whose table row has a pop-up text; one with a null popupText
// must not be added without giving it a text first.
const std::vector<MenuItem>& popupMenuLayout() {
    static const std::vector<MenuItem> layout = {
        C::OpenFile,
        C::OpenDirectory,
        Separator,
        C::OpenFileDirectory,
        C::OpenWithAssociatedApp,
        Separator,
        C::RemoveSelected,
        C::RemoveAll,
        Separator,
        C::SelectCurrentItem,
        C::SelectAllItems,
        C::ClearAllSelected,
        C::InvertSelect,
        Separator,
        C::StartConvert,
        C::StopConvert,
    };
    return layout;
}

}  // namespace folivex::ui
