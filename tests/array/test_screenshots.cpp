// Pictures of the array screen as the user sees it, without and with a split-plot
// pattern and in its print preview, kept in $DOVRANE_SHOTS (when set) to be looked at.
#include <QDir>
#include <QImage>

#include "arraytest.h"
#include "shell/mdlDeclare.h"

using namespace arraytest;

namespace {

QString ShotPath(const QString& name)
{
    const QString folder = OutputFolder();
    return QDir(folder).filePath(name);
}

QImage Shot(const QString& name)
{
    testsupport::settle();
    const QImage image = frm3Ck->grabImage();
    image.save(ShotPath(name));
    return image;
}

} // namespace

TEST_F(ArrayScreenTest, ScreenshotsWithAndWithoutASplitPattern)
{
    mdlDeclare::StudyTitle = QStringLiteral("溶接外観の改善");
    frm3Ck.unload();
    frm3CkForm& f = *frm3Ck;
    f.Show();
    const QStringList symbols{"A", "", "", "B", "C", "AB", "e", "D", "E", "", "", "F", "G", "H", "e"};
    for (int c = 0; c < 15; ++c) f.Text1[c].setText(symbols[c]);
    SetColumn(0, kFourLevels);
    SetColumn(1, QStringLiteral("................"));
    SetColumn(2, QStringLiteral("................"));
    const QImage plain = Shot(QStringLiteral("array-plain.png"));
    ASSERT_FALSE(plain.isNull());

    basBnksDeclare::SwitchSplitPlotOn();
    f.Command3_Click();
    const QImage split = Shot(QStringLiteral("array-split.png"));
    ASSERT_EQ(split.size(), plain.size());
    EXPECT_NE(split, plain);

    f.VScroll1.setValue(8);
    Shot(QStringLiteral("array-scrolled.png"));
    f.PrintItem(1).click();
    Shot(QStringLiteral("array-preview.png"));
    f.Command2.Click();
    mdlDeclare::StudyTitle.clear();
}
