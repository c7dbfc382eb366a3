// The reports of a dive, its gnuplot files and the usage text.

#include "Mn90.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace mn90files;

// Turns a computed dive into text: a full report, a one-line summary, gnuplot input and the help.
// The report and the summary both stream the stop list, and its light flag picks the layout, so
// the flag has to be set before the matching print call. Stored values are in seconds, pascals,
// metres per second and fractions, and are converted to minutes, bar, metres per minute and
// percent only while printing. The gnuplot writer appends to its files, so the caller empties them
// beforehand.
std::ostream &operator<<(std::ostream &os, const _Palier &p)
{
    // The compact form stays on the current line and lists just the merged stops. With no stop at
    // all, it still prints the closing bar.
    if (p.light) {
        for (size_t i = 0; i < p.depth.size(); ++i)
            os << " | " << std::setw(3) << p.depth[i] << "m, " << std::setw(3) << p.minutes[i]
               << "'";
        os << " | ";
        return os;
    }
    // The per-tissue list decides whether there was a stop; when it is empty, the merged list is
    // not looked at.
    if (p.rawDepth.empty()) {
        os << "----- Résumé des paliers ----------------------------------------------\n"
           << "      Pas de palier\n";
        return os;
    }
    os << "----- Résumé des paliers par tissu ------------------------------------\n";
    for (size_t i = 0; i < p.rawDepth.size(); ++i) {
        // The stored compartment counts from 0 and indexes T and Csc directly, while the reader
        // sees it counted from 1: compartment 4 prints as tissue 5. T is kept in seconds, hence
        // the division by 60 for the period.
        int c = p.rawCompartment[i];
        os << "Palier N°" << std::setw(3) << (i + 1) << std::setw(5) << p.rawSeconds[i]
           << " s à " << std::setw(3) << p.rawDepth[i] << " m "
           << "(tissu directeur: " << std::setw(3) << (c + 1) << " Période:" << std::setw(4)
           << (_Mn90::T[c] / 60) << ", Csc:" << std::setw(4) << _Mn90::Csc[c] << ")"
           << std::endl;
    }
    os << "----- Résumé des paliers ----------------------------------------------\n";
    // depth sets the number of rows, and minutes and seconds are read at the same index, so both
    // need at least as many entries. The two columns give the same stop in two units.
    for (size_t i = 0; i < p.depth.size(); ++i)
        os << "Palier N°" << std::setw(3) << (i + 1) << std::setw(4) << p.minutes[i]
           << " mn, " << std::setw(5) << p.seconds[i] << " s à " << std::setw(3) << p.depth[i]
           << " m " << std::endl;
    return os;
}

void _Mn90::print(std::ostream &os)
{
    os << "\n" << kRule71
       << "----- Parametres de la plongée ----------------------------------------\n";
    os << "      Profondeur: " << std::setw(4) << prof << " m" << std::endl;
    os << "      Duree     : " << std::setw(4) << (temps / 60) << " mn" << std::endl;
    os << "      Altitude  : " << std::setw(4) << alti << " m" << std::endl;
    // setprecision stays in force on the stream, unlike setw, which covers one item. The lines
    // below therefore also print four significant digits: 101325 Pa comes out as 1.013 bar.
    os << "      Densité   : " << std::setw(6) << std::setprecision(4) << (dens / 1000)
       << " kg/l" << std::endl;
    // An interval of zero or less means no previous dive and is shown as 12 h.
    os << "      Intervalle: " << std::setw(4) << (it > 0 ? it / 3600 : 12.0) << " h"
       << std::endl;
    // A group outside A to P, including the 0 that stands for none, is shown as a blank, so no
    // control character reaches the output.
    bool letter = gps >= 'A' && gps <= 'P';
    os << "      GPS prec. : " << std::setw(4) << (letter ? gps : ' ') << std::endl;
    os << "      P. Atm.   : " << std::setw(4) << (patm / 100000) << " bar" << std::endl;
    os << "      Vr        : " << std::setw(4) << (vr * 60) << " m/mn" << std::endl;
    os << "      %N2       : " << std::setw(4) << (pcn2 * 100) << " %" << std::endl;
    os << "      delta P.  : " << std::setw(4) << deltap << " m" << std::endl;
    os << std::endl;

    if (gps != 0)
        os << "Gps       : " << std::setw(4) << gps << std::endl;
    if (it > 0)
        os << "Intervalle: " << std::setw(4) << (it / 60) << "mn" << std::endl;
    // The added time depends on both the previous group and the interval, so it is shown only when
    // the two are present.
    if (gps != 0 && it > 0)
        os << "Majoration: " << std::setw(4) << (majo / 60) << "mn" << std::endl;

    os << palier << std::endl;

    os << "----- GPS -------------------------------------------------------------\n"
       << "Etat de staturation du tissu 120mn                 : " << (tn2_120 / 100000)
       << std::endl;
    os << "GPS : " << Sat2Gps(tn2_120) << std::endl;

    os << "----- Courbe de la plongée --------------------------------------------\n";
    // Each curve entry holds a depth and the duration of its step, so elapsed time is the running
    // sum. Durations of 60 and 120 s give rows at 1 and 3 minutes. Depth is negated so that the
    // curve goes downwards.
    double sum = 0;
    for (size_t i = 0; i < courbe.size(); ++i) {
        sum += courbe[i].second;
        os << "\t" << i << "\t" << std::setprecision(12) << (sum / 60) << "\t"
           << std::setprecision(12) << -courbe[i].first << std::endl;
    }
    os << kRule71;
}

