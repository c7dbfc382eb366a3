// The table files: record addressing, refusals, and the shipped tables that
// make_kv_tables writes.

#include "kovenwin/model/Model.h"
#include "kovenwin/model/ModelTables.h"
#include "kovenwin/tables/KvTables.h"

#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

namespace {

void put(std::string& out, double v)
{
    const Real48::Bytes b = Real48(v).bytes();
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
}

// A file whose reals count up from 0, so that every entry shows where it was read; in the
// REAL and FIKT files every record starts with its own number instead, then its place in
// the record (1000 + k).
std::string counting(const TTableFile& file)
{
    std::string out;
    const bool records = file.RecordBytes == kParamRecordBytes;
    for (std::size_t i = 0; out.size() < file.Bytes; ++i) {
        const std::size_t k = i % 24;
        put(out, !records ? double(i) : k == 0 ? double(i / 24) : 1000.0 + double(k));
    }
    return out;
}

std::string dir(const QTemporaryDir& d) { return d.path().toStdString(); }

void write(const std::string& path, const std::string& bytes)
{
    std::string error;
    ASSERT_TRUE(platform::writeFileAtomic(path, bytes, &error)) << error;
}

} // namespace

TEST(TableFiles, RecordsAndEntriesAreAddressedAsLaidOut)
{
    TTableFiles files;
    for (const TTableFile* f : kTableFiles)
        ASSERT_TRUE(files.Take(*f, counting(*f), nullptr)) << f->Name;

    // Record 511 of REAL (a = b = c = 7) lies at byte 73584.
    EXPECT_EQ(RealRecordNumber(7, 7, 7), 511);
    EXPECT_EQ(files.RealRecord(511)[1].Rate, 511);
    EXPECT_EQ(RealAt(counting(kRealFile), 73584), 511);
    // The model reads the record of its classes: a the micro-bubble class, b the cold
    // class, c the workload class.
    struct Case {
        int a, b, c;
        int record;
    };
    TReplayModel model;
    model.Files = files;
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, 0, 1, 1}, Case{1, 2, 3, 83}, Case{7, 0, 0, 448}, Case{0, 7, 0, 56},
                          Case{7, 7, 7, 511}}) {
        model.ReadRealParams(c.a, c.b, c.c);
        EXPECT_EQ(model.RealParams[1].Rate, c.record) << c.a << c.b << c.c;
        EXPECT_EQ(model.RealParams[1].A, 1001);
        EXPECT_EQ(model.RealParams[8].B, 1023);  // compartment 8 ends the record
        model.ReadFictParams(c.a, c.b);
        EXPECT_EQ(model.ProgParams[1].Rate, c.a * 8 + c.b);
    }
    EXPECT_EQ(FiktRecordNumber(7, 7), 63);
    EXPECT_EQ(files.FiktRecord(63)[2].Rate, 1003);
    // Outside the files: zeros, never a read past their end.
    EXPECT_EQ(files.RealRecord(512)[1].Rate, 0.0);
    EXPECT_EQ(files.FiktRecord(-1)[1].Rate, 0.0);

    const auto weights = files.BubbleWeights();
    EXPECT_EQ(weights[1][0], 0.0);
    EXPECT_EQ(weights[3][5], 2 * 8 + 5);  // row after row: [compartment][class]
    EXPECT_EQ(weights[8][7], 63);
    const auto asc = files.AscentTable();
    EXPECT_EQ(asc[0].AscentMinutes, 0.0);
    EXPECT_EQ(asc[10].AscentMinutes, 20);  // entry i at byte 12 i
    EXPECT_EQ(asc[127].AscentN2, 255);
    EXPECT_EQ(files.OxToxTable()[116], 116);
}

