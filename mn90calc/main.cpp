// mn90calc: MN90 decompression stops and repetitive group of one dive, of the whole
// table or of a list of depth/time pairs.
//
// Twelve nitrogen compartments follow Haldane's exponential law; a compartment asks for a
// stop while its tension over the surface pressure exceeds its critical supersaturation
// ratio. Everything inside is SI: metres, seconds, pascals, kg/m3.
//
// Build with MN90_NO_MAIN to reuse the model and the list reader without the entry point.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------
// _Palier: the stops found by one computation, raw (one per stop step) and merged by depth.

class _Palier {
public:
    _Palier() = default;

    void add(double depth, double seconds, int compartment);
    void close();
    static double sec_to_mn(double seconds, bool trace = false);

    bool light = false;

    friend std::ostream &operator<<(std::ostream &os, const _Palier &p);

private:
    std::vector<double> rawDepth;
    std::vector<double> rawSeconds;
    std::vector<int> rawCompartment;
    std::vector<double> depth;
    std::vector<double> seconds;
    std::vector<double> minutes;
    bool closed = false;
};

// ---------------------------------------------------------------------------------------
// _Mn90: one dive, its parameters and its computation.

class _Mn90 {
public:
    static const double g;
    static const double prof_min, prof_max;
    static const double timx_min, timx_max;
    static const double alti_min, alti_max;
    static const double dens_min, dens_max;
    static const double it_min, it_max;
    static const double patm_min, patm_max;
    static const double vr_min, vr_max;
    static const double pcn2_min, pcn2_max;
    static const double deltap_min, deltap_max;
    static const double def_alti, def_dens, def_patm, def_vr, def_pcn2, def_deltap;
    static const double T[12];
    static const double Csc[12];
    static const double tGps[17];
    static const char cGps[17];
    static const char mn90_values[];
    static const double k;

    _Mn90(double prof, double temps, double alti, double dens, char gps, double it,
          double patm, double vr, double pcn2, double deltap, bool verbose, bool plot);

    static double calcul_patm(double alti, double patm);
    static double calcul_ptot(double p0, double depth, double dens);
    static std::pair<double, double> Tissu(int i);
    double Gps2Sat(char letter) const;
    char Sat2Gps(double tension) const;

    bool calcul_majoration();
    bool calcul_etat_staturation(double t, double amb, const std::vector<double> &ti,
                                 std::vector<double> &tf, bool trace);
    bool calcul_prof_palier(const std::vector<double> &tn2, std::vector<int> &ctissu,
                            int &itissu, std::vector<double> &vprof, double &profmax);
    double calcul_temps_palier(double tn2, int i, double prof, bool *failed = nullptr);
    int process();

    void print(std::ostream &os);
    void light_print(std::ostream &os);
    void print_gnuplot(int n);
    void set_light_print(bool b) { palier.light = b; }

    static int usage(const std::string &command, int error, const _Mn90 *dive = nullptr);

private:
    double prof, temps, alti, dens;
    char gps;
    double it, patm, vr, pcn2, deltap;
    double majo = 0;
    double P0, Pf, T0, Tf;
    double tn2_120 = 0;
    _Palier palier;
    bool verbose, plot;
    double gpsTension[17];
    std::vector<std::pair<double, double>> courbe;

    // Set when the repetitive penalty has no defined value; process then fails.
    bool majoFailed = false;
};

const double _Mn90::g = 9.81;
const double _Mn90::prof_min = 0, _Mn90::prof_max = 100;
const double _Mn90::timx_min = 0, _Mn90::timx_max = 21600;
const double _Mn90::alti_min = 0, _Mn90::alti_max = 6500;
const double _Mn90::dens_min = 1000, _Mn90::dens_max = 1100;
const double _Mn90::it_min = 900, _Mn90::it_max = 43200;
const double _Mn90::patm_min = 10000, _Mn90::patm_max = 110000;
const double _Mn90::vr_min = 1.0 / 60, _Mn90::vr_max = 25.0 / 60;
const double _Mn90::pcn2_min = 0.1, _Mn90::pcn2_max = 0.85;
const double _Mn90::deltap_min = 1, _Mn90::deltap_max = 8;
const double _Mn90::def_alti = 0, _Mn90::def_dens = 1015, _Mn90::def_patm = 97000,
             _Mn90::def_vr = 0.25, _Mn90::def_pcn2 = 0.7903, _Mn90::def_deltap = 3;