// Writes the summary without a final newline; the callers end the line themselves. The precision
// of 9 set for the density also applies to the values after it, down to the tissue saturation in
// brackets.
void _Mn90::light_print(std::ostream &os)
{
    os << "Prof." << std::setw(3) << prof << "m, t:" << std::setw(4) << (temps / 60) << "', ";
    if (gps != 0 && it > 0)
        os << "GPS:" << std::setw(1) << gps << ", it:" << std::setw(4) << (it / 60) << "', "
           << ", majo:" << std::setw(4) << (majo / 60) << "', ";
    os << "A." << std::setw(5) << alti << "m, ro:" << std::setprecision(9) << std::setw(6)
       << (dens / 1000) << "kg/l ";
    os << "Patm." << std::setw(5) << (patm / 100000) << "b, Vr:" << std::setw(2) << (vr * 60)
       << "m/mn, N2%:" << std::setw(2) << (pcn2 * 100) << ", Dp:" << std::setw(3) << deltap
       << "m, ";
    os << palier;
    os << " GPS: " << Sat2Gps(tn2_120) << " (" << (tn2_120 / 100000) << ")";
}

void _Mn90::print_gnuplot(int n)
{
    // Number 0 is the single dive and uses the plain names; dives of a list count from 1 and get
    // numbered names. Two names are built for the same points: data is the path opened here,
    // scriptData the one written into the script, which first changes to its own folder.
    std::string data = n == 0 ? std::string(kDataFile) : numberedName(kDataFile, n);
    std::string scriptData =
        n == 0 ? std::string(kScriptDataFile) : numberedName(kScriptDataFile, n);

    // Without the plot flag no points are written, yet the script part below still runs. A data
    // file that cannot be opened is likewise skipped without stopping the script.
    if (plot) {
        if (std::FILE *f = std::fopen(data.c_str(), "a")) {
            double s = 0, deepest = 0, c4 = 0, c5 = 0;
            for (size_t i = 0; i < courbe.size(); ++i) {
                s += courbe[i].second;
                double y = -courbe[i].first;
                // The maximum is updated before the last row is handled, so it covers the whole
                // curve by the time the lower corner is computed.
                if (courbe[i].first > deepest)
                    deepest = courbe[i].first;
                // Two invisible points widen the automatic range around the dive.
                if (i == 0) {
                    // The corners lie one minute and one metre outside the curve. A dive to 20 m
                    // that starts at 0 and ends at 30 minutes gets (-1, 1) and (31, -21). Rows
                    // between them repeat the first corner, which adds nothing to the range.
                    c4 = s / 60 - 1;
                    c5 = 1;
                } else if (i == courbe.size() - 1) {
                    c4 = s / 60 + 1;
                    c5 = -deepest - 1;
                }
                std::fprintf(f, "%g\t%g\t%d\t%g\t%g\n", s / 60, y, static_cast<int>(i), c4, c5);
            }
            std::fprintf(f, "\n");
            std::fclose(f);
        }
    }

    std::FILE *p = std::fopen(kScriptFile, "a");
    if (!p)
        return;
    // The script is shared by all dives of a run, so the folder change and axis labels are written
    // just once, by the single dive (0) or the first of a list (1).
    if (n < 2) {
        std::fprintf(p, "cd '%s'\n", kScriptFolder);
        std::fprintf(p, "set xlabel 'Temps de plongée'\n");
        std::fprintf(p, "set ylabel 'Profondeur de plongée'\n");
    }
    char title[128];
    // The title shows whole values without decimals, such as "20 m, 40 mn"; snprintf cuts it to
    // the buffer if it is ever longer.
    std::snprintf(title, sizeof title, "%g m, %g mn", prof, temps / 60);
    // Line types are named: plotters of today no longer read a bare number after the style.
    std::fprintf(p, "plot '%s' using 1:2 t '%s' w l lt 3, '%s' using 4:5 notitle w p lt 0\n",
                 scriptData.c_str(), title, scriptData.c_str());
    // A pause of -1 makes gnuplot wait for a key, so each plot stays visible before the next
    // replaces it.
    std::fprintf(p, "pause -1\n\n");
    std::fclose(p);
}

