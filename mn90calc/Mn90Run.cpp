// The command line of mn90calc and its runs over one dive, the whole table or a list.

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

// ---------------------------------------------------------------------------------------
// _ArgMng: the program's arguments, searched by tag and consumed.

class _ArgMng {
public:
    _ArgMng(int argc, char **argv) : count(argc), args(argv), given(argc)
    {
        if (argv && argc > 0) {
            command = argv[0];
            for (int i = 1; i < argc; ++i)
                args[i - 1] = args[i];
            count = argc - 1;
        }
    }

    bool getCommand(std::string &out) const
    {
        if (!command) {
            out.clear();
            return false;
        }
        out = command;
        return true;
    }

    bool getTag(const char *tag)
    {
        int i = findLast(tag);
        if (i < 0)
            return false;
        remove(i, 1);
        return true;
    }

    bool getTaggedValue(const char *tag, std::string &value)
    {
        value.clear();
        int i = findLast(tag);
        if (i < 0 || i + 1 >= count)
            return false;
        value = args[i + 1];
        remove(i, 2);
        return true;
    }

private:
    int findLast(const char *tag) const
    {
        if (!args)
            return -1;
        for (int i = count - 1; i >= 0; --i)
            if (args[i] && std::string(args[i]) == tag)
                return i;
        return -1;
    }

    void remove(int at, int n)
    {
        for (int i = at; i + n < count; ++i)
            args[i] = args[i + n];
        count -= n;
    }

    int count;
    char **args;
    [[maybe_unused]] int given;
    const char *command = nullptr;
};

namespace {

// Longest word a list may hold; the rest of a longer word is dropped.
const size_t kMaxWord = 127;

// Reads the next blank-separated word. Returns false at the end of the input; atEnd tells
// whether the input ended right after the word.
bool readWord(std::istream &is, std::string &word, bool &atEnd)
{
    word.clear();
    int c = is.get();
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)))
        c = is.get();
    if (c == EOF)
        return false;
    while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
        if (word.size() < kMaxWord)
            word.push_back(static_cast<char>(c));
        c = is.get();
    }
    atEnd = c == EOF;
    return true;
}

// Inclusive range check. A converted value within rounding of a limit counts as on it:
// "-pa 1.1" gives 110000.00000000001 Pa, and 1.1 bar is an allowed pressure.
bool inside(double v, double lo, double hi)
{
    const double slack = 1e-12;
    return v >= lo - slack * std::fabs(lo) && v <= hi + slack * std::fabs(hi);
}

// Checks a depth and a time, writing the message of each one out of range.
bool diveInRange(double prof, double temps)
{
    bool ok = true;
    if (!inside(prof, _Mn90::prof_min, _Mn90::prof_max)) {
        std::cout << "\n         Erreur profondeur \n";
        ok = false;
    }
    if (!inside(temps, _Mn90::timx_min, _Mn90::timx_max)) {
        std::cout << "\n         Erreur temps \n";
        ok = false;
    }
    return ok;
}

// The line that stands in place of the report of a dive whose computation failed.
void printFailure(double prof, double temps)
{
    std::cout << "Erreur, la plongée Prof. " << prof << "m, t: " << temps / 60
              << "' ne peut pas être calculée" << std::endl;
}

} // namespace

// Computes every depth/time pair of a list: words "P<depth>", bottom times in minutes, and
// comment words starting with '#' or '!'. A pair that cannot be computed gets an error line
// instead of its summary; in table mode that stops the run, in list mode the run goes on and
// ends with the error status.
int mn90_run_list(std::istream &is, bool tableMode, const Mn90Options &o,
                  const std::string &command)
{
    double prof = 0, temps = 0;
    int n = 0;
    std::string word;
    bool atEnd = false;
    bool failed = false;
    while (readWord(is, word, atEnd)) {
        if (word[0] == 'P') {
            prof = std::ceil(std::atof(word.c_str() + 1));
            continue;
        }
        if (word[0] == '#' || word[0] == '!')
            continue;
        temps = std::ceil(std::atof(word.c_str()) * 60);
        if (atEnd)
            break;
        if (!diveInRange(prof, temps))
            return _Mn90::usage(command, 1);
        _Mn90 dive(prof, temps, o.alti, o.dens, o.gps, o.it, o.patm, o.vr, o.pcn2, o.deltap,
                   o.verbose, o.gnuplot);
        if (dive.process() != 0) {
            printFailure(prof, temps);
            if (tableMode)
                return -1;
            failed = true;
            continue;
        }
        dive.set_light_print(true);
        dive.light_print(std::cout);
        std::cout << std::endl;
        if (o.gnuplot) {
            ++n;
            createEmpty(numberedName(kDataFile, n));
            dive.print_gnuplot(n);
        }
    }
    return failed ? -1 : 0;
}

