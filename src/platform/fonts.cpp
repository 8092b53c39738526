#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace pf {

namespace {

const QString kJapaneseSans = QStringLiteral("IPAPGothic");

struct FaceMap {
    const char* face;        // the name the screens ask for (UTF-8)
    const char* candidates;  // installed faces, best first, separated by '|'
};

// The Windows faces of the original screens and printouts. Liberation Serif, Sans and
// Mono have the metrics of Times New Roman, Arial and Courier New; the IPA faces stand
// for the MS Japanese faces (proportional P faces for proportional ones). Without a
// mincho face installed the mincho names fall back to the gothic faces.
const FaceMap kFaces[] = {
    {"Times New Roman", "Liberation Serif|IPAPMincho|IPAPGothic"},
    {"Arial", "Liberation Sans|IPAPGothic"},
    {"Courier New", "Liberation Mono|IPAGothic"},
    {"Courier", "Liberation Mono|IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic|IPAGothic"},
    {"MS PGothic", "IPAPGothic|IPAGothic"},
    {"ＭＳ ゴシック", "IPAGothic|IPAPGothic"},
    {"MS Gothic", "IPAGothic|IPAPGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho|IPAMincho|IPAPGothic"},
    {"MS PMincho", "IPAPMincho|IPAMincho|IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho|IPAPMincho|IPAGothic|IPAPGothic"},
    {"MS Mincho", "IPAMincho|IPAPMincho|IPAGothic|IPAPGothic"},
    {"MS UI Gothic", "IPAPGothic|IPAGothic"},
    {"System", "Liberation Sans|IPAPGothic"},
    {"MS Sans Serif", "Liberation Sans|IPAPGothic"},
    {"MS Shell Dlg", "Liberation Sans|IPAPGothic"},
    {"MS Shell Dlg 2", "Liberation Sans|IPAPGothic"},
};

const FaceMap* findFace(const QString& face)
{
    const QString key = face.trimmed();
    for (const FaceMap& m : kFaces)
        if (QString::fromUtf8(m.face).compare(key, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

bool installed(const QString& family)
{
    return QGuiApplication::instance() && QFontDatabase::hasFamily(family);
}

QFont baseFont(const QString& face, bool bold, bool italic, bool underline)
{
    installFontSubstitutions();
    QFont f;
    QStringList families{installedFamily(face)};
    if (!families.contains(kJapaneseSans))
        families << kJapaneseSans;
    f.setFamilies(families);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

} // namespace

void installFontSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const FaceMap& m : kFaces) {
        const QString face = QString::fromUtf8(m.face);
        const QStringList candidates = QString::fromUtf8(m.candidates).split('|');
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, candidates);
    }
}

void installDefaultFont()
{
    installFontSubstitutions();
    if (!QGuiApplication::instance())
        return;
    QGuiApplication::setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
}

QString installedFamily(const QString& face)
{
    if (const FaceMap* m = findFace(face)) {
        const QStringList candidates = QString::fromUtf8(m->candidates).split('|');
        for (const QString& c : candidates)
            if (installed(c))
                return c;
        return candidates.first();
    }
    if (!face.trimmed().isEmpty() && installed(face.trimmed()))
        return face.trimmed();
    return kJapaneseSans;
}

QFont makeFont(const QString& face, double points, bool bold, bool italic, bool underline)
{
    QFont f = baseFont(face, bold, italic, underline);
    f.setPointSizeF(points > 0 && std::isfinite(points) ? points : 1.0);
    return f;
}

QFont makeFontPixels(const QString& face, int pixels, bool bold, bool italic, bool underline)
{
    QFont f = baseFont(face, bold, italic, underline);
    f.setPixelSize(pixels > 0 ? pixels : 1);
    return f;
}

} // namespace pf
