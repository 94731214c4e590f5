// The desktop program's command set: one row per command with its menu and
// pop-up texts, its key and the rule that says when it may be given.
#pragma once

#include <QKeySequence>
#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

namespace folivex::ui {

enum class Command {
    OpenFile,
    OpenDirectory,
    Exit,
    OpenFileDirectory,
    OpenWithAssociatedApp,
    RemoveSelected,
    RemoveAll,
    SelectCurrentItem,
    SelectAllItems,
    ClearAllSelected,
    InvertSelect,
    StartConvert,
    StopConvert,
    Manual,
    ShowTipOfTheDay,
    About,
};

// When a command may be given from a menu or a key.
enum class EnableRule {
    Always,
    NotConverting,
    Rows,
    RowsAndNotConverting,
};

// Where a key of the command table works.
enum class KeyScope {
    Window,    // anywhere in the main window
    FilePane,  // only while the focus is in the file pane (plain keys a text field needs)
};

struct CommandInfo {
    Command command;
    const char* menuText;   // main menu item, "\t" then the key shown
    const char* popupText;  // file pane pop-up item, or nullptr when not in it
    QKeySequence key;       // empty: no key bound
    KeyScope keyScope;
    EnableRule rule;
};

const std::vector<CommandInfo>& commandTable();
const CommandInfo& commandInfo(Command command);

bool commandEnabled(EnableRule rule, bool hasRows, bool converting);
inline bool commandEnabled(Command command, bool hasRows, bool converting) {
    return commandEnabled(commandInfo(command).rule, hasRows, converting);
}

// A menu item: a command, or a separator where it holds none.
using MenuItem = std::optional<Command>;
inline constexpr MenuItem Separator = std::nullopt;

// The main menu: each title with its items in order.
struct MenuLayout {
    const char* title;
    std::vector<MenuItem> items;
};
const std::vector<MenuLayout>& mainMenuLayout();
// The file pane pop-up menu's items in order.
const std::vector<MenuItem>& popupMenuLayout();

}  // namespace folivex::ui

Q_DECLARE_METATYPE(folivex::ui::Command)
