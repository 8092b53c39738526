// The report's PDF as its reader finds it: nothing typed lost past the page's edge (a token
// longer than a line wraps inside itself), the author in the document's information and an
// outline of its sections, each going to the page its heading stands on, read back by
// poppler (pdftotext, pdfinfo, pdftohtml's outline).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/reportdocument.h"
#include "common/testsupport.h"
#include "documentcheck.h"
#include "reportsupport.h"

using namespace pf::reportdocument;

namespace {

QPageLayout A4() { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(34, 34, 34, 34), QPageLayout::Point); }

QString WritePdf(const QTemporaryDir& dir, const Head& head, const std::vector<Section>& sections)
{
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Pdf(head, sections, A4())) < 0) ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString Tool(const char* name)
{
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (tool.isEmpty()) ADD_FAILURE() << name << " (poppler-utils) is not installed";
    return tool;
}

// A table of `rows` rows of numbers under its heading row.
pf::tableexport::Table Numbers(const QString& title, int rows)
{
    pf::tableexport::Table t;
    t.title = title;
    t.rows.push_back({QStringLiteral("実験ＮＯ"), QStringLiteral("データ")});
    for (int r = 1; r <= rows; ++r) t.rows.push_back({QString::number(r), QString::number(10 + r * 0.25, 'f', 2)});
    return t;
}

} // namespace

// A title and a comment line each holding a token wider than the page (a folder's path, a
// lot number): every character is on the page, in order, and no word passes its edge.
TEST(ReportDocument, ALongTokenWrapsInsideItselfAndNothingIsLost)
{
    const QString path = QStringLiteral("/home/engineer/experiments/2026/welding-line-3/") + QString(60, u'x') + QStringLiteral("/study.txt");
    const QString lot = QStringLiteral("LOT") + QString::number(1234567890123456789ULL).repeated(6);
    Head head;
    head.study = QStringLiteral("溶接");
    head.title = QStringLiteral("報告") + path;
    head.comment = QStringLiteral("ロット：") + lot;
    QTemporaryDir dir;
    const QString pdf = WritePdf(dir, head, {});
    const QString text = QString::fromUtf8(reportcheck::Run(Tool("pdftotext"), {pdf, QStringLiteral("-")})).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QString(head.title).remove(u' '))) << text.toStdString();
    EXPECT_TRUE(text.contains(lot)) << text.toStdString();
    const QJsonObject o = reportcheck::Python(QStringLiteral("pdf-words"), pdf).object();
    for (const QJsonValue& p : o[QStringLiteral("pages")].toArray()) {
        const double width = p[QStringLiteral("width")].toDouble();
        for (const QJsonValue& w : p[QStringLiteral("words")].toArray())
            EXPECT_LE(w.toArray()[3].toDouble(), width - 34 + 1) << w.toArray()[0].toString().toStdString();
    }
}

// The author typed is the PDF's Author; its outline names each section in order and goes
// to the page where the section's heading stands (a long table pushes the next ones on).
TEST(ReportDocument, ThePdfHasItsAuthorAndAnOutlineOfItsSections)
{
    Head head;
    head.study = QStringLiteral("L18 溶接");
    head.author = QStringLiteral("山田 花子");
    std::vector<Section> sections(3);
    sections[0].title = QStringLiteral("直交表と割り付け");
    sections[0].tables = {Numbers(QStringLiteral("直交表"), 90)};
    sections[1].title = QStringLiteral("解析");
    sections[1].tables = {Numbers(QStringLiteral("分散分析表"), 70)};
    sections[2].title = QStringLiteral("推定と確認");
    sections[2].tables = {Numbers(QStringLiteral("推定"), 3)};
    QTemporaryDir dir;
    const QString pdf = WritePdf(dir, head, sections);

    const QString info = QString::fromUtf8(reportcheck::Run(Tool("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+山田 花子\\n")))) << info.toStdString();
    // The page of each section's heading, as the words place it.
    const QJsonArray pages = reportcheck::Python(QStringLiteral("pdf-words"), pdf).object()[QStringLiteral("pages")].toArray();
    std::vector<int> headingPages;
    for (const Section& s : sections)
        for (int p = 0; p < pages.size(); ++p) {
            QString words;
            for (const QJsonValue& w : pages[p].toObject()[QStringLiteral("words")].toArray()) words += w.toArray()[0].toString();
            if (words.contains(s.title)) {
                headingPages.push_back(p + 1);
                break;
            }
        }
    ASSERT_EQ(headingPages.size(), 3u);
    EXPECT_LT(headingPages[0], headingPages[2]);
    const QString xml = QString::fromUtf8(reportcheck::Run(Tool("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), QStringLiteral("-q"), pdf}));
    static const QRegularExpression item(QStringLiteral("<item page=\"(\\d+)\">([^<]*)</item>"));
    QStringList titles;
    std::vector<int> outlinePages;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        titles << m.captured(2);
        outlinePages.push_back(m.captured(1).toInt());
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("直交表と割り付け"), QStringLiteral("解析"), QStringLiteral("推定と確認")}));
    EXPECT_EQ(outlinePages, headingPages);
}

