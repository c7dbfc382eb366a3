/*
 * Describes the commands in one constant table and answers lookups in it by id or by key. A row
 * joins the menu text, the place in the menus, the rule for enabling, the kind and up to two keys;
 * the toolbar and the popup order are separate lists that refer to ids and menu names. Nothing
 * here runs a command or applies its rule. MergeAllowed stands apart from the table: it reads the
 * current dive and the next from theLogbook and tells whether they can be joined.
 */
#include "mavix/frame/CommandTable.h"

#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"

#include <array>

namespace {

// Marks an unused key slot; CommandOfKey has to pass over it when it searches.
constexpr QKeyCombination kNone{};
constexpr QKeyCombination ctrl(Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); }
constexpr QKeyCombination alt(Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); }
constexpr QKeyCombination shift(Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); }
constexpr QKeyCombination plain(Qt::Key key) { return QKeyCombination(key); }

constexpr const char* kFile = "&Fichier";
constexpr const char* kEdit = "&Editer";
constexpr const char* kView = "&Affichage";
constexpr const char* kStats = "S&tatistique";
constexpr const char* kSearch = "Chercher";
constexpr const char* kExtras = "E&xtras";
constexpr const char* kHelp = "&?";
// The literal is split because a hex escape takes in every hex digit that follows, so the e after
// E9 would become part of it. Texts in the table are split likewise.
constexpr const char* kMulti = "&Presse-papier Multi-Plong\xE9" "es";

using R = EnableRule;
constexpr CommandKind P = CommandKind::Plain;
constexpr CommandKind C = CommandKind::Check;

