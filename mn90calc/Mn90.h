#pragma once
// mn90calc's model of one dive: MN90 decompression stops and repetitive group.
//
// Twelve nitrogen compartments follow Haldane's exponential law; a compartment asks for a
// stop while its tension over the surface pressure exceeds its critical supersaturation
// ratio. Everything inside is SI: metres, seconds, pascals, kg/m3.
//
// The computation is in Mn90.cpp, the reports and gnuplot files in Mn90Report.cpp, the
// command line and the list runs in Mn90Run.cpp.

#include <cstdio>
#include <istream>
#include <ostream>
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

// Computes every depth/time pair of a list; see Mn90Run.cpp.
int mn90_run_list(std::istream &is, bool tableMode, const Mn90Options &o,
                  const std::string &command);
// The whole program on its arguments; its exit status.
int mn90_main(int argc, char **argv);

// The files a run writes and the rule line of its reports.
namespace mn90files {

inline constexpr const char *kRule71 =
    "-----------------------------------------------------------------------\n";
inline constexpr const char *kDataFile = "//C/temp/mn90.dat";
inline constexpr const char *kScriptFile = "//C/temp/mn90.plt";
inline constexpr const char *kScriptDataFile = "C:\\temp\\mn90.dat";
inline constexpr const char *kScriptFolder = "C:\\temp";

inline std::string numberedName(const char *base, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s-%3.3d", base, n);
    return buf;
}

inline void createEmpty(const std::string &name)
{
    if (std::FILE *f = std::fopen(name.c_str(), "w"))
        std::fclose(f);
}

} // namespace mn90files
