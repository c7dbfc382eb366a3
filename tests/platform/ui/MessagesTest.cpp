// Message boxes by number with the scripted responder, pop-up menus, file and colour
// dialogs through the script.
#include "platform/base/FileIo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Checks message boxes, menus, file and colour dialogs with a UiScript answering in the user's
// place, and the placeholder and filter helpers by direct calls. A test queues its answers first,
// then calls the function, which takes them in order and leaves a record to read back. A message
// box with nothing queued is dismissed and noted as unexpected. This function supplies message
// texts by number once it is installed as the string source.
std::string testStrings(unsigned id)
{
    switch (id) {
    case 100: return "\xB4%s\xB4 \xEAtes vous s\xFBr de vouloir effacer?";
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
    // the "e" of "es" would become part of it.
    case 101: return "%d plong\xE9" "es, 100%% %s";
    default: return "";
    }
}
} // namespace

// Arguments are inserted as plain text: widths and precisions are dropped, so "%3d" with "x" gives
// "x". A missing argument gives nothing, and unknown sequences such as "%n" stay as written.
TEST(FillPlaceholders, ReplacesOnlyTheExpectedPlaceholders)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"%s and %d", {"a", "1"}, "a and 1"},
        {"%3d|%-5s|%.2s", {"x", "y", "z"}, "x|y|z"},
        {"100%% sure %s", {"%s%n"}, "100% sure %s%n"},  // an argument is never a format
        {"%s %s", {"only"}, "only "},
        {"%n %x %", {"a"}, "%n %x %"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(c.format, c.args), c.expected) << c.format;
}

TEST(MessageResponder, AnswersInOrderAndRecordsEveryBox)
{
    setStringSource(&testStrings);
    // Used for a box whose call gives no caption. The second box below passes "Titre" and shows
    // that instead.
    setMessageCaption("Mavix");
    UiScript script;
    // Answers are taken first in, first out: Yes goes to the numbered message and No to the second
    // box.
    script.answerMessage(Answer::Yes).answerMessage(Answer::No);

    EXPECT_EQ(showMessageId(nullptr, 100, MessageButtons::YesNo, MessageIcon::Question,
                            {"Zevra"}),
              Answer::Yes);
    EXPECT_EQ(showMessage(nullptr, "Seconde", MessageButtons::YesNoCancel, MessageIcon::Error,
                          "Titre"),
              Answer::No);
    ASSERT_EQ(script.messages().size(), 2u);
    const ShownMessage& first = script.messages()[0];
    EXPECT_EQ(first.text, "\xB4Zevra\xB4 \xEAtes vous s\xFBr de vouloir effacer?");
    EXPECT_EQ(first.caption, "Mavix");
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(first.answer, Answer::Yes);
    EXPECT_EQ(script.messages()[1].caption, "Titre");
    EXPECT_EQ(script.messages()[1].icon, MessageIcon::Error);
    EXPECT_TRUE(script.unexpected().empty());
    // Both queued answers are used up here, which sets up the unanswered box that follows.
    EXPECT_EQ(script.pendingAnswers(), 0);

    EXPECT_EQ(showMessageId(nullptr, 101, MessageButtons::Ok, MessageIcon::Warning,
                            {"12", "Mer"}),
              Answer::Ok);  // nothing queued: dismissed, and noted
    EXPECT_EQ(script.messages()[2].text, "12 plong\xE9" "es, 100% Mer");
    ASSERT_EQ(script.unexpected().size(), 1u);
    // The note of an unexpected box carries its text, so a failing test can tell which message was
    // not foreseen. Only an ASCII part of it is searched for.
    EXPECT_NE(script.unexpected()[0].find("plong"), std::string::npos);
}

