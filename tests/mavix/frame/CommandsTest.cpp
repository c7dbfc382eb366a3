// The command table reached by menu item and by key, enabled by its rules; the tool bar
// and the bars. The commands the frame serves itself are tested in FrameCommandsTest.cpp.

#include "FrameFixture.h"

#include "mavix/core/StringTable.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/frame/CommandTable.h"
#include "platform/base/Cp1252.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/FakeTransport.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <map>
#include <set>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Every command of the main menu with its menu text, its keys and when it is enabled,
// written out here by hand and apart from the table the menu is built from, so that a slip
// in that table shows. Keys: "Ctrl+", "Shift+", "Alt+" and F1 ... F12, a letter, Insert,
// Delete or Backspace, separated by ", ". Enabled: "always", "dives" (the logbook has at
// least one dive), "file" (the logbook has a file of its own: not before its first save),
// "dives and file", or the rule of the command itself.
struct CommandRow {
    int id;
    const char* menuText;  // nullptr: keys only
    const char* keys;
    const char* enabled;
};

const CommandRow kCommandRows[] = {
    {57600, "&Nouveau\tStrg+N", "Ctrl+N", "always"},
    {57601, "&Ouvrir...\tF3 / Strg+O", "F3, Ctrl+O", "always"},
    {57603, "&Sauvegarder\tF2 / Strg+S", "F2, Ctrl+S", "always"},
    {57604, "Sauvegarder co&mme...", "", "always"},
    {32836, "R\xE9ouvrir C&arnet actuel\tAlt+F5", "Alt+F5", "file"},
    {32787, "&Cr\xE9" "er s\xE9lection de fichiers", "", "dives"},
    {32822, "Export vers E&xcel", "", "dives"},
    {32829, "&Import Citizen", "", "always"},
    {32834, "Import &Mares Guardian", "", "always"},
    {57607, "Imp&rimer...\tStrg+P", "Ctrl+P", "always"},
    {57609, "App&er\xE7u avant Imp", "", "always"},
    {57606, "Config. Imprim&ante...", "", "always"},
    {57616, "Dernier &fichier", "", "recent files"},
    {57665, "&Quitter\tAlt+X", "Alt+X", "always"},
    {57634, "&Copier dans presse-papier\tStrg+C", "Ctrl+C, Ctrl+Insert", "dives"},
    {57637, "C&oller du presse-papier\tStrg+V", "Ctrl+V, Shift+Insert", "clipboard full"},
    {32818, "&Copier dans presse-papier", "", "dives"},
    {32819, "C&oller du presse-papier", "", "multi-dive clipboard not empty"},
    {32820, "&Vider presse-papier", "", "multi-dive clipboard not empty"},
    {32806, "Lire donn\xE9" "es o&rdinateur\tF5", "F5", "always"},
    {32775, "&Editer plong\xE9" "e\tStrg+E", "Ctrl+E", "dives"},
    {32777, "&Ins\xE9rer nouvelle plong\xE9" "e\tF7", "F7", "always"},
    {57635, "Effa&cer plong\xE9" "e\tF8", "F8, Shift+Delete", "dives"},
    {32779, "Num\xE9roter t&outes les plong\xE9" "es", "", "dives"},
    {32821, "Num\xE9roter partie&llement", "", "dives"},
    {32780, "&Fuseau horaire", "", "dives"},
    {32826, "Remplir-rectifier plong\xE9" "e&s", "", "dives"},
    {32789, "&Donn\xE9" "es manuelles plong\xE9" "e", "", "the current dive can take a hand-made profile"},
    {32790, "S\xE9parer &2 plong\xE9" "es", "", "dives and the current dive has a raw profile"},
    {32791, "&Fusionner 2 plong\xE9" "es", "", "merge rule"},
    {59392, "Barre des &Symboles", "", "always"},
    {59393, "&Barre d'\xE9tat", "", "always"},
    {32782, "&Apper\xE7u profil", "", "always"},
    {32781, "&Profil de plong\xE9" "e\tF9", "F9", "dives"},
    {32788, "Vue liste de plong\xE9" "e\tAlt+T", "Alt+T", "dives"},
    {32828, "Donn\xE9" "es pays-conne&xion", "", "always"},
    {32830, "Type d'ordinateurs", "", "always"},
    {32808, "St&atistique\tF6", "F6", "dives"},
    {32812, "Sta&tistique Sites", "", "dives"},
    {32813, "Parte&naires", "", "dives"},
    {32827, "&Comportement mensuel", "", "dives"},
    {32801, "&Plong\xE9" "e\tStrg+F", "Ctrl+F", "dives"},
    {32796, "&Recherche avant", "", "dives, current dive not the last, a search kind set"},
    {32797, "R&echerche arri\xE8re", "", "dives, current dive above 1, a search kind set"},
    {32805, "Recherche &avanc\xE9" "e", "", "dives"},
    {32816, "&Chercher && Remplacer", "", "dives"},
    {32784, "&Brevets et Certificats\tF1", "F1", "dives and file"},
    {32785, "&Inventaire \xE9quipement\tF10", "F10", "always"},
    {32792, "A&dresses\tF11", "F11", "always"},
    {32804, "&Voyages", "", "dives and file"},
    {32811, "&Suivi Instructeur", "", "always"},
    {32786, "&Pronostic", "", "dives and file"},
    {32771, "&Calcul de plong\xE9" "e", "", "always"},
    {32772, "D\xE9" "co", "", "always"},
    {32835, "&Application externe\tStrg+F5", "Ctrl+F5", "the external program's path is set and exists"},
    {57664, "Inf&o sur Mavix...", "", "always"},
    {32823, "&Type d'ordinateurs reconnus", "", "always"},
    {32824, "&Compatibilit\xE9", "", "always"},
    {105, "Trucs et astuces...", "", "always"},
    {57643, nullptr, "Alt+Backspace, Ctrl+Z", "never"},
};

