#pragma once
// The command table of Mavix's main frame: every command of menu 128 with its menu text,
// the popup it sits in, its keys (accelerator table 128) and its enabling rule, and the
// buttons of tool bar 128. Texts are Windows-1252.

#include <QKeyCombination>

#include <span>

// When a command may run, besides having a handler.
enum class EnableRule {
    Always,
    Dives,               // the logbook has at least one dive
    File,                // the logbook has a file of its own (not an untitled one)
    DivesAndFile,        // dives, and the logbook's own file exists on disk
    ClipboardFull,       // the one-dive clipboard holds a dive
    MultiClipboard,      // the multi-dive clipboard is not empty
    ManualProfile,       // the current dive can take a hand-made profile
    Split,               // dives, and the current dive has a raw profile
    Merge,               // see MergeAllowed
    SearchForward,       // dives, the current dive is not the last, a search kind is set
    SearchBackward,      // dives, the current dive is above 1, a search kind is set
    ExternProgram,       // the external program's path is set and exists
    Never,               // a key without a handler
};

enum class CommandKind { Plain, Check };

struct CommandEntry {
    int id;
    const char* menuText;   // with "\t" and the key text; nullptr: keys only
    const char* popup;      // the top-level popup
    const char* subPopup;   // a popup inside it, or nullptr
    EnableRule rule;
    CommandKind kind;
    QKeyCombination keys[2];
    bool separatorBefore;
};

// Every command, in menu order.
std::span<const CommandEntry> CommandTable();
// The entry of a command; nullptr when there is none.
const CommandEntry* FindCommand(int id);
// The command of a key (accelerator table 128); 0 when none.
int CommandOfKey(QKeyCombination key);

// The tool bar: command ids, 0 for a separator.
std::span<const int> ToolBarButtons();

// The top-level popups of menu 128, in order.
std::span<const char* const> MenuPopups();

// Whether "merge the current dive with the next" may run.
bool MergeAllowed();
