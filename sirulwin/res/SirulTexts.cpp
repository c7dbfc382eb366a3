// The texts of SIRULWIN's windows in its five languages, compiled in: the settings window's
// menus, groups, labels, hints, radio items, work-load words and message-box translators,
// and the transfer dialog's captions and messages.
#include "sirulwin/res/SirulTexts.h"

#include <algorithm>

namespace {

// One text in all its languages. The form and key together name it; the key alone is not enough to
// say which window it belongs to.
struct Entry {
    const char* form;
    // Mostly a control and its property joined by a dot, with the item's number added for radio
    // items, as in "Units.Items.1". Texts that belong to no single control have a plain word, such
    // as "Timeout" or "VeryHigh".
    const char* key;
    // The position is the language index, the same one that kLanguageNames and the language byte
    // of the desktop record use. Too many texts in an entry do not compile, but too few do: the
    // missing ones become null pointers, so a new language needs a text in every entry.
    const char* text[kLanguageCount];  // English, Deutsch, Français, Español, Italiano
};

// Accented letters are written as single Latin-1 bytes, so \xE9 is é; such a byte before a plain
// letter is not valid UTF-8, and the texts must be decoded as Latin-1. A hexadecimal escape takes
// in every hex digit that follows, so the literal is split where the next letter is one of a to f:
// "donn\xE9" "es" stays é and then "es", while "\xFCsse" needs no split because s is no hex digit.
// In menu captions an ampersand marks the letter that serves as the access key.
const Entry kEntries[] = {
    {"TTransferWin", "Read", {"Read Data from Dive computer", "Daten vom Tauchcomputer lesen", "Lire les donn\xE9" "es de l'ordinateur", "Leer datos del ordenador", "Leggi"}},
    {"TTransferWin", "Write", {"Write Data to Dive computer", "Daten in Tauchcomputer schreiben", "\xC9" "crire donn\xE9" "es dans l'ordinateur", "Escribir datos en el ordenador", "Scrivi"}},
    {"TTransferWin", "Connect", {"Ferolink connected with COM", "Ferolink verbunden mit COM", "Ferolink connect\xE9 avec COM", "Ferolink conectado con COM", "Ferolink collegato con COM"}},
    {"TTransferWin", "EseNotFound", {"Ferolink not found! Check connections and Windows settings.", "Ferolink nicht gefunden! Pr\xFC" "fen Sie die Anschl\xFCsse und die Windows Einstellungen.", "Ferolink introuvable! Examiner les connexions et le Windows setup.", "Ferolink no encontrado! Examinar conexiones y Windows setup.", "Ferolink non trovato!"}},
    {"TTransferWin", "Timeout", {"Transfer cancelled to save battery capacity!", "\xDC" "bertragung unterbrochen um die Batterie zu schonen!", "Transfert interrompu pour \xE9" "conomiser les piles!", "Transmisi\xF3n cancelada para economizar bater\xED" "a", "Trasmissione interrotta per risparmiare batterie!"}},
    {"TTransferWin", "TransmErr", {"Communication error!", "Fehler bei Daten\xFC" "bertragung!", "Erreur durant transmission!", "Error de transmissi\xF3n!", "Errore durante trasmissione (Ferolink -> PC)"}},
    {"TTransferWin", "CommErr", {"Communication Error between Ferolink and Dive computer!", "Kommunikationsfehler zwischen Ferolink und Tauchcomputer!", "Erreur durant la transmission entre Ferolink et ordinateur de plong\xE9" "e!", "Error de transmissi\xF3n entre Ferolink y ordenador de buceo", "Errore durante transmissione fra Ferolink e Computer Subacqueo"}},
    {"TTransferWin", "WakeUp", {"Dive computer blocked! Perform Wakeup procedure!", "Tauchcomputer ist blockiert! Wecken ausf\xFChren!", "Ordinateur de plong\xE9" "e bloqu\xE9! Actionner R\xE9veiller!", "Ordenador de buceo bloqueado! Despertar!", "Svegliare!"}},
    {"TTransferWin", "Change", {"Dive computer has changed!Perform Read procedure first.", "Tauchcomputer hat gewechselt! Zuerst neu lesen!", "Ordinateur de plong\xE9" "e a chang\xE9!Lire premi\xE8rement.", "datos de ordenadores diferentes! Aceptar inmersi\xF3n desde nuevo ordenador?", "Dati provenienti da un diverso computer! Accetto immersioni dal nuovo computer?"}},
    {"TTransferWin", "InReset", {"Service necessary!", "Service n\xF6tig!", "Service n\xE9" "cessaire!", "Servicio necesario!", "Necessario controllo in Azienda!"}},
    {"TSr", "ActionsItem.Caption", {"&Dive Computer", "&Tauchcomputer", "&Ordinateur de plong\xE9" "e", "&Ordenador de buceo", "&Computer subacqueo"}},
    {"TSr", "ReadItem.Caption", {"&Read", "&Lesen", "&Lire", "&Leer", "&Leggi"}},
    {"TSr", "WriteItem.Caption", {"&Write", "&Schreiben", "&\xC9" "crire", "&Escribir", "&Scrivi"}},
    {"TSr", "WakeUpItem.Caption", {"Wake &up", "&Wecken", "&R\xE9veiller", "&Despertar", "S&vegliare"}},
    {"TSr", "PrintItem.Caption", {"&Print", "&Drucken", "Im&primer", "&Impresora", "St&ampa"}},
    {"TSr", "ExitItem.Caption", {"E&xit", "&Beenden", "&Quitter", "&Salir", "&Esci"}},
    {"TSr", "OptionsItem.Caption", {"&Options", "&Optionen", "Options", "&Opcions", "Opzioni"}},
    {"TSr", "Language.Caption", {"&Language", "&Sprache", "&Langue", "&Idioma", "Lingua"}},
    {"TSr", "InterfaceItem.Caption", {"&Serial Port", "S&chnittstelle", "&Connexion s\xE9rie", "&Puerto serie", "&Conn. seriale"}},
    {"TSr", "ReadBtn.Hint", {"", "Lesen", "Lire", "Leer", "Leggi"}},
    {"TSr", "WriteBtn.Hint", {"Write", "Schreiben", "\xC9" "crire", "Escribir", "Scrivi"}},
    {"TSr", "WakeUpBtn.Hint", {"Wake up", "Wecken", "R\xE9veiller", "Despertar", "Svegliare"}},
    {"TSr", "PrintBtn.Hint", {"Print", "Drucken", "Imprimer", "Imprimir", "Stampa"}},
    {"TSr", "Units.Caption", {"Unit system", "Einheit", "Unit\xE9s", "Unid. de medida", "Unit\xE0 di misura"}},
    {"TSr", "Units.Items.0", {"Metric", "Metrisch", "m\xE9trique", "M\xE9trico", "Metrico"}},
    {"TSr", "Units.Items.1", {"Imperial", "Imperial", "anglo-sax.", "Imperial", "Anglosassone"}},
    {"TSr", "Buzzer.Caption", {"Buzzer", "Piepser", "Sonnerie", "Alarma", "Alarme sonoro"}},
    {"TSr", "Buzzer.Items.0", {"Off", "Aus", "d\xE9" "clench\xE9" "e", "Desconectar", "Spento"}},
    {"TSr", "Buzzer.Items.1", {"On", "Ein", "enclench\xE9" "e", "Conectar", "Acceso"}},
    {"TSr", "BreathBox.Caption", {"Breath settings", "Atmungs-Einstellungen", "Configuration de la respiration", "Configuraci\xF3n de la respiraci\xF3n", "Configurazione de la respirazione"}},
    {"TSr", "lRes.Caption", {"Tank reserve", "Reservedruck", "r\xE9serve bloc", "Res. de aire", "Riserva"}},
    {"TSr", "lLung.Caption", {"Breath warning", "Atemwarnung", "arvertiss. respir.", "Alarma respir.", "Allarme affanno"}},
    {"TSr", "insens.Caption", {"insens.", "unempf.", "insens.", "insens.", "insens."}},
    {"TSr", "insens1.Caption", {"insens.", "unempf.", "insens.", "insens.", "insens."}},
    {"TSr", "sens.Caption", {"sensitive", "empf.", "sensible", "sensible", "sensibile"}},
    {"TSr", "sens1.Caption", {"sensitive", "empf.", "sensible", "sensible", "sensibile"}},
    {"TSr", "NitroxBox.Caption", {"Nitrox settings", "Nitrox-Einstellungen", "Configuration du nitrox", "Configuraci\xF3n del nitrox", "Configurazione del Nitrox"}},
    {"TSr", "ltIniO2.Caption", {"Premix reset after", "Premix r\xFC" "cksetzen", "pr\xE9mix initial apr\xE8s", "Premix inicial", "Met. indiet. il premix"}},
    {"TSr", "SCRBox.Caption", {"SCR settings", "SCR-Einstellungen", "Configuration du SCR", "Configuraci\xF3n del SCR", "Configurazione del SCR"}},
    {"TSr", "WorkLoad.Caption", {"Work load (vvO2 max)", "Belastung  (vvO2 max)", "Charge de travail (vvO2 max)", "Consum (vvO2 max)", "Lavoro (vvO2 max)"}},
    {"TSr", "lSens.Caption", {"Sensitivity", "Empfindlichkeit", "sensibilit\xE9", "Sensibilidad", "Sensibilt\xE0"}},
    {"TSr", "Dosage.Caption", {"Dosage", "Dosierung", "Dosage", "Dosis", "Dosage"}},
    {"TSr", "Battery.Caption", {"Battery", "Batterie", "batterie", "Bater\xED" "a", "Batterie"}},
    {"TSr", "lDives.Caption", {"Dives", "Anz. TG", "plong\xE9" "es", "Inmers.", "Immers."}},
    {"TSr", "VeryHigh", {"very high", "sehr hoch", "tr\xE8s \xE9lev\xE9" "e", "muy alto", "molto alto"}},
    {"TSr", "High", {"high", "hoch", "\xE9lev\xE9" "e", "alto", "alto"}},
    {"TSr", "Medium", {"medium", "mittel", "moyenne", "medio", "mezzo"}},
    {"TSr", "Low", {"low", "tief", "faible", "baso", "basso"}},
    {"TSr", "ErrButton.Caption", {"Error", "Fehler", "Erreur", "Error", "Errore"}},
    {"TSr", "ErrButton.Ok", {"OK", "OK", "OK", "OK", "OK"}},
    {"TSr", "WarnButton.Caption", {"Warning", "Warnung", "Avertissement", "Advertencia", "Avviso"}},
    {"TSr", "WarnButton.Ok", {"OK", "OK", "OK", "OK", "OK"}},
    {"TSr", "InfoButton.Caption", {"Information", "Information", "Information", "Informaci\xF3n", "Informazione"}},
    {"TSr", "InfoButton.Ok", {"OK", "OK", "OK", "OK", "OK"}},
};

} // namespace

