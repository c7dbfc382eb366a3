// The computation of one dive: the model's tables and limits, the stop list, the dive
// simulation.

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

// Simulates one dive on twelve nitrogen compartments and derives the stops its ascent needs. The
// constructor turns altitude into surface pressure, sets the start and bottom tensions and, for a
// repetitive dive, an extra bottom time. process then loads the compartments at the bottom, brings
// them up to the first stop and alternates between finding the deepest stop asked for and staying
// there, until no compartment asks for one. Stops gather in palier, the profile in courbe, and the
// last compartment's final tension in tn2_120. Tensions are in pascals, except gpsTension, which
// is in units of 100000 Pa.
const double _Mn90::g = 9.81;
const double _Mn90::prof_min = 0, _Mn90::prof_max = 100;
const double _Mn90::timx_min = 0, _Mn90::timx_max = 21600;
const double _Mn90::alti_min = 0, _Mn90::alti_max = 6500;
const double _Mn90::dens_min = 1000, _Mn90::dens_max = 1100;
const double _Mn90::it_min = 900, _Mn90::it_max = 43200;
const double _Mn90::patm_min = 10000, _Mn90::patm_max = 110000;
// Metres per second: the range is 1 to 25 m/min, and the default of 0.25 is 15 m/min. The value
// divides a depth to give an ascent time, so it must stay above 0.
const double _Mn90::vr_min = 1.0 / 60, _Mn90::vr_max = 25.0 / 60;
const double _Mn90::pcn2_min = 0.1, _Mn90::pcn2_max = 0.85;
const double _Mn90::deltap_min = 1, _Mn90::deltap_max = 8;
const double _Mn90::def_alti = 0, _Mn90::def_dens = 1015, _Mn90::def_patm = 97000,
             _Mn90::def_vr = 0.25, _Mn90::def_pcn2 = 0.7903, _Mn90::def_deltap = 3;
// Half-times in seconds, 5 to 120 minutes. The index ties each one to the critical ratio in Csc,
// so both tables must keep the same order and length.
const double _Mn90::T[12] = {300, 420, 600, 900, 1200, 1800, 2400, 3000, 3600, 4800, 6000, 7200};
const double _Mn90::Csc[12] = {2.72, 2.54, 2.38, 2.20, 2.04, 1.82,
                               1.68, 1.61, 1.58, 1.56, 1.55, 1.54};
// Seventeen bounds enclose sixteen letters: letter i covers tGps[i] up to, but not including,
// tGps[i + 1]. They hold for a surface pressure of 100000 Pa, and the constructor scales them to
// P0.
const double _Mn90::tGps[17] = {0.80, 0.84, 0.89, 0.93, 0.98, 1.02, 1.07, 1.11, 1.16,
                                1.20, 1.24, 1.29, 1.33, 1.38, 1.42, 1.47, 1.51};
const char _Mn90::cGps[17] = "ABCDEFGHIJKLMNOP";
// Negative, so exp(k * t / T) is the share of the initial difference left after t seconds: one
// half at t = T, a quarter at t = 2T.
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

// A stop that never clears would keep the stop loop turning; no real dive comes near this.
const int kMaxStopSteps = 10000;

// Depth within a metre fraction counts as the same stop when merging.
const double kSameDepth = 0.0001;

} // namespace

// ---------------------------------------------------------------------------------------

void _Palier::add(double d, double s, int compartment)
{
    // After close the merged lists are final; a late stop would enter the raw lists but never the
    // merged ones, so it is dropped.
    if (closed)
        return;
    rawDepth.push_back(d);
    rawSeconds.push_back(s);
    rawCompartment.push_back(compartment);
}