// Fields are filled by position, so a change in the order of CommandEntry would shift them. The
// shortcut after the tab is only text: the key takes effect through the keys field, and the two
// must be changed together. Some keys appear only there, such as Ctrl+Insert for 57634. The fourth
// field names a submenu inside the popup. Ids and keys must stay unique, since the searches stop
// at the first hit.
const CommandEntry kCommands[] = {
    {57600, "&Nouveau\tStrg+N", kFile, nullptr, R::Always, P, {ctrl(Qt::Key_N), kNone}, false},
    {57601, "&Ouvrir...\tF3 / Strg+O", kFile, nullptr, R::Always, P, {plain(Qt::Key_F3), ctrl(Qt::Key_O)}, false},
    {57603, "&Sauvegarder\tF2 / Strg+S", kFile, nullptr, R::Always, P, {plain(Qt::Key_F2), ctrl(Qt::Key_S)}, false},
    {57604, "Sauvegarder co&mme...", kFile, nullptr, R::Always, P, {kNone, kNone}, false},
    {32836, "R\xE9ouvrir C&arnet actuel\tAlt+F5", kFile, nullptr, R::File, P, {alt(Qt::Key_F5), kNone}, false},
    {32787, "&Cr\xE9" "er s\xE9lection de fichiers", kFile, nullptr, R::Dives, P, {kNone, kNone}, true},
    {32822, "Export vers E&xcel", kFile, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32829, "&Import Citizen", kFile, nullptr, R::Always, P, {kNone, kNone}, false},
    {32834, "Import &Mares Guardian", kFile, nullptr, R::Always, P, {kNone, kNone}, false},
    {57607, "Imp&rimer...\tStrg+P", kFile, nullptr, R::Always, P, {ctrl(Qt::Key_P), kNone}, true},
    {57609, "App&er\xE7u avant Imp", kFile, nullptr, R::Always, P, {kNone, kNone}, false},
    {57606, "Config. Imprim&ante...", kFile, nullptr, R::Always, P, {kNone, kNone}, false},
    {57616, "Dernier &fichier", kFile, nullptr, R::Always, P, {kNone, kNone}, true},
    {57665, "&Quitter\tAlt+X", kFile, nullptr, R::Always, P, {alt(Qt::Key_X), kNone}, true},

    {57634, "&Copier dans presse-papier\tStrg+C", kEdit, nullptr, R::Dives, P, {ctrl(Qt::Key_C), ctrl(Qt::Key_Insert)}, false},
    {57637, "C&oller du presse-papier\tStrg+V", kEdit, nullptr, R::ClipboardFull, P, {ctrl(Qt::Key_V), shift(Qt::Key_Insert)}, false},
    {32818, "&Copier dans presse-papier", kEdit, kMulti, R::Dives, P, {kNone, kNone}, false},
    {32819, "C&oller du presse-papier", kEdit, kMulti, R::MultiClipboard, P, {kNone, kNone}, false},
    {32820, "&Vider presse-papier", kEdit, kMulti, R::MultiClipboard, P, {kNone, kNone}, false},
    {32806, "Lire donn\xE9" "es o&rdinateur\tF5", kEdit, nullptr, R::Always, P, {plain(Qt::Key_F5), kNone}, true},
    {32775, "&Editer plong\xE9" "e\tStrg+E", kEdit, nullptr, R::Dives, P, {ctrl(Qt::Key_E), kNone}, true},
    {32777, "&Ins\xE9rer nouvelle plong\xE9" "e\tF7", kEdit, nullptr, R::Always, P, {plain(Qt::Key_F7), kNone}, false},
    {57635, "Effa&cer plong\xE9" "e\tF8", kEdit, nullptr, R::Dives, P, {plain(Qt::Key_F8), shift(Qt::Key_Delete)}, false},
    {32779, "Num\xE9roter t&outes les plong\xE9" "es", kEdit, nullptr, R::Dives, P, {kNone, kNone}, true},
    {32821, "Num\xE9roter partie&llement", kEdit, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32780, "&Fuseau horaire", kEdit, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32826, "Remplir-rectifier plong\xE9" "e&s", kEdit, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32789, "&Donn\xE9" "es manuelles plong\xE9" "e", kEdit, nullptr, R::ManualProfile, P, {kNone, kNone}, true},
    {32790, "S\xE9parer &2 plong\xE9" "es", kEdit, nullptr, R::Split, P, {kNone, kNone}, false},
    {32791, "&Fusionner 2 plong\xE9" "es", kEdit, nullptr, R::Merge, P, {kNone, kNone}, false},

    {59392, "Barre des &Symboles", kView, nullptr, R::Always, C, {kNone, kNone}, false},
    {59393, "&Barre d'\xE9tat", kView, nullptr, R::Always, C, {kNone, kNone}, false},
    {32782, "&Apper\xE7u profil", kView, nullptr, R::Always, C, {kNone, kNone}, false},
    {32781, "&Profil de plong\xE9" "e\tF9", kView, nullptr, R::Dives, P, {plain(Qt::Key_F9), kNone}, true},
    {32788, "Vue liste de plong\xE9" "e\tAlt+T", kView, nullptr, R::Dives, P, {alt(Qt::Key_T), kNone}, false},
    {32828, "Donn\xE9" "es pays-conne&xion", kView, nullptr, R::Always, P, {kNone, kNone}, true},
    {32830, "Type d'ordinateurs", kView, nullptr, R::Always, P, {kNone, kNone}, false},

    {32808, "St&atistique\tF6", kStats, nullptr, R::Dives, P, {plain(Qt::Key_F6), kNone}, false},
    {32812, "Sta&tistique Sites", kStats, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32813, "Parte&naires", kStats, nullptr, R::Dives, P, {kNone, kNone}, false},
    {32827, "&Comportement mensuel", kStats, nullptr, R::Dives, P, {kNone, kNone}, false},

    {32801, "&Plong\xE9" "e\tStrg+F", kSearch, nullptr, R::Dives, P, {ctrl(Qt::Key_F), kNone}, false},
    {32796, "&Recherche avant", kSearch, nullptr, R::SearchForward, P, {kNone, kNone}, false},
    {32797, "R&echerche arri\xE8re", kSearch, nullptr, R::SearchBackward, P, {kNone, kNone}, false},
    {32805, "Recherche &avanc\xE9" "e", kSearch, nullptr, R::Dives, P, {kNone, kNone}, true},
    {32816, "&Chercher && Remplacer", kSearch, nullptr, R::Dives, P, {kNone, kNone}, false},

    {32784, "&Brevets et Certificats\tF1", kExtras, nullptr, R::DivesAndFile, P, {plain(Qt::Key_F1), kNone}, false},
    {32785, "&Inventaire \xE9quipement\tF10", kExtras, nullptr, R::Always, P, {plain(Qt::Key_F10), kNone}, false},
    {32792, "A&dresses\tF11", kExtras, nullptr, R::Always, P, {plain(Qt::Key_F11), kNone}, false},
    {32804, "&Voyages", kExtras, nullptr, R::DivesAndFile, P, {kNone, kNone}, false},
    {32811, "&Suivi Instructeur", kExtras, nullptr, R::Always, P, {kNone, kNone}, false},
    {32786, "&Pronostic", kExtras, nullptr, R::DivesAndFile, P, {kNone, kNone}, false},
    {32771, "&Calcul de plong\xE9" "e", kExtras, nullptr, R::Always, P, {kNone, kNone}, true},
    {32772, "D\xE9" "co", kExtras, nullptr, R::Always, P, {kNone, kNone}, false},
    {32835, "&Application externe\tStrg+F5", kExtras, nullptr, R::ExternProgram, P, {ctrl(Qt::Key_F5), kNone}, true},

    {57664, "Inf&o sur Mavix...", kHelp, nullptr, R::Always, P, {kNone, kNone}, false},
    {32823, "&Type d'ordinateurs reconnus", kHelp, nullptr, R::Always, P, {kNone, kNone}, false},
    {32824, "&Compatibilit\xE9", kHelp, nullptr, R::Always, P, {kNone, kNone}, false},

    // Undo has keys but no handler.
    {57643, nullptr, nullptr, nullptr, R::Never, P, {alt(Qt::Key_Backspace), ctrl(Qt::Key_Z)}, false},
};

