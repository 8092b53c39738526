// A selector screen's file is the image of its values: the files the screens wrote (the
// corpus) parse and write to the same bytes, and values drawn by a seeded generator, their
// numbers at the precision the file writes, write and parse to the same values.
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "selector/SelectorFile.h"

namespace {

const QString kName = QStringLiteral("file.txt");

struct Screen {
    const char* file;  // its corpus file
    int count;
    const char* kind;
    bool kinds;
};
const Screen kScreens[] = {{"syogen.txt", 13, "「特性値の選択」の画面", true},
                           {"select0.txt", 8, "「繰り返し数の算出」の画面", false},
                           {"select3.txt", 4, "「直交表の選択」の画面", false}};

SelectorFile::Values Parse(const Screen& s, const QByteArray& bytes)
{
    const QString kind = QString::fromUtf8(s.kind);
    SelectorFile::Values v = SelectorFile::Parse(bytes, kName, s.count, kind);
    if (s.kinds) SelectorFile::CheckKind(v, kName, kind);
    return v;
}

TEST(SelectorFileRoundTrip, WhatTheScreensWroteParsesAndWritesToTheSameBytes)
{
    for (const Screen& s : kScreens) {
        QFile f(QStringLiteral(TEST_SOURCE_DIR "/../fuzz/corpus/selector/") + QString::fromUtf8(s.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.file;
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(SelectorFile::Image(Parse(s, bytes)), bytes) << s.file;
    }
}

TEST(SelectorFileRoundTrip, DrawnValuesWriteAndReadBack)
{
    std::mt19937 g(68);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    static const char* const pieces[] = {"a", "0", ".", ",", "\"", " ", "\r\n", "繰り返し", "λ", "#FALSE#", "2.50"};
    auto text = [&] {
        QString t;
        for (int n = between(0, 5); n > 0; --n) t += QString::fromUtf8(pieces[between(0, int(std::size(pieces)) - 1)]);
        return t;
    };
    for (int i = 0; i < 300; ++i) {
        for (const Screen& s : kScreens) {
            SelectorFile::Values v;
            for (int k = 0; k < s.count; ++k) {
                switch (between(0, 4)) {
                case 0: v.emplace_back(); break;
                case 1: v.emplace_back(between(-99999999, 99999999) / 1000.0); break;
                case 2: v.emplace_back(between(0, 1) == 1); break;
                default: v.emplace_back(text()); break;
                }
            }
            // The kind-of-data screen's first value is a kind it knows, or none.
            if (s.kinds) v[0] = pf::Variant(QString());
            const QByteArray bytes = SelectorFile::Image(v);
            EXPECT_EQ(Parse(s, bytes), v) << "draw " << i << ":\n" << pf::decodeCp932(bytes).toStdString();
        }
    }
}

} // namespace
