#pragma once
// Commands of the single-document frame: the numbers of the standard commands, the
// state a command reports before it runs, and the targets that handle commands.
//
// A command travels along one route: the view, its document, the frame, the application
// (SdiFrame::routeCommand). The first target that has a handler for the number runs it.
// Before a command runs from a menu, the tool bar or a key, the same route is asked for
// its state: the first target with an update handler for the number is asked; when that
// handler (or no target) says nothing about enabling, the command is enabled exactly when
// a target on the route has a handler for it.
//
//   class MyFrame : public platform::SdiFrame {
//       MyFrame() {
//           onCommand(32775, [this] { editDive(); });
//           onUpdate(32775, [](platform::CommandUpdate& u) { u.enable(theLogbook.m_diveCount > 0); });
//       }
//   };

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The standard command numbers the frame, the document and the application know.
namespace cmd {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrintSetup = 57606;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintDirect = 57608;
constexpr int kFilePrintPreview = 57609;
constexpr int kRecentFile1 = 57616;   // the recent-file entries 1 ... 8 are 57616 ... 57623
constexpr int kRecentFileLast = 57631;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditUndo = 57643;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kViewToolBar = 59392;
constexpr int kViewStatusBar = 59393;
} // namespace cmd

// What a command says about itself before it runs: enabled, checked, and (for menu
// items) a text of its own. Texts are Windows-1252.
class CommandUpdate {
public:
    explicit CommandUpdate(int id) : id_(id) {}

    int id() const { return id_; }

    void enable(bool on = true)
    {
        enabled_ = on;
        decided_ = true;
    }
    void setCheck(bool on = true) { checked_ = on; }
    void setText(std::string text) { text_ = std::move(text); }

    bool decided() const { return decided_; }
    bool enabled() const { return enabled_; }
    const std::optional<bool>& checked() const { return checked_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    int id_;
    bool decided_ = false;
    bool enabled_ = false;
    std::optional<bool> checked_;
    std::optional<std::string> text_;
};

// A receiver of commands: handlers and update handlers by number or range of numbers.
// handleCommand and updateCommand may be overridden; the defaults consult the tables.
class CommandTarget {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(int id)>;
    using Updater = std::function<void(CommandUpdate&)>;

    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    void onCommand(int id, Handler handler);
    void onCommandRange(int first, int last, RangeHandler handler);
    void onUpdate(int id, Updater updater);
    void onUpdateRange(int first, int last, Updater updater);
    // Forgets the handler and the update handler of a number.
    void removeCommand(int id);

    // Runs the handler of the number; false when this target has none.
    virtual bool handleCommand(int id);
    // Runs the update handler of the number (true); false when this target has none.
    virtual bool updateCommand(CommandUpdate& update);
    bool hasHandler(int id) const;

private:
    struct Range {
        int first;
        int last;
        RangeHandler handler;
    };
    struct UpdateRange {
        int first;
        int last;
        Updater updater;
    };
    std::map<int, Handler> handlers_;
    std::vector<Range> ranges_;
    std::map<int, Updater> updaters_;
    std::vector<UpdateRange> updateRanges_;
};

} // namespace platform
