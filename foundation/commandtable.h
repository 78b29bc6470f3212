// The command table: one row per command of the program, the single place
// that says what a command id is called, which texts and picture it shows,
// which key it has by default and where the keyboard-shortcut page lists it.
// Menus, toolbars and keys are checked against it when they are loaded; a
// command with no handler must say here why.
#pragma once
#include <span>
#include <string_view>

#include "foundation/commandid.h"

// Which window takes the command.
enum class CommandRoute {
    Frame,         // the main frame's routing: frame, active view, document, application
    StatusBar,     // the status bar's own context menu
    LayersWindow,  // the layers window's own context menu
    ClipboardWindows,  // the context menus of the pattern and motif clipboard windows
    PrintOptionsPage,  // the alignment and date menus of the print sheet's options page
};

struct CommandRow {
    CommandId id;
    // Stable name: the enum name in kebab case ("file-save"). Pictures,
    // checks and people refer to a command by it.
    const char* name;
    // String-table ids, 0 where there is none: the menu text where the
    // menu file does not carry it, the status prompt (the part of the text
    // before its line break) and the tooltip (the part after it).
    unsigned int menuText;
    unsigned int prompt;
    unsigned int tooltip;
    // Name of the command's picture (its stable name) for every toolbar
    // button, tool and menu item drawn with a picture; empty for a command
    // that has none.
    const char* picture;
    // The key the program gives the command by default ("Ctrl+S"), empty
    // for none.
    const char* defaultKey;
    // Category of the keyboard-shortcut table (0 to 19), -1 when the
    // shortcut page does not list the command.
    int shortcutCategory;
    CommandRoute route;
    // Why the command has no handler, for the few left without one on
    // purpose; null for every command that works.
    const char* unavailable = nullptr;

    constexpr unsigned int Number() const { return CommandNumber(id); }
};

// Every row, in the order of the command numbers.
std::span<const CommandRow> CommandTable();
// The row of a command number, or null for a number that is no command.
const CommandRow* FindCommand(unsigned int number);
const CommandRow* FindCommand(CommandId id);
// The row with that stable name, or null.
const CommandRow* FindCommandByName(std::string_view name);