// The ODT's graph stands at the size the report gives it, 450 points wide (its labels at
// the size they have on a page), its height in the picture's proportion.
TEST(ReportDocument, TheOdtsGraphStandsFourHundredFiftyPointsWide)
{
    Section s;
    s.title = QStringLiteral("解析");
    s.graphs.push_back({QStringLiteral("要因効果図"),
                        {QImage(), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\">"
                                              "<rect x=\"10\" y=\"10\" width=\"780\" height=\"380\" fill=\"none\" stroke=\"black\"/></svg>")}});
    Head head;
    head.study = QStringLiteral("溶接");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.odt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Odt(head, {s}));
    f.close();
    const QString frames = QString::fromUtf8(reportcheck::Run(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QStringLiteral("import re, sys, zipfile\n"
                                              "c = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
                                              "print(' '.join(re.findall(r'<draw:frame[^>]*svg:width=\"([^\"]*)\"[^>]*svg:height=\"([^\"]*)\"', c)[0]))"),
         path}));
    EXPECT_EQ(frames.trimmed(), QStringLiteral("450.00pt 225.00pt"));
}

// The ODT as LibreOffice Writer takes it: its headings heading paragraphs (text:h, the
// sections at outline level 1, the tables' titles at 2) of styles that give the Asian font
// its size and weight as the Western; its tables' columns as wide as their widest text and
// their heading rows repeated; the study's name at each page's head and the page's number
// at its foot; the title and author in its metadata. Writer's PDF of it (where LibreOffice
// is run) has the headings in its outline, set large and bold, and a long number whole.
TEST(ReportDocument, TheOdtsHeadingsTablesPagesAndMetadataAreWritersOwn)
{
    Head head;
    head.study = QStringLiteral("L18 溶接");
    head.title = QStringLiteral("溶接条件の報告");
    head.author = QStringLiteral("山田 花子");
    head.date = QDate(2026, 12, 18);
    std::vector<Section> sections(2);
    sections[0].title = QStringLiteral("解析");
    sections[0].tables = {Numbers(QStringLiteral("データ"), 80)};
    sections[0].tables[0].rows[1][1] = QStringLiteral("7823781.245");
    sections[1].title = QStringLiteral("推定と確認");
    sections[1].tables = {Numbers(QStringLiteral("推定"), 3)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.odt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Odt(head, sections));
    f.close();
    const QString script = QStringLiteral(
        "import json, re, sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "c, s, m = (z.read(n).decode() for n in ('content.xml', 'styles.xml', 'meta.xml'))\n"
        "h = re.findall(r'<text:h [^>]*text:outline-level=\"(\\d)\"[^>]*>([^<]*)</text:h>', c)\n"
        "st = re.search(r'<style:style style:name=\"Heading_20_1\".*?</style:style>', s, re.S).group(0)\n"
        "cols = [float(w) for w in re.findall(r'style:column-width=\"([\\d.]+)pt\"', c)]\n"
        "print(json.dumps({'h': h, 'asian': 'style:font-size-asian=\"14.00pt\"' in st and 'style:font-weight-asian=\"bold\"' in st,\n"
        "  'headerRows': c.count('<table:table-header-rows>'), 'cols': cols,\n"
        "  'footer': bool(re.search(r'<style:footer>.*<text:page-number', s, re.S)),\n"
        "  'header': bool(re.search(r'<style:header><text:p[^>]*>L18 溶接</text:p>', s)),\n"
        "  'title': '<dc:title>溶接条件の報告</dc:title>' in m, 'author': '<meta:initial-creator>山田 花子</meta:initial-creator>' in m,\n"
        "  'first': z.namelist()[0], 'stored': z.getinfo('mimetype').compress_type}, ensure_ascii=False))\n");
    const QJsonObject o = QJsonDocument::fromJson(reportcheck::Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path})).object();
    QStringList headings;
    for (const QJsonValue& h : o[QStringLiteral("h")].toArray()) headings << h.toArray()[0].toString() + u':' + h.toArray()[1].toString();
    EXPECT_EQ(headings, (QStringList{"1:解析", "2:データ", "1:推定と確認", "2:推定"}));
    EXPECT_TRUE(o[QStringLiteral("asian")].toBool());
    EXPECT_EQ(o[QStringLiteral("headerRows")].toInt(), 2);
    EXPECT_TRUE(o[QStringLiteral("header")].toBool());
    EXPECT_TRUE(o[QStringLiteral("footer")].toBool());
    EXPECT_TRUE(o[QStringLiteral("title")].toBool());
    EXPECT_TRUE(o[QStringLiteral("author")].toBool());
    EXPECT_EQ(o[QStringLiteral("first")].toString(), QStringLiteral("mimetype"));
    EXPECT_EQ(o[QStringLiteral("stored")].toInt(), 0);
    // The data's column wider than its longest number in 9 points (about 5 points a digit).
    const QJsonArray cols = o[QStringLiteral("cols")].toArray();
    ASSERT_GE(cols.size(), 2);
    EXPECT_GT(cols[1].toDouble(), 11 * 5.0);

    const QString soffice = documentcheck::Soffice();
    if (soffice.isEmpty()) return;
    const QString out = dir.filePath(QStringLiteral("writer"));
    documentcheck::Convert(soffice, path, QStringLiteral("pdf:writer_pdf_Export"), out, dir.path());
    const QString pdf = QDir(out).filePath(QStringLiteral("report.pdf"));
    testsupport::keepForLooking(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString xml = QString::fromUtf8(reportcheck::Run(Tool("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), QStringLiteral("-q"), pdf}));
    for (const char* title : {"解析", "データ", "推定と確認"})
        EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<item page=\"\\d+\">%1</item>").arg(QString::fromUtf8(title))))) << title;
    const QJsonArray pages = reportcheck::Python(QStringLiteral("pdf-words"), pdf).object()[QStringLiteral("pages")].toArray();
    ASSERT_GE(pages.size(), 2);
    bool whole = false;
    double headingHeight = 0, cellHeight = 0;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList words;
        for (const QJsonValue& v : pages[p].toObject()[QStringLiteral("words")].toArray()) {
            const QJsonArray w = v.toArray();
            words << w[0].toString();
            whole = whole || w[0].toString() == QLatin1String("7823781.245");
            if (w[0].toString() == QStringLiteral("推定と確認")) headingHeight = w[4].toDouble() - w[2].toDouble();
            if (w[0].toString() == QStringLiteral("実験ＮＯ")) cellHeight = w[4].toDouble() - w[2].toDouble();
        }
        EXPECT_TRUE(words.join(QString()).contains(QStringLiteral("L18溶接"))) << "page " << p + 1;
        EXPECT_TRUE(words.contains(QString::number(p + 1))) << "page " << p + 1;
    }
    EXPECT_TRUE(whole);
    EXPECT_GT(headingHeight, 1.4 * cellHeight) << headingHeight << " " << cellHeight;
}