TEST(TableFiles, EachFileIsRefusedMissingShortOrUnreadableAndFoundInEitherCase)
{
    for (const TTableFile* f : kTableFiles) {
        SCOPED_TRACE(f->Name);
        QTemporaryDir d;
        TTableFiles files;
        TTableProblem problem;

        EXPECT_FALSE(files.Read(dir(d), *f, &problem));
        EXPECT_EQ(problem.File, f->Name);
        EXPECT_EQ(problem.Reason, "it is missing");

        const std::string whole = counting(*f);
        write(dir(d) + "/" + f->ShippedName, whole.substr(0, f->Bytes - 1));
        EXPECT_FALSE(files.Read(dir(d), *f, &problem));
        EXPECT_FALSE(files.Has(*f));
        EXPECT_EQ(problem.Reason, "it holds " + std::to_string(f->Bytes - 1) + " bytes, " +
                                      std::to_string(f->Bytes) + " are needed");

        // Upper case as shipped, then lower case: both are found; bytes past the end are
        // not read.
        write(dir(d) + "/" + f->ShippedName, whole + "more");
        EXPECT_TRUE(files.Read(dir(d), *f, &problem));
        std::filesystem::remove(dir(d) + "/" + f->ShippedName);
        std::string lower = f->Name;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        write(dir(d) + "/" + lower, whole);
        EXPECT_TRUE(files.Read(dir(d), *f, &problem));
        EXPECT_TRUE(files.Has(*f));
        std::filesystem::remove(dir(d) + "/" + lower);

        // A file that opens but cannot be read (the start of this process's memory, which
        // is never mapped): refused, and what was read before is gone.
        std::filesystem::create_symlink("/proc/self/mem", dir(d) + "/" + f->Name);
        EXPECT_FALSE(files.Read(dir(d), *f, &problem));
        EXPECT_FALSE(files.Has(*f));
        EXPECT_EQ(problem.Reason.rfind("it cannot be read", 0), 0u) << problem.Reason;
    }
}

TEST(ShippedTables, MakeKvTablesWritesTheSameBytesEveryTimeAndTheyDecodeToTheFormulas)
{
    QTemporaryDir first, second;
    for (const QTemporaryDir* d : {&first, &second})
        ASSERT_EQ(QProcess::execute(SUITE_BIN_DIR "/make_kv_tables", {d->path()}), 0);

    TTableFiles files;
    for (const TTableFile* f : kTableFiles) {
        std::string a, b;
        ASSERT_TRUE(platform::readWholeFile(dir(first) + "/" + f->ShippedName, a));
        ASSERT_TRUE(platform::readWholeFile(dir(second) + "/" + f->ShippedName, b));
        EXPECT_EQ(a.size(), f->Bytes) << f->Name;
        EXPECT_EQ(a, b) << f->Name;
        EXPECT_TRUE(files.Read(dir(first), *f, nullptr)) << f->Name;
    }

    auto same = [](const TCompartmentParams& got, const TCompartmentParams& want) {
        return got.Rate == Real48(want.Rate) && got.A == Real48(want.A) && got.B == Real48(want.B);
    };
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            for (int c = 0; c < 8; ++c)
                for (int e = 1; e <= 8; ++e)
                    ASSERT_TRUE(same(files.RealRecord(RealRecordNumber(a, b, c))[std::size_t(e)],
                                     KvRealValues(a, b, c, e)));
            for (int e = 1; e <= 8; ++e)
                ASSERT_TRUE(same(files.FiktRecord(FiktRecordNumber(a, b))[std::size_t(e)], KvFiktValues(a, b, e)));
        }
    const auto weights = files.BubbleWeights();
    for (int c = 0; c < 8; ++c) {
        double sum = 0;
        for (int e = 1; e <= 8; ++e) {
            EXPECT_EQ(weights[std::size_t(e)][std::size_t(c)], Real48(KvEpsValue(e, c)));
            sum += weights[std::size_t(e)][std::size_t(c)];
        }
        EXPECT_NEAR(sum, 1.0, 1e-11);  // a weighted mean of the tensions
    }

    // A few values worked by hand from the formulas.
    const TCompartmentParams fastest = files.RealRecord(0)[1];  // a = b = c = 0, 5 minutes
    EXPECT_NEAR(fastest.Rate, 1 - std::pow(2.0, -1.0 / 15), 1e-11);
    EXPECT_NEAR(fastest.A, 1.3, 1e-11);
    EXPECT_NEAR(fastest.B, 0.6, 1e-11);
    EXPECT_NEAR(files.FiktRecord(FiktRecordNumber(0, 7))[8].Rate, 1 - std::pow(2.0, -1 / (640 * (23 / 16.0) / (9 / 8.0))), 1e-11);
    const auto asc = files.AscentTable();
    EXPECT_EQ(asc[30].AscentMinutes, Real48(3.0));
    EXPECT_EQ(asc[30].AscentN2, Real48(0.79296875 * 4.5));
    const auto tox = files.OxToxTable();
    EXPECT_EQ(tox[32], 0.0);  // 0.5 bar
    EXPECT_NEAR(tox[64], 100 / 900.0, 1e-11);  // 1.0 bar
    EXPECT_NEAR(tox[116], 100 / (900 * std::pow(2.0, -(116 / 64.0 - 1) / 0.2)), 1e-9);
}