const double _Mn90::T[12] = {300, 420, 600, 900, 1200, 1800, 2400, 3000, 3600, 4800, 6000, 7200};
const double _Mn90::Csc[12] = {2.72, 2.54, 2.38, 2.20, 2.04, 1.82,
                               1.68, 1.61, 1.58, 1.56, 1.55, 1.54};
const double _Mn90::tGps[17] = {0.80, 0.84, 0.89, 0.93, 0.98, 1.02, 1.07, 1.11, 1.16,
                                1.20, 1.24, 1.29, 1.33, 1.38, 1.42, 1.47, 1.51};
const char _Mn90::cGps[17] = "ABCDEFGHIJKLMNOP";
const double _Mn90::k = std::log(0.5);

// Every depth of the table with its bottom times in minutes.
const char _Mn90::mn90_values[] =
    "P6\t15 30 45 75 105 135 180 240 315 360 \n"
    "P8\t15 30 45 60 90 105 135 165 205 255 300 360 \n"
    "P10\t15 30 45 60 75 105 120 135 165 180 240 255 315 330 360 \t \n"
    "P12\t5 15 25 35 45 55 65 80 90 105 120 135 140 150 160 170 180 190 200 210 220 230 240 "
    "250 255 270 285 300 315 330 360 \n"
    "P15\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120  130 140 \n"
    "P18\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120 130 140 "
    "150 \n"
    "P20\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120 \n"
    "P22\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120 \n"
    "P25\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120 \n"
    "P28\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100 105 110 115 120 \n"
    "P30\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 \n"
    "P32\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 \n"
    "P35\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 \n"
    "P38\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 \n"
    "P40\t5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 \n"
    "P42\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P45\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P48\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P50\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P52\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P55\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P58\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P60\t5 10 15 20 25 30 35 40 45 50 55 60 \n"
    "P62\t5 10 15 \n"
    "P65\t5 10 15 \n";

namespace {

const char *const kRule71 =
    "-----------------------------------------------------------------------\n";
const char *const kDataFile = "//C/temp/mn90.dat";
const char *const kScriptFile = "//C/temp/mn90.plt";
const char *const kScriptDataFile = "C:\\temp\\mn90.dat";
const char *const kScriptFolder = "C:\\temp";

// A stop that never clears would keep the stop loop turning; no real dive comes near this.
const int kMaxStopSteps = 10000;

// Depth within a metre fraction counts as the same stop when merging.
const double kSameDepth = 0.0001;

std::string numberedName(const char *base, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s-%3.3d", base, n);
    return buf;
}

void createEmpty(const std::string &name)
{
    if (std::FILE *f = std::fopen(name.c_str(), "w"))
        std::fclose(f);
}

} // namespace

// ---------------------------------------------------------------------------------------

void _Palier::add(double d, double s, int compartment)
{
    if (closed)
        return;
    rawDepth.push_back(d);
    rawSeconds.push_back(s);
    rawCompartment.push_back(compartment);
}

void _Palier::close()
{
    if (closed || rawDepth.empty())
        return;
    depth.push_back(rawDepth[0]);
    seconds.push_back(rawSeconds[0]);
    for (size_t i = 1; i < rawDepth.size(); ++i) {
        if (std::fabs(rawDepth[i] - depth.back()) < kSameDepth) {
            seconds.back() += rawSeconds[i];
        } else {
            depth.push_back(rawDepth[i]);
            seconds.push_back(rawSeconds[i]);
        }
    }
    for (double s : seconds)
        minutes.push_back(sec_to_mn(s));
    closed = true;
}

double _Palier::sec_to_mn(double x, bool)
{
    // Whole minutes, rounded up: 61 s is 2 minutes, 120 s is 2 minutes. Worked in doubles so
    // that no value can overflow an integer.
    double c = std::ceil(x);
    double whole = std::trunc(c / 60);
    if (std::fmod(std::trunc(c), 60) > 0)
        whole += 1;
    if (whole == 0)
        whole = 0; // a short negative time gives minus zero, shown as "-0"
    return whole;
}

