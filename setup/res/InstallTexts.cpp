/*
 * Holds the installer's texts as one table row per language and turns them into the LanguageTexts
 * that the language pack takes. makeTexts files each text under its language, the form name
 * TInstall and a key. Keys such as "InstallBtn.Caption" name a property of a control, while plain
 * ones such as "Copying" name messages.
 */
#include "setup/res/InstallTexts.h"

namespace {

// The rows of kColumns are filled by position, so a new member needs a text at the same place in
// every row; a text left out in the middle would shift the later ones without a compile error.
// Accented letters are single bytes written as hex escapes. Such an escape takes in every hex
// digit that follows, which is why "Cr\xE9" "ation" is split before its "a".
struct LanguageColumn {
    const char* caption;
    const char* lang;
    const char* folder;
    const char* install;
    const char* cancel;
    const char* copying;
    // Has the same text as creatingGrp in all five rows, but is stored under a key of its own, so
    // the two can be changed apart.
    const char* creatingDsk;
    const char* creatingGrp;
    const char* complete;
    const char* notComplete;
    const char* readme;
    const char* info;
    const char* installed;  // the programs are in the folder (%s) though the rest failed
};

// As the window was designed, typos included.
constexpr LanguageColumn kColumns[] = {
    {" Kovena/Sirula Installation", "Language", "Folder", "Install", "Cancel", "Copying the file",
     "Creating group files", "Creating group files", "Installation successful", "Installation incomplete",
     "Additional information about Kovena Version 2.10:", "Information", "The programs are installed in %s."},
    {"Kovena/Sirula Installation", "Sprache", "Ordner", "Installieren", "Abbruch", "Kopiere Datei",
     "Erzeuge Programmgruppe", "Erzeuge Programmgruppe", "Installation erfolgreich", "Installation nicht komplett",
     "Erg\xE4nzungen zu Kovena Version 2.10:", "Information", "Die Programme sind in %s installiert."},
    {"Installation Kovena/Sirula", "Langue", "R\xE9pertoire", "Installer", "Annuler", "Copier le fichier",
     "Cr\xE9" "ation du groupe", "Cr\xE9" "ation du groupe", "Installation avec succ\xE8s", "Installation incompl\xE8te",
     "Compl\xE9ments pour Kovena version 2.10:", "Information", "Les programmes sont install\xE9s dans %s."},
    {"Instalar Kovena/Sirula", "Idioma", "Carpeta", "Instalar", "Cancelar", "Copiar el fichero",
     "Creati\xF3n del grupo", "Creati\xF3n del grupo", "Instalaci\xF3n completa", "Instalaci\xF3n incompleta",
     "Informaci\xF3n adicional sobre Kovena Versi\xF3n 2.10:", "Informaci\xF3n",
     "Los programas est\xE1n instalados en %s."},
    {"Installazione Kovena/Sirula", "Lingua", "Folder", "Installare", "Cancella", "Sto copiando il file",
     "Sto creando il gruppo programmi", "Sto creando il gruppo programmi", "Installatione effettuata con successo",
     "Installatione incompleta", "Informazioni addizionali su Sirula Versione 2.10:", "Informazioni",
     "I programmi sono installati in %s."},
};

platform::LanguageTexts makeTexts()
{
    platform::LanguageTexts texts;
    // Row i belongs to kInstallLanguages[i]: both must have the same order, and there must be a
    // row for each language, as the index is not checked.
    for (std::size_t i = 0; i < kInstallLanguages.size(); ++i) {
        const LanguageColumn& c = kColumns[i];
        auto set = [&](const char* key, const char* text) { texts.set(kInstallLanguages[i], "TInstall", key, text); };
        set(".Caption", c.caption);
        set("Lang.Caption", c.lang);
        set("GroupBox1.Caption", c.folder);
        set("InstallBtn.Caption", c.install);
        set("BitBtn1.Caption", c.cancel);
        // The error box's one button reads as the window's Cancel.
        set("MError.Cancel", c.cancel);
        set("Copying", c.copying);
        set("CreatingDsk", c.creatingDsk);
        set("CreatingGrp", c.creatingGrp);
        set("Complete", c.complete);
        set("NotComplete", c.notComplete);
        set("Readme", c.readme);
        set("Info", c.info);
        set("Installed", c.installed);
    }
    return texts;
}

} // namespace

const platform::LanguageTexts& InstallTexts()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const platform::LanguageTexts texts = makeTexts();
    return texts;
}
