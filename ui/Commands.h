// The desktop program's command set: one row per command with its menu and
// pop-up texts, its key and the rule that says when it may be given.
#pragma once

#include <QKeySequence>
#include <QMetaType>
#include <QString>

#include <vector>

namespace folivex::ui {

enum class Command {
    OpenFile = 32770,
    OpenDirectory = 32771,
    Exit = 57665,
    OpenFileDirectory = 32773,
    OpenWithAssociatedApp = 32774,
    RemoveSelected = 32776,
    RemoveAll = 32775,
    SelectCurrentItem = 32777,
    SelectAllItems = 57642,
    ClearAllSelected = 32778,
    InvertSelect = 32779,
    StartConvert = 32781,
    StopConvert = 32782,
    Manual = 32861,
    ShowTipOfTheDay = 32862,
    About = 57664,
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

// The main menu: each title with its items in order.
struct MenuLayout {
    const char* title;
    std::vector<int> items;  // command ids, 0 for a separator
};
const std::vector<MenuLayout>& mainMenuLayout();
// The file pane pop-up menu's items in order, 0 for a separator.
const std::vector<int>& popupMenuLayout();

}  // namespace folivex::ui

Q_DECLARE_METATYPE(folivex::ui::Command)