// With nothing queued, the answer depends on the buttons: Cancel where there is one, and No for a
// plain Yes/No box.
TEST(MessageResponder, DismissedBoxesAnswerTheirCancelButton)
{
    UiScript script;
    EXPECT_EQ(showMessage(nullptr, "q", MessageButtons::YesNo), Answer::No);
    EXPECT_EQ(showMessage(nullptr, "q", MessageButtons::OkCancel), Answer::Cancel);
    EXPECT_EQ(showMessage(nullptr, "q", MessageButtons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(script.unexpected().size(), 3u);
}

TEST(MessageResponder, ScriptsNestAndRestore)
{
    UiScript outer;
    {
        // The newest script becomes the active one and takes all boxes until it is destroyed. Then
        // the outer one is active again, with nothing recorded from the inner block.
        UiScript inner;
        EXPECT_EQ(UiScript::active(), &inner);
        inner.answerMessage(Answer::Retry);
        EXPECT_EQ(showMessage(nullptr, "x", MessageButtons::RetryCancel), Answer::Retry);
    }
    EXPECT_EQ(UiScript::active(), &outer);
    EXPECT_TRUE(outer.messages().empty());
}

TEST(PopupMenu, GreyedCommandsCannotBeChosen)
{
    UiScript script;
    std::vector<MenuItem> items{{10, "&Editer", false}, {0, "", true}, {11, "&Nouveau", true}};
    // Three menus, three cases: 10 is greyed and gives 0, 11 is enabled and is returned, and 99 is
    // not in the menu and gives 0.
    script.answerMenu(10).answerMenu(11).answerMenu(99);
    EXPECT_EQ(trackPopupMenu(nullptr, items, {}), 0);
    EXPECT_EQ(trackPopupMenu(nullptr, items, {}), 11);
    EXPECT_EQ(trackPopupMenu(nullptr, items, {}), 0);
    // Refused choices are recorded too, so the count is three although only one command was
    // chosen.
    ASSERT_EQ(script.menus().size(), 3u);
    EXPECT_FALSE(script.menus()[0].items[0].enabled);
}

TEST(FileDialogs, DefaultExtensionAndOverwritePrompt)
{
    QTemporaryDir dir;
    std::string existing = dir.filePath("old.cst").toStdString();
    // The file must really exist on disk, since that is what triggers the overwrite question.
    ASSERT_TRUE(writeFileAtomic(existing, "x"));
    std::string fresh = dir.filePath("new").toStdString();

    FileDialogOptions save;
    save.save = true;
    save.filter = "Couleurs (*.cst)|*.cst||";
    save.defaultExt = "cst";
    save.initialName = "*.cst";

    UiScript script;
    // An existing file: asked, refused, the dialog comes again and a new name is taken.
    script.answerFile(existing).answerMessage(Answer::No).answerFile(fresh);
    // One call uses all three answers: the existing file, No to the overwrite question, then the
    // new name, which gets ".cst" added.
    EXPECT_EQ(runFileDialog(nullptr, save), fresh + ".cst");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(script.messages()[0].text.find("old.cst"), std::string::npos);

    script.answerFile(existing).answerMessage(Answer::Yes);
    // After Yes the path comes back unchanged, as it already ends in the default extension.
    EXPECT_EQ(runFileDialog(nullptr, save), existing);

    script.cancelFile();
    EXPECT_EQ(runFileDialog(nullptr, save), std::nullopt);

    // Opening never asks.
    FileDialogOptions open = save;
    open.save = false;
    script.answerFile(existing);
    EXPECT_EQ(runFileDialog(nullptr, open), existing);
    EXPECT_EQ(script.messages().size(), 2u);
    // Five file dialogs from four calls, because the refused overwrite made the first call show
    // its dialog twice.
    ASSERT_EQ(script.files().size(), 5u);
    EXPECT_TRUE(script.files()[0].save);
    EXPECT_EQ(script.files()[0].defaultExt, "cst");
    EXPECT_EQ(script.files()[0].initialName, "*.cst");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(FileDialogs, ToolkitFilterFromBarSeparatedPairs)
{
    EXPECT_EQ(toolkitFilter("Couleurs|*.cst|Tous|*.*||"), "Couleurs (*.cst);;Tous (*.*)");
    // A label that already shows a pattern in brackets is used as it is, so "*.add" does not
    // appear in the result.
    EXPECT_EQ(toolkitFilter("Logs (*.log)|*.log;*.add||"), "Logs (*.log)");
    EXPECT_EQ(toolkitFilter(""), "");
    // The index counts label and pattern pairs from 0. Past the end or below 0, the result is
    // empty.
    EXPECT_EQ(toolkitFilterAt("Couleurs|*.cst|Tous|*.*||", 1), "Tous (*.*)");
    EXPECT_EQ(toolkitFilterAt("Couleurs|*.cst|Tous|*.*||", 2), "");
    EXPECT_EQ(toolkitFilterAt("Couleurs|*.cst|Tous|*.*||", -1), "");
}

TEST(FileDialogs, FilterShownFirstAndNoExtensionAdded)
{
    FileDialogOptions open;
    open.filter = "Programmes (*.exe)|*.exe|Tous (*.*)|*.*||";
    open.defaultExt = "exe";
    open.addDefaultExt = false;
    // Counted from 0, so 1 picks "Tous (*.*)", as the recorded shownFilter confirms below.
    open.initialFilter = 1;

    UiScript script;
    script.answerFile("/usr/bin/firefox");
    EXPECT_EQ(runFileDialog(nullptr, open), "/usr/bin/firefox");
    // With the switch on, the same answer gains ".exe", even though this dialog opens a file and
    // does not save one.
    open.addDefaultExt = true;
    script.answerFile("/usr/bin/firefox");
    EXPECT_EQ(runFileDialog(nullptr, open), "/usr/bin/firefox.exe");
    ASSERT_EQ(script.files().size(), 2u);
    EXPECT_EQ(script.files()[0].shownFilter, "Tous (*.*)");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(ColorDialog, ScriptedAnswersAndCancel)
{
    UiScript script;
    script.answerColor(0x00123456).cancelColor();
    EXPECT_EQ(chooseColor(nullptr, 0xFF), std::optional<Color>(0x00123456));
    EXPECT_EQ(chooseColor(nullptr, 0xAA), std::nullopt);
    ASSERT_EQ(script.colors().size(), 2u);
    // A cancelled dialog is recorded as well, with the colour it was opened with.
    EXPECT_EQ(script.colors()[1].initial, 0xAAu);
}