std::ostream &operator<<(std::ostream &os, const _Palier &p)
{
    if (p.light) {
        for (size_t i = 0; i < p.depth.size(); ++i)
            os << " | " << std::setw(3) << p.depth[i] << "m, " << std::setw(3) << p.minutes[i]
               << "'";
        os << " | ";
        return os;
    }
    if (p.rawDepth.empty()) {
        os << "----- Résumé des paliers ----------------------------------------------\n"
           << "      Pas de palier\n";
        return os;
    }
    os << "----- Résumé des paliers par tissu ------------------------------------\n";
    for (size_t i = 0; i < p.rawDepth.size(); ++i) {
        int c = p.rawCompartment[i];
        os << "Palier N°" << std::setw(3) << (i + 1) << std::setw(5) << p.rawSeconds[i]
           << " s à " << std::setw(3) << p.rawDepth[i] << " m "
           << "(tissu directeur: " << std::setw(3) << (c + 1) << " Période:" << std::setw(4)
           << (_Mn90::T[c] / 60) << ", Csc:" << std::setw(4) << _Mn90::Csc[c] << ")"
           << std::endl;
    }
    os << "----- Résumé des paliers ----------------------------------------------\n";
    for (size_t i = 0; i < p.depth.size(); ++i)
        os << "Palier N°" << std::setw(3) << (i + 1) << std::setw(4) << p.minutes[i]
           << " mn, " << std::setw(5) << p.seconds[i] << " s à " << std::setw(3) << p.depth[i]
           << " m " << std::endl;
    return os;
}

// ---------------------------------------------------------------------------------------

_Mn90::_Mn90(double prof_, double temps_, double alti_, double dens_, char gps_, double it_,
             double patm_, double vr_, double pcn2_, double deltap_, bool verbose_, bool plot_)
    : prof(prof_), temps(temps_), alti(alti_), dens(dens_), gps(gps_), it(it_), patm(patm_),
      vr(vr_), pcn2(pcn2_), deltap(deltap_), verbose(verbose_), plot(plot_)
{
    P0 = calcul_patm(alti, patm);
    Pf = calcul_ptot(P0, prof, dens);
    T0 = pcn2 * P0;
    Tf = pcn2 * Pf;
    // The group bounds come first: the repetitive penalty looks its letter up in them.
    for (int i = 0; i < 17; ++i)
        gpsTension[i] = tGps[i] * P0 / 100000;
    if (it > 0 && gps != 0)
        majoFailed = calcul_majoration();

    if (verbose) {
        std::ostream &os = std::cout;
        os << "----- Mn90 initialisation ---------------------------------------------\n";
        os << "init    prof : " << prof << std::endl;
        os << "init    time : " << temps << std::endl;
        os << "init    alti : " << alti << std::endl;
        os << "init    dens : " << dens << std::endl;
        os << "init    plot : " << (plot ? "Oui" : "Non") << std::endl;
        if (gps != 0)
            os << "init    gps  : " << gps << std::endl;
        if (it > 0)
            os << "init    it   : " << it << std::endl;
        if (majo > 0)
            os << "init    majo : " << majo << std::endl;
        os << "init    patm : " << patm << std::endl;
        os << "init      vr : " << vr << std::endl;
        os << "init    pcn2 : " << pcn2 << std::endl;
        os << "init    deltap : " << deltap << std::endl;
        os << "init      P0 : " << P0 << std::endl;
        os << "init      Pf : " << Pf << std::endl;
        os << "init      TO : " << T0 << std::endl;
        os << "init      Tf : " << Tf << std::endl;
    }
}

double _Mn90::calcul_patm(double alti, double patm)
{
    return patm - alti * patm / 10000;
}

double _Mn90::calcul_ptot(double p0, double depth, double dens)
{
    return p0 + depth * dens * 9.81;
}

std::pair<double, double> _Mn90::Tissu(int i)
{
    return {T[i], Csc[i]};
}

double _Mn90::Gps2Sat(char letter) const
{
    for (int i = 0; i < 16; ++i)
        if (cGps[i] == letter)
            return gpsTension[i + 1];
    return gpsTension[0];
}