int mn90_main(int argc, char **argv)
{
    _ArgMng args(argc, argv);
    std::string command;
    args.getCommand(command);

    std::string vp, vt, va, vd, vit, vgps, vpa, vvr, vn2, vdp, vf;
    bool hasP = args.getTaggedValue("-p", vp);
    bool hasT = args.getTaggedValue("-t", vt);
    bool hasA = args.getTaggedValue("-a", va);
    bool hasD = args.getTaggedValue("-d", vd);
    bool hasIt = args.getTaggedValue("-it", vit);
    bool hasGps = args.getTaggedValue("-gps", vgps);
    bool hasPa = args.getTaggedValue("-pa", vpa);
    bool hasVr = args.getTaggedValue("-vr", vvr);
    bool hasN2 = args.getTaggedValue("-n2", vn2);
    bool hasDp = args.getTaggedValue("-dp", vdp);
    Mn90Options o;
    o.gnuplot = args.getTag("-gnuplot");
    o.verbose = args.getTag("-v");
    bool table = args.getTag("-mn90");
    bool hasF = args.getTaggedValue("-f", vf);

    if (hasA)
        o.alti = std::ceil(std::atof(va.c_str()));
    if (hasD)
        o.dens = std::ceil(std::atof(vd.c_str()) * 1000);
    if (hasGps) {
        size_t i = 0;
        while (i < vgps.size() && std::isspace(static_cast<unsigned char>(vgps[i])))
            ++i;
        o.gps = i < vgps.size()
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(vgps[i])))
                    : 0;
    }
    if (hasIt)
        o.it = std::floor(std::atof(vit.c_str()) * 3600);
    if (hasPa)
        o.patm = std::atof(vpa.c_str()) * 100000;
    if (hasVr)
        o.vr = std::atof(vvr.c_str()) / 60;
    if (hasN2) {
        double v = std::atof(vn2.c_str());
        if (v > 1 && v <= 100)
            v /= 100;
        o.pcn2 = v;
    }
    if (hasDp)
        o.deltap = std::atof(vdp.c_str());

    bool bad = false;
    auto check = [&bad](bool ok, const char *message) {
        if (!ok) {
            std::cout << message;
            bad = true;
        }
    };
    check(inside(o.alti, _Mn90::alti_min, _Mn90::alti_max), "\n         Erreur altitude \n");
    check(inside(o.dens, _Mn90::dens_min, _Mn90::dens_max), "\n         Erreur densité eau \n");
    if (hasGps)
        check(o.gps >= 'A' && o.gps <= 'P', "\n         Erreur gps \n");
    if (hasIt)
        check(inside(o.it, _Mn90::it_min, _Mn90::it_max), "\n         Erreur intervalle \n");
    check(hasGps == hasIt,
          "\n         Erreur: gps et intervalle doivent etre définis simultanment\n");
    check(inside(o.patm, _Mn90::patm_min, _Mn90::patm_max),
          "\n         Erreur pression atmosphérique \n");
    check(inside(o.vr, _Mn90::vr_min, _Mn90::vr_max), "\n         Erreur vitesse de remontée \n");
    check(inside(o.pcn2, _Mn90::pcn2_min, _Mn90::pcn2_max),
          "\n         Erreur % Azote de l'air respiré \n");
    check(inside(o.deltap, _Mn90::deltap_min, _Mn90::deltap_max),
          "\n         Erreur intervale hauteur de palier \n");
    if (bad)
        return _Mn90::usage(command, 1);

    if (o.gnuplot)
        createEmpty(kScriptFile);

    if (table) {
        std::istringstream values(_Mn90::mn90_values);
        if (!values) {
            std::cout << "Erreur, données non trouvées pour calculer la table....." << std::endl;
            return -1;
        }
        return mn90_run_list(values, true, o, command);
    }

    if (hasF) {
        std::ifstream list(vf, std::ios::in | std::ios::binary);
        // A folder opens for reading here, but its first read fails: it is no list file.
        if (!list || (list.peek(), list.bad())) {
            std::cout << "Erreur, fichier non trouvé: " << vf << std::endl;
            return -1;
        }
        int r = mn90_run_list(list, false, o, command);
        return r;
    }

    if (hasP && hasT) {
        double prof = std::ceil(std::atof(vp.c_str()));
        double temps = std::ceil(std::atof(vt.c_str()) * 60);
        if (!diveInRange(prof, temps))
            return _Mn90::usage(command, 1);
        _Mn90 dive(prof, temps, o.alti, o.dens, o.gps, o.it, o.patm, o.vr, o.pcn2, o.deltap,
                   o.verbose, o.gnuplot);
        if (dive.process() != 0) {
            printFailure(prof, temps);
            return -1;
        }
        dive.set_light_print(false);
        dive.print(std::cout);
        dive.set_light_print(true);
        dive.light_print(std::cout);
        std::cout << std::endl;
        if (o.gnuplot) {
            createEmpty(kDataFile);
            dive.print_gnuplot(0);
        }
        std::cout << kRule71;
        return 0;
    }

    return _Mn90::usage(command, 0);
}