// The keys of a row's text.
std::vector<QKeyCombination> KeysOf(const CommandRow& row)
{
    std::vector<QKeyCombination> keys;
    const QStringList texts = QString::fromLatin1(row.keys).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (QString text : texts) {
        Qt::KeyboardModifiers mods;
        const std::pair<const char*, Qt::KeyboardModifier> prefixes[] = {
            {"Ctrl+", Qt::ControlModifier}, {"Shift+", Qt::ShiftModifier}, {"Alt+", Qt::AltModifier}};
        for (const auto& [prefix, mod] : prefixes)
            if (text.startsWith(QLatin1String(prefix))) {
                mods |= mod;
                text.remove(0, static_cast<int>(std::strlen(prefix)));
            }
        Qt::Key key = Qt::Key_unknown;
        if (text == QLatin1String("Insert"))
            key = Qt::Key_Insert;
        else if (text == QLatin1String("Delete"))
            key = Qt::Key_Delete;
        else if (text == QLatin1String("Backspace"))
            key = Qt::Key_Backspace;
        else if (text.size() == 1)
            key = static_cast<Qt::Key>(Qt::Key_A + (text[0].unicode() - 'A'));
        else if (text.startsWith(QLatin1Char('F')))
            key = static_cast<Qt::Key>(Qt::Key_F1 + text.mid(1).toInt() - 1);
        EXPECT_NE(key, Qt::Key_unknown) << "row " << row.id << ": " << text.toStdString();
        keys.push_back(QKeyCombination(mods, key));
    }
    return keys;
}

// Whether a row's command is enabled in the state of the test below: every command has a
// handler, the logbook is untitled and holds three dives with profiles or none, the
// clipboards are empty, no search kind is set and no external program is configured.
bool EnabledHere(const CommandRow& row, bool withDives)
{
    const std::string rule = row.enabled;
    if (rule == "always")
        return true;
    if (rule == "dives" || rule == "dives and the current dive has a raw profile")
        return withDives;
    return false;
}

// The menu an action sits in, opened as a user would open it.
void openMenuOf(CMainFrame& frame, QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            frame.initMenuForTest(menu);
            return;
        }
}

