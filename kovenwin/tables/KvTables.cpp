#include "kovenwin/tables/KvTables.h"

#include "kovenwin/model/ModelConstants.h"

#include <cmath>

namespace {

double halfTime(int e) { return HalfTimes[static_cast<std::size_t>(e)]; }

// The coefficients of the tolerated tension: the same in both files.
TCompartmentParams params(int a, int b, int c, int e, double stepMinutes)
{
    const double h = halfTime(e) * (1.0 + b / 16.0) / (1.0 + c / 8.0);
    const double ratio = 5.0 / halfTime(e);
    TCompartmentParams p;
    p.Rate = 1.0 - std::pow(2.0, -stepMinutes / h);
    p.A = 1.3 * std::cbrt(ratio) * (1.0 - a / 32.0);
    p.B = 1.0 - 0.4 * std::sqrt(ratio);
    return p;
}

void put(std::string& out, double value)
{
    const Real48::Bytes b = Real48(value).bytes();
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
}

void putRecord(std::string& out, const TParamRecord& record)
{
    for (int e = 1; e <= kCompartments; ++e) {
        const TCompartmentParams& p = record[static_cast<std::size_t>(e)];
        put(out, p.Rate);
        put(out, p.A);
        put(out, p.B);
    }
}

} // namespace

TCompartmentParams KvRealValues(int a, int b, int c, int e) { return params(a, b, c, e, 1.0 / 3.0); }

TCompartmentParams KvFiktValues(int a, int b, int e) { return params(a, b, 1, e, 1.0); }

double KvEpsValue(int e, int c)
{
    const double power = -(4.0 + c) / 8.0;
    double sum = 0.0;
    for (int k = 1; k <= kCompartments; ++k)
        sum += std::pow(halfTime(k), power);
    return std::pow(halfTime(e), power) / sum;
}

TAscentEntry KvAscValue(int i)
{
    const double x = i / 10.0;
    return {x, 0.79296875 * x * x / 2.0};
}

double KvDoToxValue(int i)
{
    const double p = i / 64.0;
    return p <= 0.5 ? 0.0 : 100.0 / (900.0 * std::pow(2.0, -(p - 1.0) / 0.2));
}

std::string KvTableBytes(const TTableFile& file)
{
    std::string out;
    out.reserve(file.Bytes);
    if (&file == &kRealFile) {
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b)
                for (int c = 0; c < 8; ++c) {
                    TParamRecord r{};
                    for (int e = 1; e <= kCompartments; ++e)
                        r[static_cast<std::size_t>(e)] = KvRealValues(a, b, c, e);
                    putRecord(out, r);
                }
    } else if (&file == &kFiktFile) {
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b) {
                TParamRecord r{};
                for (int e = 1; e <= kCompartments; ++e)
                    r[static_cast<std::size_t>(e)] = KvFiktValues(a, b, e);
                putRecord(out, r);
            }
    } else if (&file == &kEpsFile) {
        for (int e = 1; e <= kCompartments; ++e)
            for (int c = 0; c < 8; ++c)
                put(out, KvEpsValue(e, c));
    } else if (&file == &kAscFile) {
        for (int i = 0; i < kAscentEntries; ++i) {
            const TAscentEntry v = KvAscValue(i);
            put(out, v.AscentMinutes);
            put(out, v.AscentN2);
        }
    } else if (&file == &kDoToxFile) {
        for (int i = 0; i < kOxToxEntries; ++i)
            put(out, KvDoToxValue(i));
    }
    return out;
}