// These names serve two purposes: they are what LanguageName gives out, and they are the language
// keys under which SirulTexts stores the texts. Changing a spelling here therefore also changes
// the name by which a caller must ask for that language's texts. They are Latin-1 like the table,
// and their order must match the columns of the entries.
const char* const kLanguageNames[kLanguageCount] = {"English", "Deutsch", "Fran\xE7" "ais", "Espa\xF1" "ol", "Italiano"};

// The way back from LanguageIndex: for an index in range, turning it into a name and back gives
// the same index.
std::string LanguageName(int index)
{
    // Both ends are checked before the array is read, so -1 or 7 gives "English" instead of
    // reading outside it.
    return kLanguageNames[index >= 0 && index < kLanguageCount ? index : 0];
}

// Gives the position of a language's name, to be used as an index into the columns of the table.
int LanguageIndex(std::string_view name)
{
    // Compares the characters, not the pointers, and needs an exact match: "deutsch" is not found,
    // and neither is "Français" in UTF-8, where the ç takes two bytes instead of the single E7.
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kLanguageNames[i])
            return i;
    // An unknown or empty name counts as English. The result is the same as for "English" itself,
    // so a caller that must notice an unknown name has to check it separately.
    return 0;
}

// Builds the whole collection anew on each call, from the constant table alone, so a caller that
// needs the texts often does better to keep the result.
platform::LanguageTexts SirulTexts()
{
    platform::LanguageTexts texts;
    // One index picks both the language's name and the column of the entry, which keeps each text
    // under its own language. For language 1 the entry "TSr", "ReadItem.Caption" is stored under
    // "Deutsch" as "&Lesen". Each entry is set once for every language, also where the texts are
    // equal, as with "OK", so looking one up needs no fallback to another language.
    for (int language = 0; language < kLanguageCount; ++language)
        for (const Entry& e : kEntries)
            texts.set(kLanguageNames[language], e.form, e.key, e.text[language]);
    return texts;
}