char _Mn90::Sat2Gps(double tension) const
{
    double a = tension / 100000;
    if (a < gpsTension[0])
        return '+';
    for (int i = 0; i < 16; ++i)
        if (gpsTension[i] <= a && a < gpsTension[i + 1])
            return cGps[i];
    return '*';
}

bool _Mn90::calcul_majoration()
{
    double Ti = Gps2Sat(gps) * 100000;
    // The 120-minute compartment after the surface interval.
    double Tit = T0 - std::exp(k * it / 7200) * (T0 - Ti);
    if (verbose)
        std::cout << "majoration: 1) intervalle:" << it << "s, Tensions Ti:" << Ti
                  << ", Tf(sat):" << T0 << ", T(it):" << Tit << std::endl;
    // The bottom time that brings that compartment from T0 to Tit.
    double ratio = (Tf - Tit) / (Tf - T0);
    if (!(ratio > 0) || !std::isfinite(ratio))
        return true;
    double t = std::log(ratio) * 7200 / k;
    double tmn = _Palier::sec_to_mn(t);
    majo = tmn * 60;
    if (verbose)
        std::cout << "majoration: 2) intervalle:" << it << "s, Tension Ti:" << T0
                  << ", Tf:" << Tf << ", t(T(it),p):" << t << "s, tmn:" << tmn
                  << "mn, majo:" << majo << "s" << std::endl;
    return false;
}

bool _Mn90::calcul_etat_staturation(double t, double amb, const std::vector<double> &ti,
                                     std::vector<double> &tf, bool trace)
{
    if (trace)
        std::cout << "--------------------------------------------------------------- \n";
    if (ti.size() != 12) {
        if (trace)
            std::cout << "Erreur tn2t: tableau des tensions initiales mal dimmensionné\n";
        return true;
    }
    tf.assign(12, 0.0);
    for (int i = 0; i < 12; ++i) {
        tf[i] = amb - std::exp(k * t / T[i]) * (amb - ti[i]);
        if (trace)
            std::cout << "      tf[" << std::setw(2) << (i + 1) << "] = " << std::setw(7)
                      << tf[i] << "    T=" << std::setw(4) << (T[i] / 60)
                      << "      ti=" << std::setw(7) << ti[i]
                      << "    Tn2f à saturation=" << std::setw(7) << amb << std::endl;
    }
    return false;
}

bool _Mn90::calcul_prof_palier(const std::vector<double> &tn2, std::vector<int> &ctissu,
                               int &itissu, std::vector<double> &vprof, double &profmax)
{
    ctissu.clear();
    vprof.clear();
    profmax = 0;
    itissu = -1;
    double exact = 0;
    for (int i = 0; i < 12; ++i) {
        double ratio = tn2[i] / P0;
        if (verbose)
            std::cout << "      tn2[" << std::setw(2) << (i + 1) << "]/Pabs = " << std::setw(10)
                      << ratio << "    Csc=" << std::setw(5) << Csc[i] << std::endl;
        if (ratio > Csc[i]) {
            double e = (tn2[i] / Csc[i] - P0) / (dens * 9.81);
            double stop = (std::trunc(std::floor(e) / deltap) + 1) * deltap;
            if (verbose)
                std::cout << "                                                    "
                          << "tissu " << std::setw(2) << (i + 1) << ", palier à "
                          << std::setw(3) << stop << "m" << std::endl;
            ctissu.push_back(i);
            vprof.push_back(stop);
            if (stop > profmax) {
                profmax = stop;
                itissu = i;
                exact = e;
            }
        }
    }
    if (verbose && itissu >= 0)
        std::cout << "      verification: tn2[" << std::setw(2) << (itissu + 1)
                  << "]/Pabs(prof. exacte) = " << std::setw(10)
                  << (tn2[itissu] / calcul_ptot(P0, exact, dens)) << "    Csc=" << std::setw(5)
                  << Csc[itissu] << std::endl;
    return !vprof.empty();
}