QAction* toolButton(CMainFrame& frame, int id)
{
    for (QAction* action : frame.ToolBar()->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

class CommandsTest : public FrameTest {
protected:
    // Puts a counter first on the route of every command, so that only the rules decide.
    void CountEveryCommand()
    {
        for (const CommandEntry& entry : CommandTable())
            View().onCommand(entry.id, [this, id = entry.id] { ++runs[id]; });
    }
    std::map<int, int> runs;
};

TEST_F(CommandsTest, EveryCommandByMenuAndKeyFollowsItsRule)
{
    // The menu is built from exactly the commands of the rows.
    std::set<int> built;
    for (const CommandEntry& entry : CommandTable())
        built.insert(entry.id);
    built.insert(105);  // added to the help popup when the menu opens
    std::set<int> rows;
    for (const CommandRow& row : kCommandRows)
        rows.insert(row.id);
    EXPECT_EQ(built, rows);

    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    for (bool withDives : {false, true}) {
        SCOPED_TRACE(withDives ? "with dives" : "empty logbook");
        CloseApp();
        runs.clear();
        theLogbook.Reset();
        if (withDives)
            FillThree();
        CountEveryCommand();
        View().onCommand(105, [this] { ++runs[105]; });
        QWidget* focus = DialogDriver(View()).control(1039);
        openMenuOf(Frame(), Frame().findMenuItem(57664));  // brings in the tips item

        for (const CommandRow& row : kCommandRows) {
            SCOPED_TRACE("command " + std::to_string(row.id));
            if (row.id == 57616) {
                // The recent-file list: the class library's, disabled while it is empty.
                ASSERT_NE(Frame().findMenuItem(57616), nullptr);
                openMenuOf(Frame(), Frame().findMenuItem(57616));
                EXPECT_FALSE(Frame().findMenuItem(57616)->isEnabled());
                continue;
            }
            const bool expected = EnabledHere(row, withDives);
            EXPECT_EQ(Frame().isCommandEnabled(row.id), expected);

            if (row.menuText) {
                QAction* action = Frame().findMenuItem(row.id);
                ASSERT_NE(action, nullptr);
                EXPECT_EQ(platform::fromQString1252(action->text()), row.menuText);
                openMenuOf(Frame(), action);
                EXPECT_EQ(action->isEnabled(), expected) << "menu item";
                const int before = runs[row.id];
                action->trigger();
                EXPECT_EQ(runs[row.id] - before, expected ? 1 : 0) << "menu item";
            }
            for (const QKeyCombination& key : KeysOf(row)) {
                const int before = runs[row.id];
                pressKey(focus, key);
                EXPECT_EQ(runs[row.id] - before, expected ? 1 : 0) << "key " << key.toCombined();
            }
        }
    }
}

TEST_F(CommandsTest, FeaturesNotBuiltStayDisabledAndOwnCommandsRun)
{
    FillThree();
    // Served elsewhere and not given a handler here.
    for (int id : {57664, 57643})
        EXPECT_FALSE(Frame().isCommandEnabled(id)) << "command " << id;
    // The frame's own with dives, its dive tools, the view's printing, the options, and the
    // document's and the application's.
    for (int id : {57607, 57608, 57609, 57634, 57635, 32779, 32821, 32780, 32781, 32782, 59392,
                   59393, 32830, 32823, 32828, 32826, 32816, 32818, 32787, 32805, 32801, 32788,
                   32822, 32806, 32771, 32772, 32829, 32834, 32790, 32785, 32792, 32811,
                   32808, 57600, 57601, 57603, 57604, 57665, 32812, 32813, 32827})
        EXPECT_TRUE(Frame().isCommandEnabled(id)) << "command " << id;
    // The dive clipboard's paste and clear wait for copied dives.
    EXPECT_FALSE(Frame().isCommandEnabled(32819));
    EXPECT_FALSE(Frame().isCommandEnabled(32820));
    // Edit, new and paste wait for the dive edit dialog.
    EXPECT_FALSE(Frame().isCommandEnabled(32775));
    EXPECT_FALSE(Frame().isCommandEnabled(32777));
    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    EXPECT_TRUE(Frame().isCommandEnabled(32775));
    EXPECT_TRUE(Frame().isCommandEnabled(32777));
    // A handler given later enables the command.
    Frame().onCommand(57664, [] {});
    EXPECT_TRUE(Frame().isCommandEnabled(57664));
}

TEST_F(CommandsTest, ToolBarHoldsTheButtonsInOrderAndFollowsTheRules)
{
    FillThree();
    std::vector<int> ids;
    for (QAction* action : Frame().ToolBar()->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{57600, 57601, 57603, 0, 32775, 32777, 32806, 0, 57635, 57634,
                                      57637, 0, 57607, 0, 32781, 32788, 32808, 0, 32801, 32797,
                                      32796, 0, 57664, 0, 32835, 32836}));
    Frame().show();
    Frame().idleUpdate();
    EXPECT_TRUE(toolButton(Frame(), 57634)->isEnabled());
    EXPECT_FALSE(toolButton(Frame(), 57637)->isEnabled());
    Frame().sendCommand(57634);
    Frame().idleUpdate();
    EXPECT_FALSE(toolButton(Frame(), 57637)->isEnabled());  // still no dive edit dialog
    EXPECT_TRUE(toolButton(Frame(), 32781)->isEnabled());  // the profile window
    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    Frame().idleUpdate();
    EXPECT_TRUE(toolButton(Frame(), 57637)->isEnabled());
}

TEST_F(CommandsTest, BarsToggleAndShowTheirCheckMarks)
{
    Frame().show();
    QAction* toolBar = Frame().findMenuItem(59392);
    QAction* statusBar = Frame().findMenuItem(59393);
    openMenuOf(Frame(), toolBar);
    EXPECT_TRUE(toolBar->isChecked());
    EXPECT_TRUE(statusBar->isChecked());
    toolBar->trigger();
    statusBar->trigger();
    openMenuOf(Frame(), toolBar);
    EXPECT_FALSE(toolBar->isChecked());
    EXPECT_FALSE(statusBar->isChecked());
    EXPECT_TRUE(Frame().ToolBar()->isHidden());
    // The bar state is kept in the profile.
    Frame().onClose();
    const platform::IniProfile ini(platform::currentProfile());
    EXPECT_EQ(ini.getInt("Status", "ToolBar", 1), 0);
    EXPECT_EQ(ini.getInt("Status", "StatusBar", 1), 0);
}

} // namespace