// The rows use these same constants in their third field. kMulti is not listed because it is a
// submenu of kEdit, not a popup of its own.
constexpr const char* kPopups[] = {kFile, kEdit, kView, kStats, kSearch, kExtras, kHelp};

// A 0 stands between groups of buttons; it is not the id of a row, so FindCommand returns null for
// it. The other numbers are ids of rows above.
constexpr int kToolBar[] = {57600, 57601, 57603, 0, 32775, 32777, 32806, 0, 57635, 57634, 57637,
                            0, 57607, 0, 32781, 32788, 32808, 0, 32801, 32797, 32796, 0, 57664,
                            0, 32835, 32836};

} // namespace

std::span<const CommandEntry> CommandTable() { return kCommands; }

// Returns a pointer into the constant table, which the caller must not delete, or null for an
// unknown id.
const CommandEntry* FindCommand(int id)
{
    for (const CommandEntry& entry : kCommands)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// The whole combination has to match, modifiers included: F5 gives 32806, Alt+F5 32836 and Ctrl+F5
// 32835. The rule of the row is not looked at, so Alt+Backspace gives 57643 although its rule is
// Never; the caller has to check it. 0 means no command.
int CommandOfKey(QKeyCombination key)
{
    // Unused slots hold this very value; matched without a test, an empty key would give 57600,
    // whose second slot is unused.
    if (key == kNone)
        return 0;
    for (const CommandEntry& entry : kCommands)
        for (const QKeyCombination& k : entry.keys)
            if (k != kNone && k == key)
                return entry.id;
    return 0;
}

std::span<const int> ToolBarButtons() { return kToolBar; }

std::span<const char* const> MenuPopups() { return kPopups; }

bool MergeAllowed()
{
    const int count = theLogbook.m_diveCount;
    const int n = theLogbook.m_currentDive;
    // Dive numbers start at 1 and the partner is n + 1, so the last dive has none: with 5 dives, 4
    // can be paired with 5 but 5 is refused. The test must come before GetDive, or n + 1 could
    // point past the end.
    if (count < 1 || n < 1 || n >= count)
        return false;
    DiveRecord current;
    DiveRecord next;
    theLogbook.GetDive(current, n);
    theLogbook.GetDive(next, n + 1);
    const bool currentO2 = IsO2ComputerType(current.computerType) != 0;
    const bool nextO2 = IsO2ComputerType(next.computerType) != 0;
    // An O2-class dive is merged only with another O2-class dive (the merge joins their
    // 8-byte groups); then the rule of the other dives holds.
    if (currentO2 != nextO2)
        return false;
    // Both dives need raw data, and the interval is taken from the later dive. The kEmpty test
    // keeps a missing interval from passing as a number; 120 is still accepted, 121 is not.
    return current.rawLength > 0 && next.rawLength > 0 &&
           next.surfaceInterval != DiveRecord::kEmpty && next.surfaceInterval <= 120;
}
