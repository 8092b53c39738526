// A graph's picture file as a user names it: a name ending in neither ".png" nor ".svg" gets
// the ending of the kind chosen before anything is asked about it, and the file holds that
// kind; a study's title holding the characters XML marks with ("&", "<", quotes) or one XML
// forbids (a control character) still makes an SVG file every XML reader reads, its title
// and texts as the screen shows them (the forbidden character left out).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "reportsupport.h"
#include "shell/mdlDeclare.h"

namespace {

using namespace reportcheck;

const QString kSave = QStringLiteral("画像として保存(&I)");

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The SVG file read by Qt's XML reader: its title and the texts of its text elements; the
// reader's error, if any, in `error`.
struct SvgRead {
    QString title, error;
    QStringList texts;
};
SvgRead ReadXml(const QByteArray& bytes)
{
    SvgRead out;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("title")) out.title = xml.readElementText();
        else if (xml.name() == QLatin1String("text")) out.texts << xml.readElementText();
    }
    if (xml.hasError()) out.error = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return out;
}

} // namespace

TEST(PictureNames, ANameOfAnotherKindGetsTheEndingOfTheKindChosen)
{
    evaltest::EvaluatedTable({QStringLiteral("A")});
    QTemporaryDir files;
    pf::Form& screen = *frm2Stz2L;
    const struct {
        const char* typed;
        int filter;  // 1 PNG, 2 SVG
        const char* written;
        const char* start;
    } cases[] = {
        {"graph.jpg", 1, "graph.jpg.png", "\x89PNG"},
        {"graph.jpg", 2, "graph.jpg.svg", "<?xml"},
        {"graph.gif", 2, "graph.gif.svg", "<?xml"},
        {"plain", 2, "plain.svg", "<?xml"},
        {"plain", 1, "plain.png", "\x89PNG"},
        {"upper.PNG", 2, "upper.PNG", "\x89PNG"},
        {"upper.Svg", 1, "upper.Svg", "<?xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = files.filePath(QString::fromUtf8(c.typed));
        const QString written = files.filePath(QString::fromUtf8(c.written));
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(typed, c.filter);
        ASSERT_TRUE(Click(screen, kSave));
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        EXPECT_TRUE(BytesOf(written).startsWith(c.start));
        if (typed != written) {
            EXPECT_FALSE(QFile::exists(typed));
        }
        QFile::remove(written);
    }
    // The refusal is about the name written: a name in the case-study folder.
    const QString kept = QDir(pf::App::path()).filePath(QStringLiteral("データファイル/graph.jpg"));
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(kept, 1);
    ASSERT_TRUE(Click(screen, kSave));
    EXPECT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_FALSE(QFile::exists(kept + QStringLiteral(".png")));
}

TEST(PictureNames, AnSvgOfAStudyTitledWithMarkupAndAControlCharacterReads)
{
    evaltest::EvaluatedTable({QStringLiteral("A")});
    const QString shown = QStringLiteral("A&B<C>\"D'");
    mdlDeclare::StudyTitle = shown + QChar(0x0001);
    // The screen shows the study's title from its next load.
    frm2Stz2L->Unload();
    pf::Form& screen = *frm2Stz2L;
    QTemporaryDir files;
    const QString svg = files.filePath(QStringLiteral("graph.svg"));
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(svg);
    ASSERT_TRUE(Click(screen, kSave));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    const QByteArray bytes = BytesOf(svg);
    ASSERT_TRUE(bytes.startsWith("<?xml"));
    EXPECT_FALSE(bytes.contains('\x01'));
    const SvgRead read = ReadXml(bytes);
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_TRUE(read.title.startsWith(shown + QStringLiteral("   "))) << read.title.toStdString();
    EXPECT_TRUE(read.texts.contains(shown)) << read.texts.join(u'|').toStdString();
    // Python's reader too.
    const QJsonObject o = Python(QStringLiteral("svg"), svg).object();
    bool found = false;
    for (const QJsonValue& t : o[QStringLiteral("texts")].toArray()) found = found || t.toString() == shown;
    EXPECT_TRUE(found);
}