// Joins neighbouring raw stops of equal depth, which arise when one compartment clears and another
// still holds the diver at that depth. Without any raw stop the object stays open and its merged
// lists stay empty.
void _Palier::close()
{
    if (closed || rawDepth.empty())
        return;
    depth.push_back(rawDepth[0]);
    seconds.push_back(rawSeconds[0]);
    for (size_t i = 1; i < rawDepth.size(); ++i) {
        // The comparison is with the last merged stop only, so equal depths join only when they
        // follow each other.
        if (std::fabs(rawDepth[i] - depth.back()) < kSameDepth) {
            seconds.back() += rawSeconds[i];
        } else {
            depth.push_back(rawDepth[i]);
            seconds.push_back(rawSeconds[i]);
        }
    }
    // Rounding comes after the sums: two steps of 70 s at one depth give 140 s and so 3 minutes,
    // where rounding each step first would give 4.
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

// ---------------------------------------------------------------------------------------

_Mn90::_Mn90(double prof_, double temps_, double alti_, double dens_, char gps_, double it_,
             double patm_, double vr_, double pcn2_, double deltap_, bool verbose_, bool plot_)
    : prof(prof_), temps(temps_), alti(alti_), dens(dens_), gps(gps_), it(it_), patm(patm_),
      vr(vr_), pcn2(pcn2_), deltap(deltap_), verbose(verbose_), plot(plot_)
{
    // The order matters: Pf and T0 need P0, Tf needs Pf, and the group bounds and the penalty
    // below build on these.
    P0 = calcul_patm(alti, patm);
    Pf = calcul_ptot(P0, prof, dens);
    T0 = pcn2 * P0;
    Tf = pcn2 * Pf;
    // The group bounds come first: the repetitive penalty looks its letter up in them.
    for (int i = 0; i < 17; ++i)
        gpsTension[i] = tGps[i] * P0 / 100000;
    // The penalty needs both an interval and a group letter; without either, majo stays 0. A
    // constructor has no return value, so a failure is kept in majoFailed for process to report.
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

// Pressure falls linearly, by a tenth of the sea-level value per 1000 m: 97000 Pa at 1000 m gives
// 87300 Pa.
double _Mn90::calcul_patm(double alti, double patm)
{
    return patm - alti * patm / 10000;
}

// Surface pressure plus the weight of the water column: 97000 Pa, 20 m and 1015 kg/m3 give 97000 +
// 199143 = 296143 Pa.
double _Mn90::calcul_ptot(double p0, double depth, double dens)
{
    return p0 + depth * dens * 9.81;
}

// The index runs from 0 to 11 and is not checked; the pair is half-time in seconds, then critical
// ratio.
std::pair<double, double> _Mn90::Tissu(int i)
{
    return {T[i], Csc[i]};
}

// Takes the upper bound of the letter's range, the highest tension the letter can stand for. A
// letter outside A to P gets the lowest bound. The result is in units of 100000 Pa, so the caller
// multiplies.
double _Mn90::Gps2Sat(char letter) const
{
    for (int i = 0; i < 16; ++i)
        if (cGps[i] == letter)
            return gpsTension[i + 1];
    return gpsTension[0];
}

// Takes pascals, unlike the result of Gps2Sat. Below the first bound the answer is '+', from the
// last bound upwards '*'.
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

// Expresses the nitrogen left from the earlier dive as extra bottom time at the new depth, stored
// in majo in seconds. Returns true when no such time exists.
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
    // A depth of 0 makes Tf equal T0 and the division has no finite result. A residual tension at
    // or above Tf could never be reached at this depth, and the logarithm would have no value.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return true;
    double t = std::log(ratio) * 7200 / k;
    // Continuing the example at 20 m, t is about 936 s, which becomes 16 minutes and a majo of 960
    // s.
    double tmn = _Palier::sec_to_mn(t);
    majo = tmn * 60;
    if (verbose)
        std::cout << "majoration: 2) intervalle:" << it << "s, Tension Ti:" << T0
                  << ", Tf:" << Tf << ", t(T(it),p):" << t << "s, tmn:" << tmn
                  << "mn, majo:" << majo << "s" << std::endl;
    return false;
}

// Moves each compartment from ti towards amb, the nitrogen tension being breathed, over t seconds.
// Returns true on failure, leaving tf untouched.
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
    // This overwrites tf before ti is read, so the two must not be the same vector.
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

// Finds the stop each compartment asks for and reports the deepest in profmax, with its
// compartment in itissu. ctissu and vprof run in parallel. Without any stop it returns false, with
// profmax 0 and itissu -1.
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
            // The depth at which the compartment would sit exactly at its critical ratio, solved
            // from calcul_ptot; the 9.81 here must match the one there.
            double e = (tn2[i] / Csc[i] - P0) / (dens * 9.81);
            // Goes to the next multiple of deltap: with 3 m steps, 1.3 m gives 3 and 4.7 m gives
            // 6. An exact 3 m also gives 6.
            double stop = (std::trunc(std::floor(e) / deltap) + 1) * deltap;
            if (verbose)
                std::cout << "                                                    "
                          << "tissu " << std::setw(2) << (i + 1) << ", palier à "
                          << std::setw(3) << stop << "m" << std::endl;
            ctissu.push_back(i);
            vprof.push_back(stop);
            // Strictly greater, so at equal depth the compartment with the shorter half-time
            // leads.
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

// Seconds compartment i must stay at prof_ until its tension is allowed one deltap higher up. A
// result of 0 can also mean failure, so callers should look at failed.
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
    // Rounded up so the tension has come down to tmax. With tsat 80000, tmax 180000 and tn2 200000
    // the ratio is 0.833, and a half-time of 1200 s gives 316 s.
    return std::ceil(std::log(ratio) * T[i] / k);
}

// Returns 0 when the diver reaches the surface, -1 when any step has no solution. palier is closed
// only on success.
int _Mn90::process()
{
    if (majoFailed)
        return -1;
    // Every dive starts from surface saturation; an earlier dive counts only through majo, added
    // to the bottom time below.
    std::vector<double> ti(12, T0);
    if (verbose)
        std::cout << "----- plongée  ";
    // Each entry is a depth and a duration, not a running time; an entry with duration 0 marks a
    // change of depth.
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
            // Index 11 is the 120-minute compartment, the same one the repetitive penalty is
            // worked on.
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
        // The copy is needed because b is also the output, which the function clears before
        // reading its input.
        if (calcul_etat_staturation(I, amb, std::vector<double>(b), b, verbose))
            return -1;

        // Climb to the next stop, at the pressure of the current one.
        int nextA = -1;
        double next = 0;
        // No climb is simulated when another compartment holds the diver at the same depth, or
        // when no stop remains. The climb, 12 s for 3 m at 0.25 m/s, enters courbe and the
        // tensions but not the stop times in palier.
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
    // Reached only when kMaxStopSteps passes have not cleared the compartments.
    return -1;
}