double _Mn90::calcul_temps_palier(double tn2, int i, double prof_, bool *failed)
{
    if (failed)
        *failed = false;
    if (prof_ <= 0) {
        std::cout << "erreur calcul_temps_palier profondeur invalide:" << prof_ << std::endl;
        return 0;
    }
    double P = calcul_ptot(P0, prof_, dens);
    double tsat = pcn2 * P;
    double Pn = calcul_ptot(P0, prof_ - deltap, dens);
    double tmax = Csc[i] * Pn;
    if (verbose) {
        std::ostream &os = std::cout;
        os << "      Profondeur palier                                     : " << prof_
           << std::endl;
        os << "      Pression totale au palier                             : " << P << std::endl;
        os << "      Tension N2 à saturation au palier                     : " << tsat
           << std::endl;
        os << "      Profondeur palier suivant                             : " << prof_ - deltap
           << std::endl;
        os << "      Pression totale au palier suivant                     : " << Pn
           << std::endl;
        os << "      Tension N2 qui permet de passer au palier suivant     : " << tmax
           << std::endl;
        os << "      Tension N2 actuelle du tissu                          : " << tn2
           << std::endl;
    }
    // At this stop the compartment moves towards tsat. When tsat does not lie below the
    // tension allowed at the next stop, it never gets there: the logarithm has no argument
    // (ratio <= 0) or gives a negative time (ratio > 1), and no stop length exists.
    double ratio = (tsat - tmax) / (tsat - tn2);
    if (!(ratio > 0 && ratio <= 1)) {
        if (failed)
            *failed = true;
        return 0;
    }
    return std::ceil(std::log(ratio) * T[i] / k);
}

int _Mn90::process()
{
    if (majoFailed)
        return -1;
    std::vector<double> ti(12, T0);
    if (verbose)
        std::cout << "----- plongée  ";
    courbe.clear();
    courbe.emplace_back(0, 0);
    courbe.emplace_back(prof, 0);
    courbe.emplace_back(prof, temps);

    // Bottom.
    std::vector<double> s;
    if (calcul_etat_staturation(temps + majo, Tf, ti, s, verbose))
        return -1;

    // First stop.
    std::vector<int> tissus;
    std::vector<double> profs;
    int a = -1;
    double gstop = 0;
    if (calcul_prof_palier(s, tissus, a, profs, gstop) && verbose)
        std::cout << kRule71 << "Profondeur estimée du premier palier: " << gstop << "m"
                  << " tissu " << (a + 1) << std::endl;

    // Ascent to it, as one stay at the mean depth.
    double f = (prof - gstop) / vr;
    double d = std::ceil(f);
    if (verbose)
        std::cout << "Duree remontee:" << f << "s, " << d << "s (arondi) " << std::endl;
    double m = prof - (prof - gstop) / 2;
    double amb = pcn2 * calcul_ptot(P0, m, dens);
    if (verbose)
        std::cout << "----- remontée (" << d << " s) ";
    courbe.emplace_back(m, 0);
    courbe.emplace_back(m, d);
    std::vector<double> b;
    if (calcul_etat_staturation(d, amb, s, b, verbose))
        return -1;

    for (int step = 0; step < kMaxStopSteps; ++step) {
        int A = -1;
        double B = 0;
        if (!calcul_prof_palier(std::vector<double>(b), tissus, A, profs, B)) {
            if (verbose)
                std::cout << "----- Plus de palier \n";
            tn2_120 = b[11];
            palier.close();
            courbe.emplace_back(0, 0);
            return 0;
        }

        bool failed = false;
        double I = calcul_temps_palier(b[A], A, B, &failed);
        if (failed)
            return -1;
        palier.add(B, I, A);
        amb = pcn2 * calcul_ptot(P0, B, dens);
        if (verbose)
            std::cout << "----- palier (tissu:" << (A + 1) << ")";
        courbe.emplace_back(B, 0);
        courbe.emplace_back(B, I);
        if (calcul_etat_staturation(I, amb, std::vector<double>(b), b, verbose))
            return -1;

        // Climb to the next stop, at the pressure of the current one.
        int nextA = -1;
        double next = 0;
        if (calcul_prof_palier(b, tissus, nextA, profs, next) && B - next >= deltap) {
            double O = deltap / vr;
            double R = pcn2 * calcul_ptot(P0, B, dens);
            if (verbose)
                std::cout << "----- desat interpalier à " << B << "m, avec Tn2 sat: " << R
                          << " (" << calcul_ptot(P0, B, dens) << ")" << std::endl;
            courbe.emplace_back(B, 0);
            courbe.emplace_back(B, O);
            if (calcul_etat_staturation(O, R, std::vector<double>(b), b, verbose))
                return -1;
        }
    }
    return -1;
}

