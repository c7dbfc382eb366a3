#pragma once
// Printouts read back for tests: the text of a PDF (by page, in its layout), the boxes of
// its words, its page count and sizes, and a page rendered as an image, through the
// poppler tools (pdftotext, pdfinfo, pdftoppm).

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace pdftest {

inline std::string run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

// The text of one page (1-based) laid out as on the page; the whole document with page 0.
inline std::string text(const std::string& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << QString::fromStdString(pdf) << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// One word of a page with its box in points from the page's top left corner.
struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// Every word of one page (1-based), in reading order.
inline std::vector<Word> words(const std::string& pdf, int page)
{
    const std::string html = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                  QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), QString::fromStdString(pdf), QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> out;
    auto it = re.globalMatch(QString::fromStdString(html));
    while (it.hasNext()) {
        const auto m = it.next();
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        out.push_back({t.toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

// The first word of the page with exactly this text, or nullptr.
inline const Word* find(const std::vector<Word>& list, const std::string& text, int nth = 0)
{
    for (const Word& w : list)
        if (w.text == text && nth-- == 0)
            return &w;
    return nullptr;
}

constexpr double kPointsPerMm = 72.0 / 25.4;
inline double mm(double points) { return points / kPointsPerMm; }

inline int pageCount(const std::string& pdf)
{
    const std::string info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromStdString(info));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The size of the first page in millimetres, rounded to whole millimetres.
inline std::pair<int, int> pageSizeMm(const std::string& pdf)
{
    const std::string info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(QString::fromStdString(info));
    if (!m.hasMatch())
        return {-1, -1};
    return {int(mm(m.captured(1).toDouble()) + 0.5), int(mm(m.captured(2).toDouble()) + 0.5)};
}

// One page rendered at the resolution (dots an inch).
inline QImage render(const std::string& pdf, int page, int dpi = 100)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"),
                                     QString::fromStdString(pdf), base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace pdftest