// Prints the help on standard output, even after an error, and returns the exit status: error 1
// gives -1 and error 0 gives 0, so a caller can return the result directly. The limits and
// defaults come from the same constants that the argument checks use, scaled to the units typed by
// the user.
int _Mn90::usage(const std::string &command, int error, const _Mn90 *)
{
    std::ostream &os = std::cout;
    const std::string opt = "                ";
    // Deeper indent for second lines, which puts them under the description instead of the option
    // name.
    const std::string cont = "                             ";
    os << "MN90:\n";
    os << "   usage: " << command << std::endl;
    os << opt << "-mn90      : calcul de la table mn90 complète (-p et -t n'ont alors pas de "
                 "signification)\n";
    os << opt << "-f fichier : calcul de la table mn90 pour tous les couples de valeurs "
                 "(Profondeur/Temps)\n";
    os << cont << "défini dans le fichier (-p et -t n'ont alors pas de signification)\n";
    os << opt << "-p prof    : profondeur en m (paramètre obligatoire si -mn90 ou -f non définis) \n";
    os << cont << "valeurs possibles (" << prof_min << " à " << prof_max << ")\n";
    os << opt << "-t temps   : temps en mn (paramètre obligatoire si -mn90 ou -f non définis)\n";
    os << cont << "valeurs possibles (" << timx_min / 60 << "' à " << timx_max / 60 << "')\n";
    os << opt << "-a alti    : altitude en m  (" << def_alti << "m par défaut)\n";
    os << cont << "valeurs possibles (" << alti_min << " à " << alti_max << ")\n";
    os << opt << "-d dens    : densité de l'eau en Kg/l (" << def_dens / 1000
       << "kg/l par défaut)\n";
    os << cont << "valeurs possibles (" << dens_min / 1000 << " à " << dens_max / 1000 << ")\n";
    os << opt << "-it itv    : intervalle pour une sucessive en h (ex: 1h15' = 1.25, 2h30' = 2.5)\n";
    os << cont << "defaut: première plongée, valeurs possibles (" << it_min / 3600 << " à "
       << it_max / 3600 << ")\n";
    os << opt << "-gps gps   : lettre GPS de la plongée précédente\n";
    os << cont << "defaut: première plongée, valeurs possibles (" << cGps[0] << " à " << cGps[15]
       << ")\n";
    os << opt << "-pa patm   : pression atmosphérique au niveau de la mer (ou en altitude en "
                 "donnant une altitude=0.) en bars\n";
    os << cont << "defaut:" << def_patm / 100000 << ", valeurs possibles (" << patm_min / 100000
       << " à " << patm_max / 100000 << ")\n";
    os << opt << "-vr vr     : vitesse de remontée utilisée pour le calcul\n";
    os << cont << "defaut:" << def_vr * 60 << "m/mn, valeurs possibles (" << vr_min * 60
       << " à " << vr_max * 60 << ")\n";
    os << opt << "-n2 pcN2   : pourcentage (%) d'azote dans l'air respiré (ex: 0.79, 0.8 ou 79, "
                 "80 )\n";
    os << cont << "defaut:" << def_pcn2 * 100 << "%, valeurs possibles (" << pcn2_min * 100
       << " à " << pcn2_max * 100 << ")\n";
    os << opt << "-dp        : hauteurs entre les paliers sucessifs en m\n";
    os << cont << "defaut:" << def_deltap << "m, valeurs possibles (" << deltap_min << " à "
       << deltap_max << ")\n";
    os << opt << "-gnuplot   : creation d'un fichier de points dans " << kScriptDataFile
       << " pour les tracés avec gnuplot ou un autre outils graphique\n";
    os << opt << "-v         : mode verbeux...\n";
    os << "\n";
    os << "Exemple de contenu d'un fichier de couple Profondeur/Temps\n\n";
    os << "!\n"
       << "! Commentaires\n"
       << "!\n";
    os << "P15\t15 30 45 70 100 120\n"
       << "P22\t15 30 45 60 90\n"
       << "P32\t15 30 45\n";
    os << "\n";
    return -error;
}