void _Mn90::print(std::ostream &os)
{
    os << "\n" << kRule71
       << "----- Parametres de la plongée ----------------------------------------\n";
    os << "      Profondeur: " << std::setw(4) << prof << " m" << std::endl;
    os << "      Duree     : " << std::setw(4) << (temps / 60) << " mn" << std::endl;
    os << "      Altitude  : " << std::setw(4) << alti << " m" << std::endl;
    os << "      Densité   : " << std::setw(6) << std::setprecision(4) << (dens / 1000)
       << " kg/l" << std::endl;
    os << "      Intervalle: " << std::setw(4) << (it > 0 ? it / 3600 : 12.0) << " h"
       << std::endl;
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
    if (gps != 0 && it > 0)
        os << "Majoration: " << std::setw(4) << (majo / 60) << "mn" << std::endl;

    os << palier << std::endl;

    os << "----- GPS -------------------------------------------------------------\n"
       << "Etat de staturation du tissu 120mn                 : " << (tn2_120 / 100000)
       << std::endl;
    os << "GPS : " << Sat2Gps(tn2_120) << std::endl;

    os << "----- Courbe de la plongée --------------------------------------------\n";
    double sum = 0;
    for (size_t i = 0; i < courbe.size(); ++i) {
        sum += courbe[i].second;
        os << "\t" << i << "\t" << std::setprecision(12) << (sum / 60) << "\t"
           << std::setprecision(12) << -courbe[i].first << std::endl;
    }
    os << kRule71;
}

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
    std::string data = n == 0 ? std::string(kDataFile) : numberedName(kDataFile, n);
    std::string scriptData =
        n == 0 ? std::string(kScriptDataFile) : numberedName(kScriptDataFile, n);

    if (plot) {
        if (std::FILE *f = std::fopen(data.c_str(), "a")) {
            double s = 0, deepest = 0, c4 = 0, c5 = 0;
            for (size_t i = 0; i < courbe.size(); ++i) {
                s += courbe[i].second;
                double y = -courbe[i].first;
                if (courbe[i].first > deepest)
                    deepest = courbe[i].first;
                // Two invisible points widen the automatic range around the dive.
                if (i == 0) {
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
    if (n < 2) {
        std::fprintf(p, "cd '%s'\n", kScriptFolder);
        std::fprintf(p, "set xlabel 'Temps de plongée'\n");
        std::fprintf(p, "set ylabel 'Profondeur de plongée'\n");
    }
    char title[128];
    std::snprintf(title, sizeof title, "%g m, %g mn", prof, temps / 60);
    // Line types are named: plotters of today no longer read a bare number after the style.
    std::fprintf(p, "plot '%s' using 1:2 t '%s' w l lt 3, '%s' using 4:5 notitle w p lt 0\n",
                 scriptData.c_str(), title, scriptData.c_str());
    std::fprintf(p, "pause -1\n\n");
    std::fclose(p);
}

int _Mn90::usage(const std::string &command, int error, const _Mn90 *)
{
    std::ostream &os = std::cout;
    const std::string opt = "                ";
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

// ---------------------------------------------------------------------------------------
// Options of a run and the list reader shared by -mn90 and -f.

struct Mn90Options {
    double alti = _Mn90::def_alti;
    double dens = _Mn90::def_dens;
    double it = 0;
    char gps = 0;
    double patm = _Mn90::def_patm;
    double vr = _Mn90::def_vr;
    double pcn2 = _Mn90::def_pcn2;
    double deltap = _Mn90::def_deltap;
    bool gnuplot = false;
    bool verbose = false;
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

#ifndef MN90_NO_MAIN
int main(int argc, char **argv)
{
    return mn90_main(argc, argv);
}
#endif
